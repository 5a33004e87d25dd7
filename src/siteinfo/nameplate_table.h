#pragma once

// The built-in table of well-known sites, in match order: first match wins, so a subdomain's
// row stands before its parent's.

#include "siteinfo/badges.h"

#include <span>
#include <string_view>

namespace zeph::siteinfo {

struct NameplateRow {
    std::string_view fragment; // lower case; see host_match.h for how it matches
    std::string_view favicon; // http://host/favicon.ico
    std::string_view name; // the caption; " " or empty shows the badge alone
    int width; // pixels
    Badge badge;
};

std::span<const NameplateRow> nameplate_table();

} // namespace zeph::siteinfo
