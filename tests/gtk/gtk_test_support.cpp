/*
 * Feeds synthetic input to live GTK widgets and answers HTTP requests, all on the default main
 * context of the test's own thread. Events are built by hand and passed straight to GTK's
 * dispatcher, so they take effect without the window system; whatever GTK defers happens once the
 * loop is spun. The two servers listen on a port the system picks and are called back from that
 * same loop, so a request is answered while a test spins, and their records need no locking.
 * Widget lookup walks the toplevels depth first by accessible id.
 */
#include "gtk_test_support.h"

#include "toolkit/gtk/gtk_backend.h"

#include <atk/atk.h>
#include <gtest/gtest.h>

#include <string_view>

namespace zeph::gtk::test {

std::string png_file(GdkPixbuf* pixbuf)
{
    // PNG data holds zero bytes, so the string is built from pointer and size, not as a C string.
    // The buffer and the caller's reference to the pixbuf are both released here, so the pixbuf
    // must not be used afterwards unless another reference is held.
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr);
    std::string bytes(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

bool spin_until(const std::function<bool()>& done, int timeout_ms)
{
    // The monotonic clock counts microseconds: a timeout of 20 ms sets the end 20000 ahead, and a
    // change of the wall clock cannot stretch it.
    const gint64 end = g_get_monotonic_time() + static_cast<gint64>(timeout_ms) * 1000;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (g_get_monotonic_time() > end)
            return false;
        // The iteration does not block, since a blocking one could sleep past the deadline with no
        // source ready. When nothing was dispatched, a sleep of 1 ms keeps the wait from taking a
        // whole processor.
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(1000);
    }
    return true;
}

void spin_for(int ms)
{
    // A condition that never holds leaves the deadline as the one way out, so the false result
    // means nothing here.
    spin_until([] { return false; }, ms);
}

void send_key(GtkWidget* widget, guint keyval, GdkModifierType state)
{
    // The widget serves to find its toplevel, which must be realized to have a window. GTK then
    // hands the key to whatever has the focus there, so a test focuses the box first.
    GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(widget));
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    guint16 keycode = 0;
    // Looks up a physical key that yields the keyval in the current keymap, for code that reads
    // the hardware code. The first match is taken, and the code stays 0 when the layout has none.
    if (gdk_keymap_get_entries_for_keyval(
            gdk_keymap_get_for_display(gdk_window_get_display(window)), keyval, &keys, &count)
        && count > 0)
        keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    for (GdkEventType type : { GDK_KEY_PRESS, GDK_KEY_RELEASE }) {
        GdkEvent* event = gdk_event_new(type);
        // The event owns a reference to its window, which gdk_event_free drops; without the extra
        // one here the widget would lose its own.
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.state = state;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        event->key.is_modifier = FALSE;
        // GTK asks an event for its device when it checks grabs, so a hand-made event needs the
        // seat's keyboard set.
        gdk_event_set_device(
            event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(window))));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

void send_click(GdkWindow* window, double x, double y, guint button, guint32 time)
{
    for (GdkEventType type : { GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE }) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.send_event = TRUE;
        event->button.time = time;
        event->button.button = button;
        event->button.x = x;
        event->button.y = y;
        gdk_event_set_device(
            event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window))));
        gtk_main_do_event(event);
        gdk_event_free(event);
        // Runs the loop after the press and again after the release, so work queued by one is
        // handled before the next event. Both carry the same time stamp.
        spin_for(20);
    }
}

void send_motion(GtkWidget* widget, double x, double y)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkEvent* event = gdk_event_new(GDK_MOTION_NOTIFY);
    event->motion.window = GDK_WINDOW(g_object_ref(window));
    event->motion.send_event = TRUE;
    event->motion.time = GDK_CURRENT_TIME;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // A widget without a window of its own is placed in its parent's.
    event->motion.x = x + (gtk_widget_get_has_window(widget) ? 0 : allocation.x);
    // For example, x = 5 on a windowless widget allocated at 10 becomes 15 in the parent's window;
    // a widget with its own window keeps 5.
    event->motion.y = y + (gtk_widget_get_has_window(widget) ? 0 : allocation.y);
    gdk_event_set_device(
        event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

std::string accessible_id(GtkWidget* widget)
{
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    const char* id = accessible ? atk_object_get_accessible_id(accessible) : nullptr;
    return id ? id : "";
}

namespace {

// Carries the wanted id down the recursion and the first match back up, through the single data
// pointer GTK callbacks get.
struct Search {
    std::string id;
    GtkWidget* found = nullptr;
};

void search_in(GtkWidget* widget, gpointer data)
{
    auto* search = static_cast<Search*>(data);
    // gtk_container_forall cannot be stopped early, so the remaining siblings are still visited
    // and return here, keeping the first match.
    if (search->found)
        return;
    if (accessible_id(widget) == search->id) {
        search->found = widget;
        return;
    }
    // Unlike gtk_container_foreach, forall also visits internal children, the parts a container
    // makes for itself.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), search_in, data);
}

} // namespace

GtkWidget* find_by_id(const std::string& id)
{
    Search search { id };
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* l = toplevels; l && !search.found; l = l->next)
        search_in(GTK_WIDGET(l->data), &search);
    // Frees the list alone: the widgets in it are not owned, and neither is the one returned.
    g_list_free(toplevels);
    return search.found;
}

