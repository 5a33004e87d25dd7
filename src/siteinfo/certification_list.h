#pragma once

// What the certification list shows of each nameplate row: its number, name, badge and the
// hosts it vouches for, and, where the site card knows the site, its organiser and ICP filing.
// The window (certification_list_window.h) pages through these entries and filters them.

#include "pages.h"
#include "siteinfo/badges.h"
#include "siteinfo/nameplate_table.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeph::siteinfo {

// The day the nameplate table was last revised, and a checksum of the table as it was then, so
// that a changed table without a new date fails its test.
inline constexpr const char* table_revised = "2026-12-31";
inline constexpr unsigned long long table_checksum = 0x0d3609af410a140dull;

// Where anyone can check an ICP filing number. It takes no query: the user types the number.
inline constexpr const char* filing_lookup_address = "https://beian.miit.gov.cn/";

struct CertificationEntry {
    int number; // the row's place in the table, from 1
    const NameplateRow* row;
    std::string name; // as the nameplate shows it, or a note that it shows none
    std::string badge; // in words
    std::string hosts; // the hosts the row matches
    std::string organiser; // empty when the site card does not know the site
    std::string filing; // empty when the site card does not know the site or its filing
    std::string search_text; // all of the above, Latin letters in lower case
};

std::vector<CertificationEntry> certification_entries(std::span<const NameplateRow> table);
// The built-in table's entries, made once.
const std::vector<CertificationEntry>& certification_entries();

// Entries whose text holds `typed` (Latin letters in any case; blanks around it ignored), in
// table order. Empty `typed` keeps every entry.
std::vector<const CertificationEntry*> filter_entries(
    const std::vector<CertificationEntry>&, std::string_view typed);

// "第 N 行 …": which row an entry is, for the site card and the security centre. The row's own
// line needs no entry list: `number` is its place in its table, from 1.
std::string matched_row_text(const NameplateRow&, int number);
std::string matched_row_text(const CertificationEntry&);

// The table as the nameplate recognises it, folded into one number.
unsigned long long nameplate_table_checksum(std::span<const NameplateRow> table);

} // namespace zeph::siteinfo
