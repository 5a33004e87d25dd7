#pragma once

// Helpers for tests that run real widgets: spinning the main loop, finding widgets by their
// accessible ids, and a local web server.

#include <gtk/gtk.h>
#include <libsoup/soup.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zeph::gtk::test {

// The whole PNG file of `pixbuf`, which it takes over.
std::string png_file(GdkPixbuf* pixbuf);

// Runs the main loop until `done` holds or `timeout_ms` passes; returns `done()`.
bool spin_until(const std::function<bool()>& done, int timeout_ms = 10000);
// Runs the main loop for `ms` milliseconds.
void spin_for(int ms);

// Delivers a key press and release to the toplevel of `widget`, as the window system would
// to the focused window.
void send_key(GtkWidget* widget, guint keyval, GdkModifierType state = GdkModifierType(0));

// A press and release of mouse button `button` at (x, y) of `window`, at `time` (milliseconds;
// two clicks closer than the double-click time make a double click).
void send_click(GdkWindow* window, double x, double y, guint button, guint32 time);

// Moves the pointer over `widget` to (x, y) in its own coordinates.
void send_motion(GtkWidget* widget, double x, double y);

// The widget whose accessible id is `id`, in any toplevel window, or null.
GtkWidget* find_by_id(const std::string& id);
std::string accessible_id(GtkWidget*);

// An HTTP server on 127.0.0.1 serving pages by path, counting requests per path.
class LocalServer {
public:
    struct Page {
        std::string body;
        std::string content_type = "text/html; charset=utf-8";
        int status = 200;
        std::map<std::string, std::string> headers;
    };

    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    void serve(const std::string& path, Page page) { m_pages[path] = std::move(page); }
    // http://127.0.0.1:port + path
    std::string url(const std::string& path) const;
    int hits(const std::string& path) const;
    // The full address of each request as it came (a proxy sees absolute addresses).
    const std::vector<std::string>& requests() const { return m_requests; }
    struct Received {
        std::string method;
        std::string path;
        std::string body;
    };
    // Each request with its method and body, in the order they came.
    const std::vector<Received>& received() const { return m_received; }

private:
    static void handle(SoupServer*, SoupServerMessage*, const char* path, GHashTable*, gpointer);
    SoupServer* m_server;
    int m_port = 0;
    std::map<std::string, Page> m_pages;
    std::map<std::string, int> m_hits;
    std::vector<std::string> m_requests;
    std::vector<Received> m_received;
};

// An https server on 127.0.0.1 with `certificate` (its key included) that serves `body` at
// every path, counting the requests it answers.
class HttpsServer {
public:
    HttpsServer(GTlsCertificate* certificate, std::string body);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    int port() const { return m_port; }
    // https://127.0.0.1:port/
    std::string url() const;
    GTlsCertificate* certificate() const { return m_certificate; }
    int hits = 0;

private:
    static void handle(SoupServer*, SoupServerMessage*, const char* path, GHashTable*, gpointer);
    SoupServer* m_server;
    GTlsCertificate* m_certificate;
    std::string m_body;
    int m_port = 0;
};

} // namespace zeph::gtk::test
