#pragma once

// Puts the state of the page on screen (page_state.h) into the nameplate, the site icon, the
// security centre's verdict and an open site card, together, so that none of them tells of
// another page.

#include "context.h"
#include "siteinfo/site_icons.h"

namespace zeph::siteinfo {

// The page the view shows now.
void show_page(Window& main, Context&, SiteIcons&);
// An address is on its way: the neutral look, no icon, and the verdict waits.
void show_loading(Window& main, Context&);
// The same while the online check says there is no connection.
void show_offline(Window& main, Context&);

} // namespace zeph::siteinfo
