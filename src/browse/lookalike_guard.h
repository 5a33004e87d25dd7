#pragma once

// The about-to-navigate handler of 主窗口's view, also bound to its redirects: a main-frame
// navigation to a site that passes itself off as a listed one is held behind a warning page
// (siteinfo/lookalike_warning.h), and the warning's two links go back or on.

#include "context.h"

#include <functional>

namespace zeph::browse {

std::function<Answer()> about_to_navigate_handler(Window& main, Context&);

} // namespace zeph::browse
