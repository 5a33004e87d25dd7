#include "toolkit/gtk/start_watch.h"

#include "toolkit/start_marks.h"

#include <webkit2/webkit2.h>

namespace zeph::gtk {

namespace {

bool watching_load = false;
bool first_commit_seen = false;

WebKitWebView* find_web_view(GtkWidget* widget)
{
    if (WEBKIT_IS_WEB_VIEW(widget))
        return WEBKIT_WEB_VIEW(widget);
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    WebKitWebView* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* l = children; l && !found; l = l->next)
        found = find_web_view(GTK_WIDGET(l->data));
    g_list_free(children);
    return found;
}

// From the window's first showing on: the main loop's own stalls, whatever an outside probe adds.
gboolean on_tick(gpointer)
{
    start_marks::tick();
    return G_SOURCE_CONTINUE;
}

bool ticking = false;

gboolean on_mapped(GtkWidget* window, GdkEvent*, gpointer)
{
    start_marks::mark("window mapped");
    if (!ticking) {
        ticking = true;
        start_marks::tick();
        g_timeout_add(start_marks::tick_ms, on_tick, nullptr);
    }
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(on_mapped), nullptr);
    return FALSE;
}

// The first draw of the view once its page has committed: WebKit draws nothing of the page before.
gboolean on_draw(GtkWidget* view, cairo_t*, gpointer)
{
    start_marks::mark("first paint");
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_draw), nullptr);
    return FALSE;
}

// Every load is noted, so that a bench can time later navigations the same way.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer)
{
    if (event == WEBKIT_LOAD_STARTED) {
        start_marks::note("each load started");
    } else if (event == WEBKIT_LOAD_COMMITTED) {
        if (!first_commit_seen) {
            first_commit_seen = true;
            start_marks::mark("load committed");
            g_signal_connect_after(view, "draw", G_CALLBACK(on_draw), nullptr);
        }
    } else if (event == WEBKIT_LOAD_FINISHED) {
        start_marks::mark("load finished");
        start_marks::note("each load finished");
    }
}

} // namespace

void watch_mapping(GtkWidget* window)
{
    if (start_marks::enabled())
        g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), nullptr);
}

void watch_first_load(GtkWidget* widget)
{
    if (!start_marks::enabled() || watching_load)
        return;
    if (WebKitWebView* view = find_web_view(widget)) {
        watching_load = true;
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    }
}

} // namespace zeph::gtk
