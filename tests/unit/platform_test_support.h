#pragma once

// Helpers for the platform tests: a bounded main loop and local servers on 127.0.0.1.

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zeph::test {

// Runs the default main context until `done` holds or the time is up; never hangs a test.
inline bool spin_until(const std::function<bool()>& done, int timeout_ms = 10000)
{
    const gint64 deadline = g_get_monotonic_time() + gint64(timeout_ms) * 1000;
    // Wakes the loop now and then, so that the deadline is seen while nothing else happens.
    guint tick = g_timeout_add(
        20, [](gpointer) { return gboolean(G_SOURCE_CONTINUE); }, nullptr);
    while (!done() && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    return done();
}

// Lets pending events run for a while, for checks that something does NOT happen.
inline void spin_for(int ms)
{
    spin_until([] { return false; }, ms);
}

// A port on 127.0.0.1 where nothing listens.
inline int dead_port()
{
    GSocket* socket
        = g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr);
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* any_port = g_inet_socket_address_new(loopback, 0);
    g_socket_bind(socket, any_port, FALSE, nullptr);
    GSocketAddress* bound = g_socket_get_local_address(socket, nullptr);
    int port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
    g_object_unref(bound);
    g_object_unref(any_port);
    g_object_unref(loopback);
    g_socket_close(socket, nullptr);
    g_object_unref(socket);
    return port;
}

// A SoupServer on 127.0.0.1 answering paths from a table; anything else is 404 "not here".
// Each request's full address (as sent: absolute when it came through as a proxy) is recorded.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool hold = false; // never answer: the request stays open
    };

    LocalHttpServer()
    {
        m_server = soup_server_new(nullptr, nullptr);
        soup_server_add_handler(m_server, nullptr, handle, this, nullptr);
        GError* error = nullptr;
        soup_server_listen_local(m_server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error);
        g_clear_error(&error);
        GSList* uris = soup_server_get_uris(m_server);
        if (uris)
            m_port = g_uri_get_port(static_cast<GUri*>(uris->data));
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    }
    ~LocalHttpServer()
    {
        soup_server_disconnect(m_server);
        g_object_unref(m_server);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    void answer(const std::string& path, Answer answer) { m_answers[path] = std::move(answer); }
    // Answers every path, whatever the table says.
    void answer_all(Answer answer) { m_all = std::move(answer), m_answer_all = true; }

    std::vector<std::string> seen;

private:
    static void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data)
    {
        auto* self = static_cast<LocalHttpServer*>(data);
        gchar* full = g_uri_to_string(soup_server_message_get_uri(message));
        self->seen.push_back(full);
        g_free(full);
        Answer answer { 404, "not here" };
        if (self->m_answer_all)
            answer = self->m_all;
        else if (auto found = self->m_answers.find(path); found != self->m_answers.end())
            answer = found->second;
        if (answer.hold) {
            soup_server_message_pause(message);
            return;
        }
        soup_server_message_set_status(message, answer.status, nullptr);
        soup_server_message_set_response(
            message, "text/plain", SOUP_MEMORY_COPY, answer.body.data(), answer.body.size());
    }

    SoupServer* m_server = nullptr;
    int m_port = 0;
    std::map<std::string, Answer> m_answers;
    Answer m_all;
    bool m_answer_all = false;
};

} // namespace zeph::test
