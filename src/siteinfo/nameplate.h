#pragma once

// The nameplate 铭牌标识 and the site icon 网站图标: their looks and the reads other windows make.

#include "context.h"
#include "siteinfo/badges.h"
#include "siteinfo/page_state.h"

#include <string>

namespace zeph::siteinfo {

// The nameplate as built, before any site is recognised.
inline constexpr const char* built_caption = "正在查询";
inline constexpr int built_width = 79;

// Width 34, caption " ", the globe icon, in that order; the tooltip says it in words.
void set_offline_look(Window& main, Context&);
// Caption, width and badge for the page `facts` tell of, in that order, and the state in words
// in the tooltip and in the name screen readers read. The site icon is another matter (site_icons.h).
void show_nameplate(Window& main, Desktop&, const PageFacts&);
// The look of a state no page decides: loading, or offline.
void show_transient_nameplate(Window& main, Context&, PageState);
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
