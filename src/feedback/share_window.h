#pragma once

// 分享窗口: a QR code of the address in 地址栏, for a phone to open the same page. With a QR
// service configured its view loads the service's page for the address and plain panels leave
// only the code showing; with none, the code is drawn here and nothing leaves the computer.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::feedback {

inline constexpr const char* share_window = "分享窗口";

WindowRecipe share_window_recipe(Context&);

} // namespace zeph::feedback

// The controls of 分享窗口, by name and kind.
namespace zeph::分享窗口 {

ZEPH_CONTROL(HtmlView, 二维码浏览框);
ZEPH_CONTROL(PictureBox, 图片框1);
ZEPH_CONTROL(PictureBox, 图片框2);
ZEPH_CONTROL(PictureBox, 图片框3);
ZEPH_CONTROL(Label, 透明标签1);
ZEPH_CONTROL(Label, 透明标签2);
ZEPH_CONTROL(PictureBox, 二维码图片);

} // namespace zeph::分享窗口
