#pragma once

// Puts the state of the page on screen (page_state.h) into the nameplate, the site icon and
// the security centre's verdict, together, so that none of them tells of another page.

#include "context.h"
#include "siteinfo/site_icons.h"

#include <string>
#include <string_view>

namespace zeph::siteinfo {

// The page the view shows now.
void show_page(Window& main, Context&, SiteIcons&);
// An address is on its way: the neutral look, no icon, and the verdict waits.
void show_loading(Window& main, Context&);
// The same while the online check says there is no connection.
void show_offline(Window& main, Context&);

// How 地址栏 shows an address: without user information, so that the real host leads
// ("http://www.icbc.com.cn@evil.test/" reads "http://evil.test/").
std::string without_user_info(std::string_view address);

} // namespace zeph::siteinfo
