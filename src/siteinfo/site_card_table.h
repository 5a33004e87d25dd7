#pragma once

// The built-in table behind the site card: who runs a listed site and under which ICP filing.
// Rows are in match order (first match wins) and match like nameplate fragments (host_match.h).

#include "siteinfo/host_match.h"

#include <span>
#include <string_view>

namespace zeph::siteinfo {

// Site levels a row may write to 网站等级.
inline constexpr std::string_view enterprise_level = "企业网站";
inline constexpr std::string_view personal_level = "个人备案网站";
inline constexpr std::string_view unfiled_level = "未备案网站";

// What a row shows when the filing record gave nothing. A filing number is never guessed.
inline constexpr std::string_view unknown_organiser = "未查询到主办方";
inline constexpr std::string_view unknown_filing = "未查询到备案信息";

struct SiteCardRow {
    std::string_view fragment; // lower case; see host_match.h for how it matches
    std::string_view level; // empty: 网站等级 keeps what the fill gave it
    std::string_view brand; // caption of 品牌名称
    int brand_width; // pixels
    std::string_view domain; // the fragment without its leading dot
    std::string_view organiser; // as filed, or unknown_organiser
    std::string_view filing; // ICP filing or licence number as issued, or unknown_filing
};

std::span<const SiteCardRow> site_card_table();
// The first row matching the host, or nullptr.
const SiteCardRow* find_site_card_row(const AddressHost&);

} // namespace zeph::siteinfo
