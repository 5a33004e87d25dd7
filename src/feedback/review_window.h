#pragma once

// 点评窗口: one to five stars and a comment about the current site, mailed to the publisher. It
// opens from the site card and stays until the user closes it; sending does not close it.

#include "context.h"

namespace zeph::feedback {

inline constexpr const char* review_window = "点评窗口";

WindowRecipe review_window_recipe(Context&);

} // namespace zeph::feedback
