#include "siteinfo/host_match.h"

#include "platform/address_parts.h"
#include "platform/codec.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zeph::siteinfo {

namespace {

constexpr std::string_view scheme_separator = "://";

// Schemes whose addresses the engine reads with "\" as "/" (as every browser does). Without the
// same reading "http://evil.example\@www.baidu.com/" would look like a visit to www.baidu.com.
bool backslash_is_slash(std::string_view scheme)
{
    constexpr std::array<std::string_view, 6> special = { "http", "https", "ws", "wss", "ftp", "file" };
    return std::find(special.begin(), special.end(), scheme) != special.end();
}

// The address as the engine would read it: backslashes before the query become slashes.
std::string engine_reading(std::string_view address)
{
    std::string text(address);
    size_t colon = text.find(':');
    if (colon == std::string::npos || !backslash_is_slash(ascii_lower(text.substr(0, colon))))
        return text;
    size_t end = std::min(text.find('?'), text.find('#'));
    std::replace(text.begin(), end == std::string::npos ? text.end() : text.begin() + end, '\\', '/');
    return text;
}

// A fragment read once into what it asks of a host.
struct HostPattern {
    enum class Kind {
        Subdomain, // ".baidu.com": ends with it, after a label of its own
        Domain, // "baidu.com": is it, or ends with "." and it
        Never, // names a path, or is empty
    };
    Kind kind = Kind::Never;
    std::string_view scheme; // empty: any
    std::string_view name;
};

// A brand word's own domain: the home host from the label that is the word on. Anything
// looser would hand the row to every host that merely holds the word.
std::string_view brand_domain(std::string_view word, std::string_view home)
{
    for (size_t start = 0; start < home.size();) {
        size_t dot = home.find('.', start);
        std::string_view label = home.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // The word alone is no domain: it needs a label after it.
        if (label == word && dot != std::string_view::npos)
            return home.substr(start);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return {};
}

HostPattern read_fragment(std::string_view fragment, std::string_view home)
{
    HostPattern pattern;
    if (size_t separator = fragment.find(scheme_separator); separator != std::string_view::npos) {
        pattern.scheme = fragment.substr(0, separator);
        fragment.remove_prefix(separator + scheme_separator.size());
    }
    if (size_t slash = fragment.find('/'); slash != std::string_view::npos) {
        // Only a trailing "/" is known; a fragment that names a path matches no host.
        if (slash + 1 != fragment.size())
            return pattern;
        fragment.remove_suffix(1);
    }
    if (fragment.empty())
        return pattern;
    pattern.name = fragment;
    if (fragment.front() == '.')
        pattern.kind = HostPattern::Kind::Subdomain;
    else if (fragment.find('.') == std::string_view::npos) {
        pattern.name = brand_domain(fragment, home);
        pattern.kind = pattern.name.empty() ? HostPattern::Kind::Never : HostPattern::Kind::Domain;
    } else
        pattern.kind = HostPattern::Kind::Domain;
    return pattern;
}

// Short names are compared byte by byte from the front, where table rows differ soonest;
// a library compare costs more than the bytes it reads here.
bool ends_with(std::string_view host, std::string_view name)
{
    if (host.size() < name.size())
        return false;
    const char* tail = host.data() + (host.size() - name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (tail[i] != name[i])
            return false;
    }
    return true;
}

bool matches(const HostPattern& pattern, const AddressHost& address)
{
    if (!pattern.scheme.empty() && pattern.scheme != address.scheme)
        return false;
    const std::string_view host = address.host;
    const std::string_view name = pattern.name;
    switch (pattern.kind) {
    case HostPattern::Kind::Subdomain:
        return host.size() > name.size() && ends_with(host, name);
    case HostPattern::Kind::Domain:
        if (!ends_with(host, name))
            return false;
        return host.size() == name.size() || host[host.size() - name.size() - 1] == '.';
    case HostPattern::Kind::Never:
        break;
    }
    return false;
}

// The built-in table is tested on every title change: its fragments are read once.
const std::vector<HostPattern>& built_in_patterns()
{
    static const std::vector<HostPattern> patterns = [] {
        std::vector<HostPattern> read;
        for (const NameplateRow& row : nameplate_table())
            read.push_back(read_fragment(row.fragment, home_host(row)));
        return read;
    }();
    return patterns;
}

} // namespace

std::optional<AddressHost> address_host(std::string_view address)
{
    std::optional<AddressParts> parts = parse_address(engine_reading(address));
    if (!parts || parts->host.empty())
        return std::nullopt;
    return AddressHost { ascii_lower(parts->scheme), std::move(parts->host) };
}

bool fragment_matches_host(std::string_view fragment, const AddressHost& address, std::string_view home)
{
    return matches(read_fragment(fragment, home), address);
}

std::string_view home_host(const NameplateRow& row)
{
    std::string_view host = row.favicon;
    if (size_t separator = host.find(scheme_separator); separator != std::string_view::npos)
        host.remove_prefix(separator + scheme_separator.size());
    return host.substr(0, host.find('/'));
}

std::string row_domain(const NameplateRow& row)
{
    HostPattern pattern = read_fragment(row.fragment, home_host(row));
    if (pattern.kind == HostPattern::Kind::Never)
        return {};
    std::string_view name = pattern.name;
    if (name.starts_with('.'))
        name.remove_prefix(1);
    return std::string(name);
}

bool row_matches_host(const NameplateRow& row, const AddressHost& address)
{
    return fragment_matches_host(row.fragment, address, home_host(row));
}

const NameplateRow* find_nameplate_row(std::string_view address, std::span<const NameplateRow> table)
{
    std::optional<AddressHost> host = address_host(address);
    if (!host)
        return nullptr;
    for (const NameplateRow& row : table) {
        if (row_matches_host(row, *host))
            return &row;
    }
    return nullptr;
}

const NameplateRow* find_nameplate_row(std::string_view address)
{
    std::optional<AddressHost> host = address_host(address);
    return host ? find_nameplate_row(*host) : nullptr;
}

const NameplateRow* find_nameplate_row(const AddressHost& host)
{
    std::span<const NameplateRow> table = nameplate_table();
    const std::vector<HostPattern>& patterns = built_in_patterns();
    for (size_t i = 0; i < table.size(); ++i) {
        if (matches(patterns[i], host))
            return &table[i];
    }
    return nullptr;
}

} // namespace zeph::siteinfo
