#pragma once

// Pages for the local server and scripts run in a real web view, shared by the engine's tests.

#include "gtk_test_support.h"

#include "toolkit/desktop.h"
#include "toolkit/html_view.h"

#include <webkit2/webkit2.h>

#include <functional>

#include <string>

namespace zeph::gtk::test {

// A UTF-8 HTML document titled `title`.
std::string html_page(const std::string& title, const std::string& body);
// `body` served as UTF-8 HTML with status 200.
LocalServer::Page page(std::string body);
// Runs `script` in the page and gives its result as text, or "error: ..." when it threw.
std::string run_script(WebKitWebView* web, const std::string& script);
// Registers and loads the window "w" holding one 800 x 600 view "浏览框", given to `bind` as it is built.
HtmlView& load_view_window(Desktop& desktop, Frame frame, std::function<void(HtmlView&)> bind);

} // namespace zeph::gtk::test
