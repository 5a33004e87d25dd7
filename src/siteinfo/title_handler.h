#pragma once

// The title-changed handler of 青鸢浏览框: title, address bar, address record, then the
// nameplate of the site (its row, or the uncertified look when no row vouches for it) and the
// security centre's report on it.

#include "context.h"

#include <functional>

namespace zeph::siteinfo {

// The address record file, written on every title change and never read by the program.
inline constexpr const char* address_record_file = "/URL_data.dll";

// The handler for `main`'s view. The site icon is fetched without blocking the window; an answer
// that a later recognised title has overtaken is dropped.
std::function<void()> title_changed_handler(Window& main, Context&);

} // namespace zeph::siteinfo
