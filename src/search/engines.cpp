#include "search/engines.h"

#include "toolkit/desktop.h"

namespace zeph::search {

namespace {

constexpr std::string_view secure_scheme = "https://";

// The prefix as it was before the endpoints moved to https; empty when the endpoint is not https.
std::string plain_http_form(const Settings& settings, int row)
{
    const std::string& endpoint = settings.*engine_rows[row].endpoint;
    if (!endpoint.starts_with(secure_scheme))
        return {};
    return "http://" + endpoint.substr(secure_scheme.size()) + engine_rows[row].path_and_key;
}

} // namespace

std::string engine_prefix(const Settings& settings, int row)
{
    return settings.*engine_rows[row].endpoint + engine_rows[row].path_and_key;
}

std::optional<int> engine_of_prefix(const Settings& settings, std::string_view text)
{
    for (int row = 0; row < engine_count; ++row) {
        if (text == engine_prefix(settings, row))
            return row;
        std::string plain = plain_http_form(settings, row);
        if (!plain.empty() && text == plain)
            return row;
    }
    return std::nullopt;
}

std::string engine_logo(const Desktop& desktop, int row) { return desktop.resource(engine_rows[row].logo); }

std::optional<int> engine_of_logo(const Desktop& desktop, std::string_view picture)
{
    for (int row = 0; row < engine_count; ++row) {
        if (picture == engine_logo(desktop, row))
            return row;
    }
    return std::nullopt;
}

} // namespace zeph::search
