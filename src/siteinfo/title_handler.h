#pragma once

// The handlers of 青鸢浏览框 that keep the top bar on the page shown: when the engine commits a
// page, and at each title change (title, address bar, address record, then the page's state in
// the nameplate, the site icon and the security centre).

#include "context.h"
#include "siteinfo/site_icons.h"

#include <functional>
#include <memory>

namespace zeph::siteinfo {

// The address record file, written on every title change and never read by the program.
inline constexpr const char* address_record_file = "/URL_data.dll";

std::function<void()> title_changed_handler(Window& main, Context&, std::shared_ptr<SiteIcons>);
// A new page is shown, whether or not a title ever comes: the title label and the browsing tab
// go by its address until it has one, and an open site card, which told of the page before,
// closes.
std::function<void()> page_committed_handler(Window& main, Context&, std::shared_ptr<SiteIcons>);

} // namespace zeph::siteinfo
