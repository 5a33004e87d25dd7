#include "platform/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace zeph {

namespace {

template <typename Function>
bool resolve(void* handle, const char* symbol, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (!function)
        error = std::string("no ") + symbol + " in the library";
    return function != nullptr;
}

std::unique_ptr<CurlLibrary> load(const std::string& name, std::string& error)
{
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot open " + name;
        return nullptr;
    }
    auto library = std::make_unique<CurlLibrary>();
    decltype(&curl_global_init) global_init = nullptr;
    bool complete = resolve(handle, "curl_global_init", global_init, error)
        && resolve(handle, "curl_easy_init", library->easy_init, error)
        && resolve(handle, "curl_easy_setopt", library->easy_setopt, error)
        && resolve(handle, "curl_easy_perform", library->easy_perform, error)
        && resolve(handle, "curl_easy_cleanup", library->easy_cleanup, error)
        && resolve(handle, "curl_easy_strerror", library->easy_strerror, error)
        && resolve(handle, "curl_slist_append", library->slist_append, error)
        && resolve(handle, "curl_slist_free_all", library->slist_free_all, error);
    if (!complete || global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        if (complete)
            error = "curl_global_init failed";
        dlclose(handle);
        return nullptr;
    }
    // Never closed: libcurl and its TLS library keep global state until the program ends.
    return library;
}

} // namespace

const CurlLibrary* open_curl_library(const std::string& name, std::string& error)
{
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<CurlLibrary>> opened;
    std::lock_guard guard(lock);
    auto& library = opened[name];
    if (!library)
        library = load(name, error);
    return library.get();
}

} // namespace zeph
