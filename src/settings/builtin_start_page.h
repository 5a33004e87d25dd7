#pragma once

// The start page the program shows itself while no start page is saved: the five navigation
// sites of the start-page choice and a search box for the default engine, in the program's look.

#include "context.h"

#include <string>

namespace zeph::settings {

// The page, searching with `prefix` (the default engine's when it is no web address).
std::string builtin_start_page_html(const Context&, const std::string& prefix);

// Opens the saved start page in 青鸢浏览框, or the built-in one when none is saved (true then).
bool open_start_page(Window& main, Context&);

} // namespace zeph::settings
