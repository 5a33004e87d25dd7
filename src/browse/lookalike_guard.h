#pragma once

// The about-to-navigate handler of 主窗口's view, also bound to its redirects: a main-frame
// navigation to a site that passes itself off as a listed one is held behind a warning page
// (siteinfo/lookalike_warning.h), and the warning's two links go back or on.

#include "context.h"

#include <functional>
#include <string_view>

namespace zeph::browse {

std::function<Answer()> about_to_navigate_handler(Window& main, Context&);

// Whether the page at `address` in `main`'s view is there because the user went on past a
// look-alike warning for its host in this run (the top bar shows such a page at risk).
bool continued_past_warning(const Window& main, std::string_view address);

} // namespace zeph::browse
