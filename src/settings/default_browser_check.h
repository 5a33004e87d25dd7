#pragma once

// 启动时检查是否为默认浏览器 and 设为默认浏览器, through the desktop's default-application
// settings (platform/default_browser.h).

#include "context.h"

namespace zeph::settings {

// At the first window of a run with the option on: asks whether to become the default browser
// when it is not.
void check_default_browser_at_start(Context&);
// Click on 超级按钮5.
void make_default_browser(Context&);

} // namespace zeph::settings
