#include "platform/start_arguments.h"

#include "platform/address_parts.h"

#include <gio/gio.h>

#include <algorithm>
#include <cctype>

namespace zeph {

namespace {

bool looks_like_path(const std::string& text)
{
    return text[0] == '/' || text.starts_with("./") || text.starts_with("../") || text == "." || text == "..";
}

bool has_space(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string absolute_path(const std::string& path, const std::string& working_dir)
{
    gchar* joined = g_path_is_absolute(path.c_str())
        ? g_strdup(path.c_str())
        : g_build_filename(working_dir.c_str(), path.c_str(), nullptr);
    // Resolves "." and ".." by name, so that the address reads as the user meant it.
    GFile* file = g_file_new_for_path(joined);
    gchar* clean = g_file_get_path(file);
    std::string result = clean ? clean : joined;
    g_free(clean);
    g_object_unref(file);
    g_free(joined);
    return result;
}

std::string file_address(const std::string& path)
{
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string result = uri ? uri : path;
    g_free(uri);
    return result;
}

// One argument as the address to open, or none with a message.
std::optional<std::string> address_of(
    const std::string& argument, const std::string& working_dir, std::vector<std::string>& messages)
{
    if (starts_with_scheme(argument))
        return argument;
    std::string path = absolute_path(argument, working_dir);
    if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS))
        return file_address(path);
    if (looks_like_path(argument)) {
        // Opened all the same: the view's error page says what is missing, where the user looks.
        messages.push_back("no such file: " + path);
        return file_address(path);
    }
    if (has_space(argument) || !g_utf8_validate(argument.c_str(), -1, nullptr)) {
        messages.push_back("not an address or a file, ignored: " + argument);
        return std::nullopt;
    }
    // A host name with or without a path ("example.com/a"); the view adds the scheme.
    return argument;
}

} // namespace

StartRequest read_start_arguments(const std::vector<std::string>& arguments, std::string working_dir)
{
    if (working_dir.empty()) {
        gchar* current = g_get_current_dir();
        working_dir = current;
        g_free(current);
    }
    StartRequest request;
    bool options_done = false;
    for (const std::string& argument : arguments) {
        if (!options_done && argument == "--") {
            options_done = true;
            continue;
        }
        if (!options_done && argument == new_window_flag) {
            request.new_window = true;
            continue;
        }
        if (!options_done && argument.size() > 1 && argument[0] == '-') {
            request.messages.push_back("unknown option, ignored: " + argument);
            continue;
        }
        if (argument.empty())
            continue;
        if (request.address) {
            request.messages.push_back("only one address is opened; ignored: " + argument);
            continue;
        }
        request.address = address_of(argument, working_dir, request.messages);
    }
    return request;
}

bool wants_new_window(int argc, char** argv)
{
    for (int i = 1; i < argc && std::string(argv[i]) != "--"; ++i) {
        if (std::string(argv[i]) == new_window_flag)
            return true;
    }
    return false;
}

} // namespace zeph
