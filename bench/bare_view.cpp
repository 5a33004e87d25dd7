// The engine's own floor: one WebKitWebView in a plain GTK window, nothing else. scripts/bench
// measures the browser against it.
//
//   bare_view [--proxy http://host:port] [--data-dir DIR] URL
//
// The view has the size of the browser's page view, since tile memory grows with the area. Each
// finished load prints "load-finished <ms since main> <ms since its request> <uri>". Lines on stdin
// are further addresses to load in the warm view; "quit" ends the program. With ZEPH_TIMING set
// it prints the same start marks as the browser ("timing <name> <ms>", monotonic clock).

#include "toolkit/start_marks.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int view_width = 1249;
constexpr int view_height = 531;

struct BareView {
    WebKitWebView* view = nullptr;
    gint64 started_us = 0;
    gint64 requested_us = 0;
};

using zeph::start_marks::mark;
using zeph::start_marks::note;

// The browser's main-loop lateness tick, the same here.
gboolean on_tick(gpointer)
{
    zeph::start_marks::tick();
    return G_SOURCE_CONTINUE;
}

bool ticking = false;

gboolean on_mapped(GtkWidget*, GdkEvent*, gpointer)
{
    mark("window mapped");
    // The tick only reports; without timing it would wake the loop for nothing.
    if (zeph::start_marks::enabled() && !ticking) {
        ticking = true;
        zeph::start_marks::tick();
        g_timeout_add(zeph::start_marks::tick_ms, on_tick, nullptr);
    }
    return FALSE;
}

gboolean on_draw(GtkWidget* view, cairo_t*, gpointer)
{
    mark("first paint");
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_draw), nullptr);
    return FALSE;
}

double ms_since(gint64 from_us) { return static_cast<double>(g_get_monotonic_time() - from_us) / 1000.0; }

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    static bool committed = false;
    if (event == WEBKIT_LOAD_STARTED)
        note("each load started");
    if (event == WEBKIT_LOAD_COMMITTED && !committed) {
        committed = true;
        mark("load committed");
        g_signal_connect_after(view, "draw", G_CALLBACK(on_draw), nullptr);
    }
    if (event != WEBKIT_LOAD_FINISHED)
        return;
    mark("load finished");
    note("each load finished");
    auto* bare = static_cast<BareView*>(data);
    std::printf("load-finished %.1f %.1f %s\n", ms_since(bare->started_us), ms_since(bare->requested_us),
        webkit_web_view_get_uri(view));
    std::fflush(stdout);
}

void load(BareView& bare, const char* uri)
{
    bare.requested_us = g_get_monotonic_time();
    mark("start page requested");
    webkit_web_view_load_uri(bare.view, uri);
    mark("request returned");
}

gboolean on_stdin(GIOChannel* channel, GIOCondition condition, gpointer data)
{
    auto* bare = static_cast<BareView*>(data);
    gchar* line = nullptr;
    if ((condition & G_IO_IN)
        && g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) == G_IO_STATUS_NORMAL) {
        std::string uri = g_strstrip(line);
        g_free(line);
        if (uri == "quit") {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        }
        if (!uri.empty())
            load(*bare, uri.c_str());
        return G_SOURCE_CONTINUE;
    }
    // End of input leaves the view running; the bench ends it by signal or "quit".
    return G_SOURCE_REMOVE;
}

WebKitWebContext* make_context(const char* proxy, const char* data_dir)
{
    WebKitWebsiteDataManager* manager = data_dir ? webkit_website_data_manager_new("base-data-directory",
                                            data_dir, "base-cache-directory", data_dir, nullptr)
                                                 : webkit_website_data_manager_new_ephemeral();
    if (proxy) {
        WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy, nullptr);
        webkit_website_data_manager_set_network_proxy_settings(
            manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
        webkit_network_proxy_settings_free(settings);
    }
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    // The browser runs its pages sandboxed; so does its floor.
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    return context;
}

} // namespace

int main(int argc, char** argv)
{
    BareView bare;
    mark("main entered");
    bare.started_us = g_get_monotonic_time();
    gtk_init(&argc, &argv);
    mark("toolkit started");

    const char* proxy = nullptr;
    const char* data_dir = nullptr;
    const char* uri = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--proxy") && i + 1 < argc)
            proxy = argv[++i];
        else if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc)
            data_dir = argv[++i];
        else
            uri = argv[i];
    }
    if (!uri) {
        std::fprintf(stderr, "usage: bare_view [--proxy URL] [--data-dir DIR] URL\n");
        return 2;
    }

    WebKitWebContext* context = make_context(proxy, data_dir);
    bare.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    g_object_unref(context);
    mark("web context made");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "bare view");
    gtk_widget_set_size_request(GTK_WIDGET(bare.view), view_width, view_height);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(bare.view));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), nullptr);
    g_signal_connect(bare.view, "load-changed", G_CALLBACK(on_load_changed), &bare);

    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_stdin, &bare);
    g_io_channel_unref(input);

    gtk_widget_show_all(window);
    load(bare, uri);
    gtk_main();
    return 0;
}
