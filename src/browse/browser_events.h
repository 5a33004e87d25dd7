#pragma once

// The handlers of 青鸢浏览框's events that keep the refresh/stop pair, the browsing tab's caption
// and the offline nameplate in step with the page, and keep every page inside the one view.

#include "context.h"

#include <functional>

namespace zeph::browse {

// The download-started handler of `main`'s view: uncovers 停止网页访问进程, gives the top bar its
// loading look and, once the online check has answered for this load, the offline look when
// offline.
std::function<void()> download_started_handler(Window& main, Context&);
// Captions the browsing tab after 网页标题, shows 刷新 again and clears the load progress.
void on_document_ready(Window& main);
// Opens the new window's target in this view instead, and refuses the engine's own window.
Answer on_new_window(HtmlView&);

} // namespace zeph::browse
