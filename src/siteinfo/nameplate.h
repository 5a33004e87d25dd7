#pragma once

// The nameplate 铭牌标识 and the site icon 网站图标: their looks and the reads other windows make.

#include "context.h"
#include "siteinfo/badges.h"

namespace zeph::siteinfo {

// Width 34, caption " ", the globe icon, in that order.
void set_offline_look(Window& main, Context&);
// The badge the nameplate shows now.
Badge nameplate_badge(const Window& main, const Context&);

} // namespace zeph::siteinfo
