#pragma once

// The HtmlView engine on WebKitGTK. Only toolkit/gtk/ sees WebKit.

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
