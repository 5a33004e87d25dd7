#pragma once

// libcurl opened on the first mail rather than linked: the program starts without resolving it
// and its dozen libraries, for a mail sent perhaps once a month.

#include <curl/curl.h>

#include <string>

namespace zeph {

// The few entry points the mail sender uses, resolved from the opened library.
struct CurlLibrary {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// Opens `name` once (later calls return the same table) and initialises it; null when the
// library or one of its entry points is missing, with the reason in `error`. Safe from any thread.
const CurlLibrary* open_curl_library(const std::string& name, std::string& error);

} // namespace zeph
