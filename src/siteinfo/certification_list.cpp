/*
 * Turns the nameplate table into entries that can be listed, searched by typed text and named as
 * the matched row. Building walks the table once, numbering rows from 1 and giving each its
 * display texts, then the organiser and filing of the site card found for a sample host. Entries
 * point into the table and filter results point into the entry list, so each source must outlive
 * what was made from it. The checksum works on the raw table alone.
 */
#include "siteinfo/certification_list.h"

#include "platform/codec.h"
#include "siteinfo/host_match.h"
#include "siteinfo/site_card_table.h"

#include <utility>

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

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    // An all-blank text must leave here, because substr at npos would throw.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The scheme a fragment is limited to, with its "://", or empty.
std::string_view fragment_scheme(std::string_view fragment)
{
    const size_t separator = fragment.find("://");
    return separator == std::string_view::npos ? std::string_view() : fragment.substr(0, separator + 3);
}

// The hosts a row matches, in the words of host_match.h.
std::string hosts_text(const NameplateRow& row)
{
    const std::string domain = row_domain(row);
    if (domain.empty())
        return "（无）";
    const std::string scheme(fragment_scheme(row.fragment));
    std::string text = std::string_view(row.fragment).substr(scheme.size()).starts_with(".")
        ? scheme + "*." + domain
        : scheme + domain + "、" + scheme + "*." + domain;
    if (!scheme.empty())
        text += "（仅 " + scheme.substr(0, scheme.size() - 3) + "）";
    return text;
}

// A host the row certainly matches, to find the site card's row for it.
AddressHost sample_host(const NameplateRow& row)
{
    const std::string_view scheme = fragment_scheme(row.fragment);
    std::string host = row_domain(row);
    // A subdomain: the site card's rows for the bare domain need a label before it.
    if (!host.starts_with("www."))
        host = "www." + host;
    return AddressHost { scheme.empty() ? std::string("https")
                                        : std::string(scheme.substr(0, scheme.size() - 3)),
        std::move(host) };
}

std::string shown_name(const NameplateRow& row)
{
    std::string name(row.name);
    if (trimmed(name).empty())
        return "（铭牌不显示名称）";
    return name;
}

std::string searchable(const CertificationEntry& entry)
{
    // The number is worded as in matched_row_text, so typing "第 3 行" finds row 3 and not row 13.
    return ascii_lower("第 " + std::to_string(entry.number) + " 行 " + entry.name + " " + entry.badge + " "
        + entry.hosts + " " + entry.organiser + " " + entry.filing);
}

} // namespace

std::vector<CertificationEntry> certification_entries(std::span<const NameplateRow> table)
{
    std::vector<CertificationEntry> entries;
    int number = 0;
    for (const NameplateRow& row : table) {
        CertificationEntry entry { ++number, &row, shown_name(row), badge_words(row.badge), hosts_text(row),
            {}, {}, {} };
        if (const SiteCardRow* card = find_site_card_row(sample_host(row))) {
            entry.organiser = std::string(card->organiser);
            // An unknown filing stays empty, so its marker is neither kept in the entry nor found
            // by a search.
            if (card->filing != unknown_filing)
                entry.filing = std::string(card->filing);
        }
        // Comes last because it joins the fields filled in above.
        entry.search_text = searchable(entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

const std::vector<CertificationEntry>& certification_entries()
{
    // Built on the first call and kept for the whole run, so pointers into it stay valid.
    static const std::vector<CertificationEntry> entries = certification_entries(nameplate_table());
    return entries;
}

std::vector<const CertificationEntry*> filter_entries(
    const std::vector<CertificationEntry>& entries, std::string_view typed)
{
    const std::string wanted = ascii_lower(trimmed(typed));
    std::vector<const CertificationEntry*> kept;
    for (const CertificationEntry& entry : entries) {
        // Blank input keeps the whole list; otherwise the table's order is kept.
        if (wanted.empty() || entry.search_text.find(wanted) != std::string::npos)
            kept.push_back(&entry);
    }
    return kept;
}

std::string matched_row_text(const NameplateRow& row, int number)
{
    return "匹配：第 " + std::to_string(number) + " 行 " + shown_name(row) + "（" + badge_words(row.badge)
        + "，" + hosts_text(row) + "）";
}

std::string matched_row_text(const CertificationEntry& entry)
{
    return matched_row_text(*entry.row, entry.number);
}

unsigned long long nameplate_table_checksum(std::span<const NameplateRow> table)
{
    // FNV-1a over every column, with a separator so that moved text changes the sum.
    unsigned long long sum = 14695981039346656037ull;
    auto add = [&sum](std::string_view text) {
        for (char c : text) {
            // Where plain char is signed, a byte above 0x7F would otherwise spread its sign into
            // the high bits and change the sum.
            sum ^= static_cast<unsigned char>(c);
            sum *= 1099511628211ull;
        }
        // 0xFF never occurs in UTF-8 text, so the columns "ab", "c" and "a", "bc" feed different
        // bytes.
        sum ^= 0xFF;
        sum *= 1099511628211ull;
    };
    for (const NameplateRow& row : table) {
        add(row.fragment);
        add(row.favicon);
        add(row.name);
        add(std::to_string(row.width));
        // The badge counts by its enumerator's number, so reordering Badge changes the sum as
        // well.
        add(std::to_string(static_cast<int>(row.badge)));
    }
    return sum;
}

} // namespace zeph::siteinfo
