#include "platform/online_monitor.h"

#include "platform/http_client.h"

#include <gio/gio.h>

#include <optional>

namespace zeph {

// How the answer is made:
// - Before the first probe has answered, the system's own view decides: full connectivity is
//   online, anything less is not. The first question usually comes before the loop has run once.
// - After that the last probe result alone is the answer. The probe went the way the program's
//   own requests go (through the proxy setting too), so it is the better witness; a machine
//   whose monitor sees no default route but reaches its proxy is still online.
// - The monitor's network-changed signal and a result older than the maximum age start a new
//   probe in the background; the old result answers until the new one arrives. One probe at a
//   time.
struct OnlineMonitor::Impl {
    HttpClient& http;
    std::string probe_url;
    gint64 max_age_us;
    GNetworkMonitor* monitor = nullptr;
    gulong changed_handler = 0;
    std::optional<bool> last;
    gint64 last_time = 0;
    bool probing = false;
    bool probe_again = false; // the network changed while a probe was running
    // Dropped with the monitor, so that a probe answering later finds nobody home.
    std::shared_ptr<Impl*> self = std::make_shared<Impl*>(this);

    Impl(HttpClient& client, std::string url, gint64 age)
        : http(client)
        , probe_url(std::move(url))
        , max_age_us(age)
    {
    }

    void probe()
    {
        if (probing) {
            probe_again = true;
            return;
        }
        probing = true;
        std::weak_ptr<Impl*> weak = self;
        http.get(probe_url, [weak](HttpResponse response) {
            auto alive = weak.lock();
            if (alive)
                (*alive)->probed(response);
        });
    }

    void probed(const HttpResponse& response)
    {
        probing = false;
        // Redirects are followed already; an error status (a proxy's 502, say) is no Internet.
        last = response.ok && response.status >= 200 && response.status < 400;
        last_time = g_get_monotonic_time();
        if (probe_again) {
            probe_again = false;
            probe();
        }
    }

    bool answer()
    {
        if (last && !probing && g_get_monotonic_time() - last_time >= max_age_us)
            probe();
        if (last)
            return *last;
        return g_network_monitor_get_connectivity(monitor) == G_NETWORK_CONNECTIVITY_FULL;
    }

    static void on_network_changed(GNetworkMonitor*, gboolean, gpointer data)
    {
        static_cast<Impl*>(data)->probe();
    }
};

OnlineMonitor::OnlineMonitor(HttpClient& http, std::string probe_url, std::chrono::seconds max_age)
    : m_impl(std::make_unique<Impl>(
        http, std::move(probe_url), std::chrono::duration_cast<std::chrono::microseconds>(max_age).count()))
{
    m_impl->monitor = G_NETWORK_MONITOR(g_object_ref(g_network_monitor_get_default()));
    m_impl->changed_handler = g_signal_connect(
        m_impl->monitor, "network-changed", G_CALLBACK(Impl::on_network_changed), m_impl.get());
    m_impl->probe();
}

OnlineMonitor::~OnlineMonitor()
{
    g_signal_handler_disconnect(m_impl->monitor, m_impl->changed_handler);
    g_object_unref(m_impl->monitor);
}

bool OnlineMonitor::is_online() { return m_impl->answer(); }

} // namespace zeph