namespace {

// Listens on a free loopback port and returns it, or 0 after failing the test.
int listen_on_loopback(SoupServer* server, SoupServerListenOptions options, const char* what)
{
    GError* error = nullptr;
    // Port 0 lets the system choose a free one, so the real number has to be read back from the
    // server's addresses.
    if (!soup_server_listen_local(server, 0, options, &error)) {
        ADD_FAILURE() << what << ": " << error->message;
        g_error_free(error);
        return 0;
    }
    int port = 0;
    GSList* uris = soup_server_get_uris(server);
    if (uris)
        port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    return port;
}

} // namespace

LocalServer::LocalServer()
    : m_server(soup_server_new(nullptr, nullptr))
{
    // A null path registers the handler for every path. It keeps the raw `this`, so the object
    // must stay where it is while the server lives.
    soup_server_add_handler(m_server, nullptr, handle, this, nullptr);
    m_port = listen_on_loopback(m_server, SOUP_SERVER_LISTEN_IPV4_ONLY, "local server");
}

LocalServer::~LocalServer()
{
    // Stops listening and closes connections first, so that no request reaches the handler with a
    // destroyed object, even if something else still holds the server.
    soup_server_disconnect(m_server);
    g_object_unref(m_server);
}

std::string LocalServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LocalServer::hits(const std::string& path) const
{
    auto found = m_hits.find(path);
    return found == m_hits.end() ? 0 : found->second;
}

void LocalServer::handle(
    SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data)
{
    auto* self = static_cast<LocalServer*>(data);
    // Recorded before the page is looked up, so refused and unknown addresses count as hits too.
    // The path comes without its query: a page served at "/a" also answers "/a?x=1", while the
    // full address keeps the query.
    ++self->m_hits[path];
    gchar* full = g_uri_to_string(soup_server_message_get_uri(message));
    self->m_requests.push_back(full);
    g_free(full);
    SoupMessageBody* body = soup_server_message_get_request_body(message);
    GBytes* bytes = body ? soup_message_body_flatten(body) : nullptr;
    gsize size = 0;
    // An empty body may give a null pointer, which std::string must not be given; size is then 0.
    const char* bytes_data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    self->m_received.push_back(
        { soup_server_message_get_method(message), path, std::string(bytes_data ? bytes_data : "", size) });
    if (bytes)
        g_bytes_unref(bytes);
    // As a proxy it tunnels nowhere: an https address through it fails as behind a strict proxy.
    if (std::string_view(soup_server_message_get_method(message)) == "CONNECT") {
        soup_server_message_set_status(message, 403, nullptr);
        return;
    }
    auto found = self->m_pages.find(path);
    if (found == self->m_pages.end()) {
        soup_server_message_set_status(message, 404, nullptr);
        soup_server_message_set_response(message, "text/html", SOUP_MEMORY_COPY, "not here", 8);
        return;
    }
    const Page& page = found->second;
    soup_server_message_set_status(message, page.status, nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    for (const auto& [name, value] : page.headers)
        soup_message_headers_replace(headers, name.c_str(), value.c_str());
    // The content type is set after the page's own headers, so it replaces a Content-Type among
    // them. The body is copied, so serving another page at this path later leaves this response
    // alone.
    soup_server_message_set_response(
        message, page.content_type.c_str(), SOUP_MEMORY_COPY, page.body.data(), page.body.size());
}

HttpsServer::HttpsServer(GTlsCertificate* certificate, std::string body)
    : m_server(soup_server_new(nullptr, nullptr))
    , m_certificate(certificate ? G_TLS_CERTIFICATE(g_object_ref(certificate)) : nullptr)
    , m_body(std::move(body))
{
    EXPECT_TRUE(m_certificate) << "no certificate for the https server";
    // Set before listening, because an HTTPS listener needs the certificate to be there already.
    g_object_set(m_server, "tls-certificate", m_certificate, nullptr);
    soup_server_add_handler(m_server, nullptr, handle, this, nullptr);
    m_port = listen_on_loopback(m_server,
        SoupServerListenOptions(SOUP_SERVER_LISTEN_IPV4_ONLY | SOUP_SERVER_LISTEN_HTTPS), "https server");
}

HttpsServer::~HttpsServer()
{
    soup_server_disconnect(m_server);
    g_object_unref(m_server);
    g_clear_object(&m_certificate);
}

std::string HttpsServer::url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/"; }

void HttpsServer::handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data)
{
    auto* self = static_cast<HttpsServer*>(data);
    ++self->hits;
    soup_server_message_set_status(message, 200, nullptr);
    soup_server_message_set_response(
        message, "text/html; charset=utf-8", SOUP_MEMORY_COPY, self->m_body.data(), self->m_body.size());
}

} // namespace zeph::gtk::test
