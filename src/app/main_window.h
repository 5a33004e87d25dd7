#pragma once

#include "context.h"

namespace zeph::app {

// 主窗口 assembled from the frame declared here and the parts that the subsystems declare.
WindowRecipe main_window_recipe(Context&);

} // namespace zeph::app
