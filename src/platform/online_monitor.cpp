#include "platform/online_monitor.h"

#include "platform/http_client.h"

#include <gio/gio.h>

#include <map>
#include <optional>

namespace zeph {

// How the answer is made:
// - Only a probe that answered proves a connection; before the first one has, the answer is
//   no. The system's own view is no witness: it reports full connectivity behind a dead proxy
//   and none on a machine that reaches the Internet through one.
// - The probe goes the way the program's own requests go (through the proxy setting too).
// - The monitor's network-changed signal and a result older than the maximum age start a new
//   probe in the background; the old result answers until the new one arrives. One probe at a
//   time.
// - A step that waits is answered when no probe is left running, or at its deadline.
struct OnlineMonitor::Impl {
    struct Waiter {
        std::function<void(bool)> done;
        guint timer = 0;
    };
    // What a waiter's timer knows. The timer lives exactly as long as its waiter's entry:
    // answer_waiters() and ~Impl() remove it with the entry, on_deadline() erases the entry.
    struct TimerTag {
        Impl* monitor;
        unsigned long long waiter;
    };

    HttpClient& http;
    std::string probe_url;
    gint64 max_age_us;
    GNetworkMonitor* monitor = nullptr;
    gulong changed_handler = 0;
    std::optional<bool> last;
    gint64 last_time = 0;
    bool probing = false;
    bool probe_again = false; // the network changed while a probe was running
    std::map<unsigned long long, Waiter> waiters;
    unsigned long long next_waiter = 0;
    // Dropped with the monitor, so that a probe answering later finds nobody home.
    std::shared_ptr<Impl*> self = std::make_shared<Impl*>(this);

    Impl(HttpClient& client, std::string url, gint64 age)
        : http(client)
        , probe_url(std::move(url))
        , max_age_us(age)
    {
    }

    ~Impl()
    {
        // The waiters' windows go with the program; nobody is left to tell.
        for (auto& [id, waiter] : waiters)
            g_source_remove(waiter.timer);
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
            return;
        }
        answer_waiters();
    }

    void answer_waiters()
    {
        auto answered = std::move(waiters);
        waiters.clear();
        for (auto& [id, waiter] : answered)
            g_source_remove(waiter.timer);
        bool online = *last;
        for (auto& [id, waiter] : answered)
            waiter.done(online);
    }

    void refresh_if_old()
    {
        if (last && !probing && g_get_monotonic_time() - last_time >= max_age_us)
            probe();
    }

    bool answer()
    {
        refresh_if_old();
        return last.value_or(false);
    }

    void wait(std::function<void(bool)> done, std::chrono::milliseconds deadline)
    {
        refresh_if_old();
        if (!probing || deadline.count() <= 0)
            return done(last.value_or(false));
        unsigned long long id = next_waiter++;
        auto* tag = new TimerTag { this, id };
        guint timer = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(deadline.count()),
            on_deadline, tag, [](gpointer data) { delete static_cast<TimerTag*>(data); });
        waiters.emplace(id, Waiter { std::move(done), timer });
    }

    static gboolean on_deadline(gpointer data)
    {
        auto* tag = static_cast<TimerTag*>(data);
        Impl& impl = *tag->monitor;
        auto found = impl.waiters.find(tag->waiter);
        auto done = std::move(found->second.done);
        impl.waiters.erase(found);
        done(impl.last.value_or(false));
        return G_SOURCE_REMOVE;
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

void OnlineMonitor::when_known(std::function<void(bool online)> done, std::chrono::milliseconds deadline)
{
    m_impl->wait(std::move(done), deadline);
}

} // namespace zeph
