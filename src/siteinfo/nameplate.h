#pragma once

// The nameplate 铭牌标识 and the site icon 网站图标: their looks and the reads other windows make.

#include "context.h"
#include "siteinfo/badges.h"
#include "siteinfo/nameplate_table.h"

#include <string>

namespace zeph::siteinfo {

// The nameplate as built, before any site is recognised.
inline constexpr const char* built_caption = "正在查询";
inline constexpr int built_width = 79;

// Width 34, caption " ", the globe icon, in that order.
void set_offline_look(Window& main, Context&);
// A page no row vouches for: the site icon emptied, then the offline look's width 34, caption
// " " and globe icon, so no earlier site's name or certification carries over to it.
void set_uncertified_look(Window& main, Context&);
// Caption, width and badge of `row`, in that order. The site icon follows when its favicon
// arrives (title_handler.h).
void apply_nameplate_row(Window& main, Context&, const NameplateRow&);
// The badge the nameplate shows now.
Badge nameplate_badge(const Window& main, const Context&);

// What the nameplate shows, to tell whether anything has changed it since.
struct NameplateLook {
    std::string caption;
    int width;
    std::string picture;
    bool operator==(const NameplateLook&) const = default;
};
NameplateLook nameplate_look(const Window& main);

} // namespace zeph::siteinfo
