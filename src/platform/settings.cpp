#include "platform/settings.h"

#include "platform/key_file_text.h"

#include <glib.h>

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

bool load_file(GKeyFile* file, const std::string& path, std::ostream& warnings)
{
    KeyFileLoad loaded
        = load_readable_key_file(file, path, max_settings_bytes, G_KEY_FILE_NONE, reported_lines);
    // Missing is the usual case; anything else there (a folder, a device, a huge file) is worth
    // saying.
    if (loaded.state == KeyFileLoad::State::missing)
        return false;
    // A bad line costs only itself. It is reported by its number: its text may hold a secret.
    const KeyFileLines& dropped = loaded.dropped;
    for (std::size_t number : dropped.first_dropped)
        warnings << "settings.ini: line " << number << " is not a setting; ignored\n";
    if (dropped.dropped > dropped.first_dropped.size())
        warnings << "settings.ini: " << dropped.dropped - dropped.first_dropped.size()
                 << " more lines are not settings; ignored\n";
    if (loaded.state == KeyFileLoad::State::loaded)
        return true;
    warnings << "settings.ini cannot be read; using the defaults\n";
    return false;
}

void read_settings(Settings& settings, const std::string& path, std::ostream& warnings)
{
    GKeyFile* file = g_key_file_new();
    if (!load_file(file, path, warnings)) {
        g_key_file_free(file);
        return;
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
}

} // namespace

Settings load_settings(const std::string& path, std::ostream& warnings)
{
    return load_settings(std::vector { path }, warnings);
}

Settings load_settings(const std::vector<std::string>& lowest_first, std::ostream& warnings)
{
    Settings settings;
    for (const std::string& path : lowest_first)
        read_settings(settings, path, warnings);
    return settings;
}

} // namespace zeph
