#pragma once

// The HtmlView engine on WebKitGTK. Only toolkit/gtk/ sees WebKit.
//
// For one page, the view's events arrive in this order (tests/gtk/webkit_engine_test.cpp checks
// it against pages from a local server):
//
//   about to navigate          the requested address; a No answer ends the load here, before
//                              any request is made (server redirects ask nothing more)
//   download started           the load has begun
//   download progress ...      percent, rising, zero or more times
//   navigation finished        the address the page came from, after any redirect
//   download progress ...
//   title changed              the page's title, when it has one
//   download progress 100      once
//   download finished          also when the load failed or was stopped
//   document ready             the final address; the title has come by now
//
// A load that fails shows the engine's error page within the same sequence, under the address
// that failed. A cancelled navigation raises about to navigate and nothing more. Status text
// changed (a hovered link) and command state changed (back, forward; after each history
// change, forward first) come whenever they happen. A link or script that opens a window raises
// about to open a new window with its address in new_window_target(); no window opens, and
// unless the handler answered no (it has placed the page itself) the address loads in this
// view, the status text when the address is empty. A dead web process shows a page that says
// so, with a link to load the page again; nothing reloads by itself.

#include "toolkit/gtk/gtk_backend.h"
#include "toolkit/html_view.h"

#include <memory>

typedef struct _GtkWidget GtkWidget;

namespace zeph::gtk {

class WebKitEngine : public HtmlEngine {
public:
    // The engine of `view`; its widget is placed by the backend.
    static std::unique_ptr<WebKitEngine> create(HtmlView& view, const WebOptions&);
    virtual GtkWidget* widget() const = 0;
};

} // namespace zeph::gtk
