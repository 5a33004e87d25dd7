#include "platform/soup_http_client.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <set>

namespace zeph {

namespace {

struct Request {
    std::function<void(HttpResponse)> done;
    GCancellable* cancellable = g_cancellable_new();
    SoupMessage* message = nullptr;
    guint deadline = 0;
    bool abandoned = false; // the client is gone: nobody is left to tell
    std::set<Request*>* pending = nullptr;

    ~Request()
    {
        if (deadline)
            g_source_remove(deadline);
        g_clear_object(&message);
        g_object_unref(cancellable);
    }

    void finish(HttpResponse response)
    {
        if (pending)
            pending->erase(this);
        auto done_now = std::move(done);
        bool tell = !abandoned;
        delete this;
        if (tell)
            done_now(std::move(response));
    }
};

void on_body(GObject* source, GAsyncResult* result, gpointer data)
{
    auto* request = static_cast<Request*>(data);
    GError* error = nullptr;
    GBytes* bytes = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
    HttpResponse response;
    if (bytes) {
        response.ok = true;
        response.status = static_cast<int>(soup_message_get_status(request->message));
        gsize size = 0;
        auto* body = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        if (body)
            response.body.assign(body, size);
        g_bytes_unref(bytes);
    }
    g_clear_error(&error);
    request->finish(std::move(response));
}

gboolean on_deadline(gpointer data)
{
    auto* request = static_cast<Request*>(data);
    request->deadline = 0;
    g_cancellable_cancel(request->cancellable);
    return G_SOURCE_REMOVE;
}

// An address that does not parse fails too, but later, as every other failure does.
gboolean on_unusable_address(gpointer data)
{
    static_cast<Request*>(data)->finish({});
    return G_SOURCE_REMOVE;
}

} // namespace

struct SoupHttpClient::Impl {
    SoupSession* session = nullptr;
    // The session's own time-out bounds each socket operation only; a server that trickles its
    // answer would hold a request for ever without a deadline for the whole.
    guint deadline_seconds = 15;
    std::set<Request*> pending;
};

SoupHttpClient::SoupHttpClient(const std::string& proxy, std::chrono::seconds deadline)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->deadline_seconds = static_cast<guint>(std::max<std::chrono::seconds::rep>(1, deadline.count()));
    m_impl->session = soup_session_new_with_options(
        "timeout", m_impl->deadline_seconds, "user-agent", "ZephBrowser/7.0 ", nullptr);
    // Without a proxy setting the session keeps the system's resolver (GNOME settings or the
    // environment); with one, every request goes through it, local addresses included.
    if (!proxy.empty()) {
        GProxyResolver* resolver = g_simple_proxy_resolver_new(proxy.c_str(), nullptr);
        soup_session_set_proxy_resolver(m_impl->session, resolver);
        g_object_unref(resolver);
    }
}

SoupHttpClient::~SoupHttpClient()
{
    // Requests still running end without their callbacks: whoever asked may be gone as well.
    for (Request* request : m_impl->pending) {
        request->abandoned = true;
        request->pending = nullptr;
        g_cancellable_cancel(request->cancellable);
    }
    soup_session_abort(m_impl->session);
    g_object_unref(m_impl->session);
}

void SoupHttpClient::get(const std::string& url, std::function<void(HttpResponse)> done)
{
    auto* request = new Request;
    request->done = std::move(done);
    request->pending = &m_impl->pending;
    m_impl->pending.insert(request);

    request->message = soup_message_new(SOUP_METHOD_GET, url.c_str());
    if (!request->message) {
        g_idle_add(on_unusable_address, request);
        return;
    }
    request->deadline = g_timeout_add_seconds(m_impl->deadline_seconds, on_deadline, request);
    soup_session_send_and_read_async(
        m_impl->session, request->message, G_PRIORITY_DEFAULT, request->cancellable, on_body, request);
}

} // namespace zeph
