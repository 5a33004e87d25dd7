#include "siteinfo/certification_list.h"

#include "siteinfo/host_match.h"
#include "siteinfo/site_card_table.h"

#include <algorithm>

namespace zeph::siteinfo {

namespace {

std::string badge_words(Badge badge)
{
    switch (badge) {
    case Badge::Certified:
        return "品牌认证";
    case Badge::Institution:
        return "机构认证";
    case Badge::Globe:
        return "未认证";
    case Badge::None:
        break;
    }
    return "";
}

std::string_view host_of(std::string_view address)
{
    if (size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    return address.substr(0, address.find('/'));
}

// The hosts a row matches, in the words of host_match.h.
std::string hosts_text(const NameplateRow& row)
{
    std::string_view fragment = row.fragment;
    std::string scheme;
    if (size_t separator = fragment.find("://"); separator != std::string_view::npos) {
        scheme = std::string(fragment.substr(0, separator + 3));
        fragment.remove_prefix(separator + 3);
    }
    if (fragment.ends_with("/"))
        fragment.remove_suffix(1);
    std::string text;
    if (fragment.starts_with(".")) {
        text = scheme + "*" + std::string(fragment);
    } else {
        std::string domain(fragment);
        if (domain.find('.') == std::string::npos) {
            // A brand word stands for its own site's domain, from the word's label on.
            std::string home(host_of(row.favicon));
            size_t at = home.find(domain + ".");
            domain = at == std::string::npos ? std::string() : home.substr(at);
        }
        if (domain.empty())
            return "（无）";
        text = scheme + domain + "、" + scheme + "*." + domain;
    }
    if (!scheme.empty())
        text += "（仅 " + scheme.substr(0, scheme.size() - 3) + "）";
    return text;
}

// A host the row certainly matches, to find the site card's row for it.
AddressHost sample_host(const NameplateRow& row)
{
    std::string_view fragment = row.fragment;
    std::string scheme = "https";
    if (size_t separator = fragment.find("://"); separator != std::string_view::npos) {
        scheme = std::string(fragment.substr(0, separator));
        fragment.remove_prefix(separator + 3);
    }
    if (fragment.ends_with("/"))
        fragment.remove_suffix(1);
    std::string host(fragment);
    if (host.find('.') == std::string::npos)
        host = std::string(host_of(row.favicon));
    // A subdomain: the site card's rows for the bare domain need a label before it.
    if (!host.starts_with("www."))
        host = (host.starts_with(".") ? "www" : "www.") + host;
    return AddressHost { scheme, host };
}

const SiteCardRow* card_row_for(const NameplateRow& row)
{
    const AddressHost host = sample_host(row);
    for (const SiteCardRow& card : site_card_table()) {
        if (fragment_matches_host(card.fragment, host))
            return &card;
    }
    return nullptr;
}

std::string folded(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string searchable(const CertificationEntry& entry)
{
    return folded("第 " + std::to_string(entry.number) + " 行 " + entry.name + " " + entry.badge + " "
        + entry.hosts + " " + entry.organiser + " " + entry.filing);
}

} // namespace

std::vector<CertificationEntry> certification_entries(std::span<const NameplateRow> table)
{
    std::vector<CertificationEntry> entries;
    int number = 0;
    for (const NameplateRow& row : table) {
        CertificationEntry entry { ++number, &row, std::string(row.name), badge_words(row.badge),
            hosts_text(row), {}, {}, {} };
        if (trimmed(entry.name).empty())
            entry.name = "（铭牌不显示名称）";
        if (const SiteCardRow* card = card_row_for(row)) {
            entry.organiser = std::string(card->organiser);
            if (card->filing != unknown_filing)
                entry.filing = std::string(card->filing);
        }
        entry.search_text = searchable(entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

const std::vector<CertificationEntry>& certification_entries()
{
    static const std::vector<CertificationEntry> entries = certification_entries(nameplate_table());
    return entries;
}

std::vector<const CertificationEntry*> filter_entries(
    const std::vector<CertificationEntry>& entries, std::string_view typed)
{
    const std::string wanted = folded(trimmed(typed));
    std::vector<const CertificationEntry*> kept;
    for (const CertificationEntry& entry : entries) {
        if (wanted.empty() || entry.search_text.find(wanted) != std::string::npos)
            kept.push_back(&entry);
    }
    return kept;
}

std::string matched_row_text(const CertificationEntry& entry)
{
    return "匹配：第 " + std::to_string(entry.number) + " 行 " + entry.name + "（" + entry.badge + "，"
        + entry.hosts + "）";
}

unsigned long long nameplate_table_checksum(std::span<const NameplateRow> table)
{
    // FNV-1a over every column, with a separator so that moved text changes the sum.
    unsigned long long sum = 14695981039346656037ull;
    auto add = [&sum](std::string_view text) {
        for (char c : text) {
            sum ^= static_cast<unsigned char>(c);
            sum *= 1099511628211ull;
        }
        sum ^= 0xFF;
        sum *= 1099511628211ull;
    };
    for (const NameplateRow& row : table) {
        add(row.fragment);
        add(row.favicon);
        add(row.name);
        add(std::to_string(row.width));
        add(std::to_string(static_cast<int>(row.badge)));
    }
    return sum;
}

} // namespace zeph::siteinfo
