#pragma once

// The HtmlView engine on WebKitGTK. Only toolkit/gtk/ sees WebKit.
//
// For one document, the view's events arrive in this order (tests/gtk/webkit_engine_test.cpp
// checks it against pages from a local server):
//
//   about to navigate          the requested address; a No answer ends the load here, before
//                              any request is made (server redirects ask nothing more); so
//                              does a held one, whose page is then shown where it belongs:
//                              in the main frame, or as the held notice in a subframe
//                              (held_frames.h)
//   download started           the load has begun
//   redirect ...               the main frame's new address at each server redirect, before it
//                              is asked for; a No answer ends the load, a held one shows the
//                              program's page in its place within this sequence
//   download progress ...      percent, rising, zero or more times
//   navigation finished        the address the page came from, after any redirect
//   download progress ...
//   title changed              every document: its own title, or its address when it has none
//                              (text files, pictures and untitled pages); WebKit reports a title
//                              just behind the load's end, so the end of a markup document
//                              waits up to 50 ms for it
//   download progress 100      once
//   download finished          also when the load failed or was stopped
//   document ready             the final address
//
// A title the page sets later raises title changed again; when the document was ready under
// its address, the first such title makes it ready again, so that what reads the title then
// sees it. A load that fails shows a page of ours within the same sequence, under the address
// that failed: what happened (refused, unknown host, time-out, a port of another service, an
// untrusted certificate, an https address the proxy would not tunnel to, ...), the address and
// a reload link; the certificate's page offers to go on only inside its details. A stop or a
// page that became a download ends quietly. A cancelled navigation raises about to navigate
// and nothing more. Status text changed (a hovered link) and command state changed (back,
// forward; after each history change, forward first) come whenever they happen. A link or
// script that opens a window raises about to open a new window with its address in
// new_window_target(); no window opens, and unless the handler answered no (it has placed the
// page itself) the address loads in this view, the status text when the address is empty.
//
// A page whose web process stops answering gets a bar that says so; going anywhere (an address,
// refresh, back, forward) ends that process first. A dead web process, or one stopped for using
// too much memory, shows a page that says so, with a link to load the page again; nothing
// reloads by itself. When not even that page can be shown, the user is told once.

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
