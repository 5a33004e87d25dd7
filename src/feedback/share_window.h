#pragma once

// 分享窗口: a QR code of the address in 地址栏, for a phone to open the same page. With a QR
// service configured its view loads the service's page for the address and plain panels leave
// only the code showing; with none, the code is drawn here and nothing leaves the computer.

#include "context.h"

namespace zeph::feedback {

inline constexpr const char* share_window = "分享窗口";

WindowRecipe share_window_recipe(Context&);

} // namespace zeph::feedback
