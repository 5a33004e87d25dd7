#include "platform/settings.h"

#include "platform/file_system.h"
#include "platform/key_file_text.h"

#include <glib.h>

#include <optional>
#include <ostream>

namespace zeph {

namespace {

class KeyReader {
public:
    KeyReader(GKeyFile* file, std::ostream& warnings)
        : m_file(file)
        , m_warnings(warnings)
    {
    }

    // An absent key keeps the default silently; an empty value also keeps it, as the template
    // file lists every key with an empty value.
    void text(const char* group, const char* key, std::string& value)
    {
        if (!g_key_file_has_key(m_file, group, key, nullptr))
            return;
        GError* error = nullptr;
        gchar* read = g_key_file_get_string(m_file, group, key, &error);
        if (!read) {
            warn(group, key);
            g_clear_error(&error);
            return;
        }
        std::string text = read;
        g_free(read);
        if (!text.empty())
            value = text;
    }

    void number(const char* group, const char* key, int& value, int lowest, int highest)
    {
        std::string text;
        this->text(group, key, text);
        if (text.empty())
            return;
        char* end = nullptr;
        gint64 parsed = g_ascii_strtoll(text.c_str(), &end, 10);
        if (*end != '\0' || parsed < lowest || parsed > highest) {
            warn(group, key);
            return;
        }
        value = static_cast<int>(parsed);
    }

private:
    void warn(const char* group, const char* key)
    {
        m_warnings << "settings.ini: [" << group << "] " << key << " cannot be read; using its default\n";
    }

    GKeyFile* m_file;
    std::ostream& m_warnings;
};

// settings.ini is a few hundred bytes; a file far larger is not one.
constexpr std::size_t max_settings_bytes = 1 << 20;
// A file of garbage is worth a few lines on stderr, not one per line.
constexpr std::size_t reported_lines = 3;

// A bad line costs only itself. It is reported by its number: its text may hold a secret.
std::string without_malformed_lines(const std::string& text, std::ostream& warnings)
{
    KeyFileLines lines = readable_key_file_lines(text, reported_lines);
    for (std::size_t number : lines.first_dropped)
        warnings << "settings.ini: line " << number << " is not a setting; ignored\n";
    if (lines.dropped > lines.first_dropped.size())
        warnings << "settings.ini: " << lines.dropped - lines.first_dropped.size()
                 << " more lines are not settings; ignored\n";
    return lines.kept;
}

bool load_file(GKeyFile* file, const std::string& path, std::ostream& warnings)
{
    std::optional<std::string> text = read_regular_file(path, max_settings_bytes);
    if (!text) {
        // Missing is the usual case; anything else there (a folder, a device, a huge file)
        // is worth saying.
        if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS))
            warnings << "settings.ini cannot be read; using the defaults\n";
        return false;
    }
    if (g_key_file_load_from_data(file, text->data(), text->size(), G_KEY_FILE_NONE, nullptr))
        return true;
    std::string kept = without_malformed_lines(*text, warnings);
    if (g_key_file_load_from_data(file, kept.data(), kept.size(), G_KEY_FILE_NONE, nullptr))
        return true;
    warnings << "settings.ini cannot be read; using the defaults\n";
    return false;
}

} // namespace

Settings load_settings(const std::string& path, std::ostream& warnings)
{
    Settings settings;
    GKeyFile* file = g_key_file_new();
    if (!load_file(file, path, warnings)) {
        g_key_file_free(file);
        return settings;
    }

    KeyReader keys(file, warnings);
    keys.text("network", "proxy", settings.proxy);
    keys.text("network", "probe", settings.probe);
    keys.text("search", "baidu", settings.search_baidu);
    keys.text("search", "360", settings.search_360);
    keys.text("search", "sogou", settings.search_sogou);
    keys.text("search", "bing", settings.search_bing);
    keys.text("start", "uc", settings.start_uc);
    keys.text("start", "360", settings.start_360);
    keys.text("start", "qq", settings.start_qq);
    keys.text("start", "hao123", settings.start_hao123);
    keys.text("start", "2345", settings.start_2345);
    keys.text("start", "affiliate", settings.affiliate);
    keys.text("publisher", "website", settings.website);
    keys.text("mail", "server", settings.mail_server);
    keys.number("mail", "port", settings.mail_port, 1, 65535);
    keys.text("mail", "account", settings.mail_account);
    keys.text("mail", "password", settings.mail_password);
    keys.text("mail", "recipient", settings.mail_recipient);
    keys.text("qr", "endpoint", settings.qr_endpoint);
    keys.text("qr", "token", settings.qr_token);
    g_key_file_free(file);
    return settings;
}

} // namespace zeph
