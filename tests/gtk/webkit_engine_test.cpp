// The WebKit engine on real pages from a local server: the view's events, in the order that
// webkit_engine.h documents, and the engine's own features.

#include "gtk_test_support.h"
#include "platform/codec.h"
#include "platform/resources.h"
#include "support/temp_dir.h"
#include "web_page_support.h"

#include "toolkit/desktop.h"
#include "toolkit/gtk/background_downloads.h"
#include "toolkit/gtk/crash_page.h"
#include "toolkit/gtk/page_charset.h"
#include "toolkit/gtk/web_context.h"
#include "toolkit/gtk/web_dialogs.h"
#include "toolkit/gtk/webkit_view.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtkunixprint.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zeph::gtk {
namespace {

using test::spin_for;
using test::spin_until;

using test::html_page;
using test::page;
using test::run_script;

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nothing listens on a port that a server has just let go.
std::string address_nobody_listens_on(const std::string& path)
{
    test::LocalServer gone;
    return gone.url(path);
}

class WebKitEngineTest : public ::testing::Test {
protected:
    WebKitEngineTest()
    {
        saved_dialogs = web_dialogs();
        server.serve("/first",
            page(html_page("第一页", "<p>你好，世界</p><a id=\"next\" href=\"/second\">下一页</a>")));
        server.serve("/second", page(html_page("第二页", "<p>second</p>")));
        server.serve("/untitled", page("<html><body>no title</body></html>"));
    }
    ~WebKitEngineTest() override
    {
        desktop.reset();
        backend.reset();
        web_dialogs() = saved_dialogs;
    }

    // Loads a window holding one view whose events are written to `events`.
    HtmlView& load_view(WebOptions options = {})
    {
        backend = std::make_unique<GtkBackend>(options);
        desktop = std::make_unique<Desktop>(*backend, nullptr);
        return test::load_view_window(*desktop, Frame::Resizable, [this](HtmlView& shown) { bind(shown); });
    }

    void bind(HtmlView& view)
    {
        view.on_about_to_navigate = [this, &view] {
            events.push_back("about to navigate " + view.address());
            return cancel_path.empty() || view.address().find(cancel_path) == std::string::npos ? Answer::None
                                                                                                : Answer::No;
        };
        view.on_download_started = [this] { events.push_back("download started"); };
        view.on_navigation_finished
            = [this, &view] { events.push_back("navigation finished " + view.address()); };
        view.on_download_progress = [this](int percent) {
            last_percent = percent;
            if (events.empty() || events.back() != "progress")
                events.push_back("progress");
        };
        view.on_title_changed = [this, &view] { events.push_back("title " + view.title()); };
        view.on_download_finished = [this] { events.push_back("download finished"); };
        view.on_document_ready = [this, &view] {
            events.push_back("document ready " + view.address());
            ++documents_ready;
        };
        view.on_command_state_changed
            = [this](int command, int enabled) { command_state[command] = enabled; };
        view.on_status_text_changed = [this, &view] { events.push_back("status " + view.status_text()); };
        view.on_new_window = [this, &view] {
            events.push_back("new window " + view.new_window_target());
            return Answer::None;
        };
    }

    WebKitView& engine(HtmlView& view) { return *dynamic_cast<WebKitView*>(view.engine()); }

    bool wait_ready(int count, int timeout_ms = 15000)
    {
        return spin_until([&] { return documents_ready >= count; }, timeout_ms);
    }

    std::vector<std::string> events_from(const std::string& first) const
    {
        auto start = std::find(events.begin(), events.end(), first);
        return { start, events.end() };
    }

    test::LocalServer server;
    // Before the views, so it is removed only after they are gone.
    zeph::test::TempDir folder;
    std::unique_ptr<GtkBackend> backend;
    std::unique_ptr<Desktop> desktop;
    WebDialogs saved_dialogs;
    std::vector<std::string> events;
    std::map<int, int> command_state;
    std::string cancel_path;
    int last_percent = -1;
    int documents_ready = 0;
};

// The events of a load without the progress reports, which come as often as WebKit likes.
std::vector<std::string> without_progress(const std::vector<std::string>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (e != "progress")
            out.push_back(e);
    }
    return out;
}

TEST_F(WebKitEngineTest, EventsArriveInTheDocumentedOrder)
{
    HtmlView& view = load_view();
    const std::string first = server.url("/first");
    view.set_address(first);
    ASSERT_TRUE(wait_ready(1));
    EXPECT_EQ(without_progress(events),
        (std::vector<std::string> {
            "about to navigate " + first,
            "download started",
            "navigation finished " + first,
            "title 第一页",
            "download finished",
            "document ready " + first,
        }));
    auto progress = std::find(events.begin(), events.end(), "progress");
    auto finished = std::find(events.begin(), events.end(), "download finished");
    EXPECT_TRUE(progress < finished) << "progress comes before the end of the download";
    EXPECT_EQ(last_percent, 100);
    EXPECT_EQ(view.title(), "第一页");
    EXPECT_EQ(view.address(), first);

    view.set_address(server.url("/second"));
    ASSERT_TRUE(wait_ready(2));
    EXPECT_EQ(command_state[1], 1) << "back is possible after the second page";
    EXPECT_EQ(command_state[0], 0);
}

// A tiny picture for the image document.
std::string png_bytes()
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 4, 4);
    gdk_pixbuf_fill(pixbuf, 0x3070c0ff);
    return test::png_file(pixbuf);
}

TEST_F(WebKitEngineTest, EveryDocumentRaisesItsTitleBeforeItIsReady)
{
    struct Case {
        const char* name;
        const char* path;
        std::string content_type;
        std::string body;
        std::string title; // empty: the document has none, and goes by its address
    };
    const Case cases[] = {
        { "titled page", "/titled", "text/html; charset=utf-8", html_page("有标题", "<p>x</p>"), "有标题" },
        { "page without a title", "/bare", "text/html", "<html><body>no title</body></html>", "" },
        { "text file", "/notes.txt", "text/plain; charset=utf-8", "纯文本", "" },
        { "image", "/picture.png", "image/png", png_bytes(), "" },
    };
    HtmlView& view = load_view();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LocalServer::Page served = page(c.body);
        served.content_type = c.content_type;
        server.serve(c.path, served);
        // Each document follows a titled one, whose title must not linger.
        view.set_address(server.url("/first"));
        ASSERT_TRUE(wait_ready(documents_ready + 1));
        spin_for(100);
        events.clear();
        const std::string address = server.url(c.path);
        const std::string title = c.title.empty() ? address : c.title;
        view.set_address(address);
        ASSERT_TRUE(wait_ready(documents_ready + 1));
        EXPECT_EQ(without_progress(events),
            (std::vector<std::string> {
                "about to navigate " + address,
                "download started",
                "navigation finished " + address,
                "title " + title,
                "download finished",
                "document ready " + address,
            }));
        EXPECT_EQ(view.title(), title);
    }
}

TEST_F(WebKitEngineTest, TitleThatComesAfterTheDocumentIsReadyMakesItReadyAgain)
{
    server.serve("/late",
        page("<html><body><script>setTimeout(() => document.title = '后来的标题', "
             "300)</script></body></html>"));
    HtmlView& view = load_view();
    const std::string late = server.url("/late");
    view.set_address(late);
    ASSERT_TRUE(wait_ready(2));
    EXPECT_EQ(without_progress(events),
        (std::vector<std::string> {
            "about to navigate " + late,
            "download started",
            "navigation finished " + late,
            "title " + late,
            "download finished",
            "document ready " + late,
            "title 后来的标题",
            "document ready " + late,
        }))
        << "handlers that read the title when the document is ready see the page's own";
    // Later changes are title changes only.
    run_script(engine(view).web_view(), "document.title = '又改了'; 'set'");
    ASSERT_TRUE(spin_until([&] { return events.back() == "title 又改了"; }));
    spin_for(200);
    EXPECT_EQ(documents_ready, 2);
}

TEST_F(WebKitEngineTest, RedirectsAskOnceAndFinishAtTheTarget)
{
    test::LocalServer::Page moved;
    moved.status = 302;
    moved.headers["Location"] = server.url("/second");
    server.serve("/moved", moved);
    HtmlView& view = load_view();
    view.set_address(server.url("/moved"));
    ASSERT_TRUE(wait_ready(1));
    EXPECT_EQ(without_progress(events),
        (std::vector<std::string> {
            "about to navigate " + server.url("/moved"),
            "download started",
            "navigation finished " + server.url("/second"),
            "title 第二页",
            "download finished",
            "document ready " + server.url("/second"),
        }));
}

// A certificate for 127.0.0.1 that no authority vouches for.
constexpr const char* untrusted_certificate = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUbxhCd5DF0DYUNK+TyAQYena3Dn8wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIzMTEyMDczN1oYDzIxMjYxMjA3
MTIwNzM3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAR0tMHVVuTuyYeuYHaQmQ4XmbNoKiyXXbfSc8ioSXgoL5TyR7Aex+sM
MJR4OqZciT8IwGFzdilnnG5RDbkfwFKCo2QwYjAdBgNVHQ4EFgQUZU2Neaix68BX
esi8ol8rof89/l0wHwYDVR0jBBgwFoAUZU2Neaix68BXesi8ol8rof89/l0wDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IDc5ykuutlG7oKNz0Ix4wXIP3OR/J0am+UXAEyvc/r/EAiEAm4LrSq1OZbPV2hZz
8KKjg2mhQ3HhALP5finVFEz7+58=
-----END CERTIFICATE-----
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgMkE3j9gA+Lqj+Pt8
OB/vdLaOutDvjTt+6hnaAGJsRrKhRANCAAR0tMHVVuTuyYeuYHaQmQ4XmbNoKiyX
XbfSc8ioSXgoL5TyR7Aex+sMMJR4OqZciT8IwGFzdilnnG5RDbkfwFKC
-----END PRIVATE KEY-----
)";

// An https server on 127.0.0.1 with the untrusted certificate; one page, counted.
class UntrustedServer : public test::HttpsServer {
public:
    UntrustedServer()
        : test::HttpsServer(parsed(), html_page("安全页", "<p>behind the certificate</p>"))
    {
    }

private:
    static GTlsCertificate* parsed()
    {
        // Kept for the run: each server takes its own reference.
        static GTlsCertificate* certificate
            = g_tls_certificate_new_from_pem(untrusted_certificate, -1, nullptr);
        return certificate;
    }
};

// A proxy that refuses every tunnel, as a filtering proxy refuses https sites; plain pages it
// serves itself.
class TunnelRefusingProxy {
public:
    TunnelRefusingProxy()
        // A thread per connection: the engine opens connections before it has anything to send.
        : m_service(g_threaded_socket_service_new(8))
    {
        m_port = g_socket_listener_add_any_inet_port(G_SOCKET_LISTENER(m_service), nullptr, nullptr);
        g_signal_connect(m_service, "run", G_CALLBACK(refuse), nullptr);
    }
    ~TunnelRefusingProxy()
    {
        g_socket_service_stop(m_service);
        g_socket_listener_close(G_SOCKET_LISTENER(m_service));
        g_object_unref(m_service);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    static gboolean refuse(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer)
    {
        char request[4096];
        gssize size = g_input_stream_read(
            g_io_stream_get_input_stream(G_IO_STREAM(connection)), request, sizeof request, nullptr, nullptr);
        const std::string page = html_page("代理页", "<p>plain</p>");
        const std::string answer = std::string(request, std::max<gssize>(size, 0)).rfind("CONNECT", 0) == 0
            ? "HTTP/1.1 403 Tunnels refused\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
            : "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                + std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
        g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)), answer.data(),
            answer.size(), nullptr, nullptr, nullptr);
        g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
        return TRUE;
    }
    GSocketService* m_service;
    guint16 m_port = 0;
};

TEST_F(WebKitEngineTest, FailedLoadsShowAPageSayingWhatHappened)
{
    const std::string refused = address_nobody_listens_on("/");
    UntrustedServer untrusted;
    TunnelRefusingProxy proxy;
    struct Case {
        const char* name;
        std::string address;
        WebOptions options;
        std::string title;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        { "refused connection", refused, {}, "无法访问此网站", { "127.0.0.1", "拒绝了连接" } },
        { "port of another service", "http://127.0.0.1:25/", {}, "此端口禁止访问", { "端口 25" } },
        { "certificate nobody vouches for", untrusted.url(), {}, "您的连接不是私密连接",
            { "127.0.0.1", "安全证书", "不受信任" } },
        { "https refused by the proxy", "https://zeph.test/", { proxy.url(), "" }, "代理服务器拒绝了连接",
            { "zeph.test", "403" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.reset();
        HtmlView& view = load_view(c.options);
        documents_ready = 0;
        // The page before must not stay on show.
        view.set_address(server.url("/first"));
        ASSERT_TRUE(wait_ready(1));
        spin_for(100);
        events.clear();
        view.set_address(c.address);
        ASSERT_TRUE(wait_ready(2));
        spin_for(300);
        EXPECT_EQ(without_progress(events),
            (std::vector<std::string> {
                "about to navigate " + c.address,
                "download started",
                "navigation finished " + c.address,
                "title " + c.title,
                "download finished",
                "document ready " + c.address,
            }))
            << "the error page is part of the load that failed, and keeps its address";
        EXPECT_EQ(view.address(), c.address);
        WebKitWebView* web = engine(view).web_view();
        EXPECT_EQ(run_script(web, "document.title"), c.title);
        std::string text = run_script(web, "document.body.innerText");
        for (const std::string& words : c.says)
            EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
        EXPECT_NE(text.find(c.address), std::string::npos) << text;
        EXPECT_EQ(run_script(web, "document.getElementById('reload').innerText"), "重新加载");
        EXPECT_EQ(run_script(web, "document.getElementById('reload').href"), c.address);
    }
    EXPECT_EQ(untrusted.hits, 0);
}

// An address whose first `drops` requests the engine reports cancelled, as WebKit now and then
// ends a load by itself on a busy machine; later ones get a page.
struct DroppingScheme {
    static void answer(WebKitURISchemeRequest* request, gpointer data)
    {
        auto* self = static_cast<DroppingScheme*>(data);
        if (self->asked++ < self->drops) {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "Operation was cancelled");
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
        const std::string html = html_page("到了", "<p>here</p>");
        GInputStream* stream
            = g_memory_input_stream_new_from_data(g_strdup(html.c_str()), html.size(), g_free);
        webkit_uri_scheme_request_finish(request, stream, html.size(), "text/html");
        g_object_unref(stream);
    }
    int drops;
    int asked = 0;
};

TEST_F(WebKitEngineTest, ALoadTheEngineDropsByItselfIsAskedForOnceMore)
{
    struct Case {
        int drops;
        int asked;
        std::string title;
    };
    for (const Case& c : { Case { 0, 1, "到了" }, Case { 1, 2, "到了" }, Case { 5, 2, "无法打开此网页" } }) {
        SCOPED_TRACE(c.drops);
        DroppingScheme scheme { c.drops };
        desktop.reset();
        zeph::test::TempDir data;
        HtmlView& view = load_view({ "", data.path() });
        webkit_web_context_register_uri_scheme(webkit_web_view_get_context(engine(view).web_view()),
            "zeph-drop", DroppingScheme::answer, &scheme, nullptr);
        documents_ready = 0;
        events.clear();
        const std::string address = "zeph-drop://site/";
        view.set_address(address);
        ASSERT_TRUE(wait_ready(1));
        spin_for(300);
        EXPECT_EQ(scheme.asked, c.asked) << "asked again once, and only once";
        const auto count
            = [&](const std::string& event) { return std::count(events.begin(), events.end(), event); };
        EXPECT_EQ(count("about to navigate " + address), 1) << "the handler was asked once";
        EXPECT_EQ(count("download started"), 1) << "one load";
        EXPECT_EQ(documents_ready, 1);
        EXPECT_EQ(view.title(), c.title) << "never the engine's own page";
        desktop.reset();
        backend.reset();
    }
}

TEST_F(WebKitEngineTest, CertificateErrorGoesOnOnlyWhenTheUserAsks)
{
    UntrustedServer untrusted;
    // A context of its own: what the user allows here lasts for the context's life.
    HtmlView& view = load_view({ "", folder.path() });
    view.set_address(untrusted.url());
    ASSERT_TRUE(wait_ready(1));
    WebKitWebView* web = engine(view).web_view();
    ASSERT_EQ(view.title(), "您的连接不是私密连接");
    EXPECT_EQ(run_script(web, "String(document.getElementById('continue').checkVisibility())"), "false")
        << "no way on until the user opens the details";

    // Only the page's own link lets the certificate through.
    run_script(web, "location.href = 'zeph-continue:made-up'; 'sent'");
    spin_for(500);
    EXPECT_EQ(untrusted.hits, 0);
    EXPECT_EQ(documents_ready, 1);

    run_script(web,
        "document.getElementById('advanced').open = true;"
        "document.getElementById('continue').click(); 'clicked'");
    ASSERT_TRUE(wait_ready(2));
    EXPECT_EQ(view.title(), "安全页");
    EXPECT_EQ(view.address(), untrusted.url());
    EXPECT_EQ(untrusted.hits, 1);
}

TEST_F(WebKitEngineTest, NoCancelsTheNavigation)
{
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    events.clear();
    cancel_path = "/second";
    view.set_address(server.url("/second"));
    spin_for(1000);
    EXPECT_EQ(events, (std::vector<std::string> { "about to navigate " + server.url("/second") }));
    EXPECT_EQ(server.hits("/second"), 0);
    EXPECT_EQ(view.address(), server.url("/first"));
}

TEST_F(WebKitEngineTest, NewWindowOpensInTheSameView)
{
    server.serve(
        "/opener", page(html_page("打开", "<a id=\"blank\" target=\"_blank\" href=\"/second\">新窗口</a>")));
    // Scripts may open windows here, so that the test can click without a user.
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), TRUE);
    HtmlView& view = load_view();
    view.set_address(server.url("/opener"));
    ASSERT_TRUE(wait_ready(1));
    events.clear();
    run_script(engine(view).web_view(), "document.getElementById('blank').click(); 'clicked'");
    ASSERT_TRUE(wait_ready(2));
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), FALSE);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "new window " + server.url("/second"))
        << "the target address comes with the event, not from the status text";
    EXPECT_EQ(view.address(), server.url("/second"));
    EXPECT_EQ(events.back(), "document ready " + server.url("/second"));
    int windows = 0;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* l = toplevels; l; l = l->next)
        windows += gtk_widget_get_visible(GTK_WIDGET(l->data)) ? 1 : 0;
    g_list_free(toplevels);
    EXPECT_EQ(windows, 1) << "no window of the engine's own";
}

TEST_F(WebKitEngineTest, NewWindowWithoutAddressFallsBackToTheStatusText)
{
    server.serve("/script",
        page(html_page("脚本",
            "<a id=\"l\" href=\"/second\" style=\"display:block;width:300px;"
            "height:80px\">下一页</a>")));
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), TRUE);
    HtmlView& view = load_view();
    view.set_address(server.url("/script"));
    ASSERT_TRUE(wait_ready(1));
    // The pointer rests on the link, so the status text holds its address.
    ASSERT_TRUE(spin_until([&] {
        test::send_motion(GTK_WIDGET(engine(view).web_view()), 60, 30);
        spin_for(50);
        return view.status_text() == server.url("/second");
    }));
    events.clear();
    run_script(engine(view).web_view(), "window.open(); 'opened'");
    ASSERT_TRUE(wait_ready(2));
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), FALSE);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "new window ") << "a script's window has no address";
    EXPECT_EQ(view.address(), server.url("/second"));
}

TEST_F(WebKitEngineTest, DeadWebProcessShowsAPageAndNeverReloads)
{
    HtmlView& view = load_view();
    const std::string first = server.url("/first");
    view.set_address(first);
    ASSERT_TRUE(wait_ready(1));
    ASSERT_EQ(server.hits("/first"), 1);
    webkit_web_view_terminate_web_process(engine(view).web_view());
    ASSERT_TRUE(wait_ready(2));
    EXPECT_EQ(view.title(), crashed_page_title);
    EXPECT_EQ(view.address(), first) << "the address stays the page's, for the reload link";
    EXPECT_EQ(run_script(engine(view).web_view(), "document.getElementById('reload').href"), first);
    EXPECT_NE(
        run_script(engine(view).web_view(), "document.body.innerText").find("停止运行"), std::string::npos);
    spin_for(2500);
    EXPECT_EQ(server.hits("/first"), 1) << "nothing reloads by itself";
    EXPECT_EQ(documents_ready, 2);

    run_script(engine(view).web_view(), "document.getElementById('reload').click(); 'clicked'");
    ASSERT_TRUE(wait_ready(3));
    EXPECT_EQ(server.hits("/first"), 2);
    EXPECT_EQ(view.title(), "第一页");
}

TEST_F(WebKitEngineTest, HungPageIsEndedOnTheWayElsewhere)
{
    const std::string hang = html_page("卡住", "<script>setTimeout(() => { for (;;) {} }, 100)</script>");
    server.serve("/hang", page(hang));
    HtmlView& view = load_view();
    WebKitView& web = engine(view);
    view.set_address(server.url("/hang"));
    ASSERT_TRUE(wait_ready(1));
    spin_for(300);

    // Asked to go elsewhere, the hung process never would: it is ended and the page loads.
    view.set_address(server.url("/second"));
    ASSERT_TRUE(wait_ready(2, 20000));
    EXPECT_EQ(view.title(), "第二页");
    EXPECT_EQ(view.address(), server.url("/second"));

    // A hung page the user only types at is marked; refresh ends it and loads it again.
    view.set_address(server.url("/hang"));
    ASSERT_TRUE(wait_ready(3));
    spin_for(300);
    ASSERT_TRUE(spin_until(
        [&] {
            gtk_widget_grab_focus(GTK_WIDGET(web.web_view()));
            test::send_key(GTK_WIDGET(web.web_view()), GDK_KEY_Down);
            spin_for(200);
            return web.busy_bar().get_visible();
        },
        20000))
        << "the view says that the page does not answer";
    EXPECT_FALSE(webkit_web_view_get_is_web_process_responsive(web.web_view()));
    server.serve("/hang", page(html_page("恢复", "<p>fine now</p>")));
    view.command(BrowserCommand::Refresh);
    ASSERT_TRUE(wait_ready(4, 20000));
    EXPECT_EQ(view.title(), "恢复");
    EXPECT_FALSE(web.busy_bar().get_visible());
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("title ") + crashed_page_title), 0)
        << "a process ended on the way elsewhere is no crash";
}

TEST_F(WebKitEngineTest, PageThatEatsMemoryIsStoppedAndTheViewLives)
{
    server.serve("/greedy", page(html_page("贪心", R"(<script>
const kept = [];
(function grow() {
    const block = new Uint8Array(16 << 20);
    block.fill(1);
    kept.push(block);
    setTimeout(grow, 40);
})();
</script>)")));
    WebOptions options;
    options.web_memory_limit_mb = 400;
    HtmlView& view = load_view(options);
    view.set_address(server.url("/greedy"));
    ASSERT_TRUE(wait_ready(1));
    ASSERT_TRUE(wait_ready(2, 30000)) << "the page is stopped";
    EXPECT_EQ(view.title(), memory_page_title);
    EXPECT_EQ(view.address(), server.url("/greedy"));
    std::string text = run_script(engine(view).web_view(), "document.body.innerText");
    EXPECT_NE(text.find("内存超过了限制"), std::string::npos) << text;

    // The window goes on: the next page loads in a fresh process.
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(3));
    EXPECT_EQ(view.title(), "第一页");
}

TEST_F(WebKitEngineTest, WebProcessThatCannotStartIsToldOnce)
{
    std::vector<std::string> told;
    web_dialogs().report_failure = [&](GtkWidget*, const std::string& text) { told.push_back(text); };
    HtmlView& view = load_view();
    WebKitWebView* web = engine(view).web_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    // The page saying that the process died cannot be shown either: its process dies as it starts.
    int kills = 0;
    view.on_download_started = [&] {
        if (kills++ < 3)
            webkit_web_view_terminate_web_process(web);
    };
    webkit_web_view_terminate_web_process(web);
    ASSERT_TRUE(spin_until([&] { return !told.empty(); }));
    spin_for(1000);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("无法启动显示网页的进程", 0), 0u) << told[0];
    EXPECT_LE(kills, 2) << "nothing loops trying";

    // A process that can start again shows pages again.
    view.on_download_started = nullptr;
    view.set_address(server.url("/second"));
    ASSERT_TRUE(spin_until([&] { return view.title() == "第二页"; }));
}

// The parent of process `pid` and its command name, from /proc.
std::pair<int, std::string> parent_and_name(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
        return { 0, "" };
    std::istringstream rest(line.substr(close + 2));
    char state;
    int parent = 0;
    rest >> state >> parent;
    return { parent, line.substr(open + 1, close - open - 1) };
}

struct WebProcess {
    int pid;
    bool in_bwrap;
};

// The web processes this test started.
std::vector<WebProcess> our_web_processes()
{
    std::vector<WebProcess> found;
    GDir* proc = g_dir_open("/proc", 0, nullptr);
    while (const char* entry = g_dir_read_name(proc)) {
        int pid = std::atoi(entry);
        if (pid <= 0 || parent_and_name(pid).second.rfind("WebKitWebProces", 0) != 0)
            continue;
        bool in_bwrap = false;
        for (int p = parent_and_name(pid).first; p > 1; p = parent_and_name(p).first) {
            in_bwrap = in_bwrap || parent_and_name(p).second == "bwrap";
            if (p == getpid()) {
                found.push_back({ pid, in_bwrap });
                break;
            }
        }
    }
    g_dir_close(proc);
    return found;
}

TEST_F(WebKitEngineTest, WebProcessRunsInTheSandbox)
{
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    EXPECT_TRUE(webkit_web_context_get_sandbox_enabled(shared_web_context({})));
    // Every web process of ours runs inside bubblewrap.
    const std::vector<WebProcess> processes = our_web_processes();
    EXPECT_GE(processes.size(), 1u);
    for (const WebProcess& process : processes)
        EXPECT_TRUE(process.in_bwrap) << process.pid;
}

// WebKit reports the title just after the load's end; a page process held up right then (a busy
// machine) must not get the page shown, even for a moment, by its address.
TEST_F(WebKitEngineTest, APageProcessHeldUpAtTheEndStillGivesItsTitle)
{
    server.serve("/titled", page(html_page("迟到的标题", "<p>late</p>")));
    HtmlView& view = load_view();
    WebKitWebView* web = engine(view).web_view();
    // The page process is found beforehand: held at once, it has not told the title yet.
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    struct Hold {
        std::vector<int> pids;
        bool held = false;
        bool done = false;
        ~Hold() { resume(); }
        void resume()
        {
            if (held)
                for (int pid : pids)
                    kill(pid, SIGCONT);
            held = false;
        }
    } hold;
    for (const WebProcess& process : our_web_processes())
        hold.pids.push_back(process.pid);
    ASSERT_FALSE(hold.pids.empty());
    // After the view's own handler: the load has just ended there.
    const gulong held = g_signal_connect(web, "load-changed",
        G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
            auto* hold = static_cast<Hold*>(data);
            if (event != WEBKIT_LOAD_FINISHED || hold->held || hold->done)
                return;
            for (int pid : hold->pids)
                kill(pid, SIGSTOP);
            hold->held = true;
            g_timeout_add(
                400,
                [](gpointer data) -> gboolean {
                    auto* hold = static_cast<Hold*>(data);
                    hold->resume();
                    hold->done = true;
                    return G_SOURCE_REMOVE;
                },
                hold);
        }),
        &hold);
    events.clear();
    documents_ready = 0;
    const std::string address = server.url("/titled");
    view.set_address(address);
    ASSERT_TRUE(
        spin_until([&] { return hold.done && documents_ready >= 1 && view.title() == "迟到的标题"; }));
    g_signal_handler_disconnect(web, held);
    std::vector<std::string> told;
    for (const auto& e : events) {
        if (e.rfind("title ", 0) == 0 || e.rfind("document ready ", 0) == 0)
            told.push_back(e);
    }
    EXPECT_EQ(told, (std::vector<std::string> { "title 迟到的标题", "document ready " + address }));
}

TEST_F(WebKitEngineTest, ProxySettingCarriesThePages)
{
    test::LocalServer proxy;
    proxy.serve("/page", page(html_page("经代理", "<p>proxied</p>")));
    HtmlView& view = load_view({ proxy.url(""), "" });
    view.set_address("http://zeph.test/page");
    ASSERT_TRUE(wait_ready(1));
    EXPECT_EQ(view.title(), "经代理");
    ASSERT_FALSE(proxy.requests().empty());
    EXPECT_EQ(proxy.requests().front(), "http://zeph.test/page");
}

TEST_F(WebKitEngineTest, DataDirectoryKeepsCookies)
{
    // A fresh program directory has no data folder yet.
    const std::string dir = folder.path() + "/WebData";
    test::LocalServer::Page cookie = page(html_page("饼干", ""));
    cookie.headers["Set-Cookie"] = "kept_cookie=1; Max-Age=3600";
    server.serve("/cookie", cookie);
    HtmlView& view = load_view({ "", dir });
    view.set_address(server.url("/cookie"));
    ASSERT_TRUE(wait_ready(1));
    EXPECT_TRUE(spin_until([&] {
        return read_file(dir + "/cookies.sqlite").find("kept_cookie") != std::string::npos;
    })) << "the cookie is in the database on disk";
}

TEST_F(WebKitEngineTest, SaveAsWritesTheWholePage)
{
    const std::string path = folder.path() + "/page.mht";
    std::string suggested;
    web_dialogs().choose_save_path = [&](GtkWidget*, const std::string&, const std::string& name) {
        suggested = name;
        return path;
    };
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    view.command(BrowserCommand::SaveAs);
    EXPECT_EQ(suggested, "第一页.mht");
    ASSERT_TRUE(spin_until([&] { return read_file(path).find("</html>") != std::string::npos; }));
    std::string saved = read_file(path);
    EXPECT_NE(saved.find("MIME-Version"), std::string::npos);
    EXPECT_NE(saved.find("multipart/related"), std::string::npos);
}

// Answers the first dialog of `type` that shows with `response`; records its title.
struct DialogAnswer {
    GType type;
    int response;
    std::string title;
    guint source = 0;

    void start() { source = g_timeout_add(100, look, this); }
    void stop()
    {
        if (source)
            g_source_remove(source);
    }

    static gboolean look(gpointer data)
    {
        auto* answer = static_cast<DialogAnswer*>(data);
        GList* toplevels = gtk_window_list_toplevels();
        GtkWidget* dialog = nullptr;
        for (GList* l = toplevels; l; l = l->next) {
            if (G_TYPE_CHECK_INSTANCE_TYPE(l->data, answer->type)
                && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
                dialog = GTK_WIDGET(l->data);
        }
        g_list_free(toplevels);
        if (!dialog)
            return G_SOURCE_CONTINUE;
        answer->title = gtk_window_get_title(GTK_WINDOW(dialog));
        answer->source = 0;
        gtk_dialog_response(GTK_DIALOG(dialog), answer->response);
        return G_SOURCE_REMOVE;
    }
};

TEST_F(WebKitEngineTest, SaveAsAndPrintOpenTheirDialogs)
{
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    // Both dialogs wait for the user; here the user cancels them.
    DialogAnswer save { GTK_TYPE_FILE_CHOOSER_DIALOG, GTK_RESPONSE_CANCEL, "", 0 };
    save.start();
    view.command(BrowserCommand::SaveAs);
    save.stop();
    EXPECT_EQ(save.title, "网页另存为");

    DialogAnswer print { GTK_TYPE_PRINT_UNIX_DIALOG, GTK_RESPONSE_CANCEL, "", 0 };
    print.start();
    view.command(BrowserCommand::Print);
    print.stop();
    EXPECT_FALSE(print.title.empty()) << "the print dialog showed";
}

TEST_F(WebKitEngineTest, DownloadsGoWhereTheUserSaysAndFailuresAreTold)
{
    std::string body(5000, 'z');
    test::LocalServer::Page file = page(body);
    file.content_type = "application/octet-stream";
    file.headers["Content-Disposition"] = "attachment; filename=\"data.bin\"";
    server.serve("/data.bin", file);
    struct Case {
        const char* name;
        std::string chosen; // empty: the user cancels
        bool saved;
        bool failure_told;
    };
    const Case cases[] = {
        { "saved where chosen", folder.path() + "/data.bin", true, false },
        { "a folder that cannot be written", "/nonexistent-zeph-folder/data.bin", false, true },
        { "cancelled", "", false, false },
    };
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string suggested, failure;
        web_dialogs().choose_save_path = [&](GtkWidget*, const std::string&, const std::string& name) {
            suggested = name;
            return c.chosen;
        };
        web_dialogs().report_failure = [&](GtkWidget*, const std::string& text) { failure = text; };
        int hits = server.hits("/data.bin");
        view.set_address(server.url("/data.bin"));
        ASSERT_TRUE(spin_until([&] { return server.hits("/data.bin") > hits && !suggested.empty(); }));
        EXPECT_EQ(suggested, "data.bin");
        if (c.saved) {
            ASSERT_TRUE(spin_until([&] { return read_file(c.chosen) == body; }));
            auto rows = engine(view).download_bar().row_texts();
            EXPECT_TRUE(spin_until([&] {
                rows = engine(view).download_bar().row_texts();
                return !rows.empty() && rows.back() == "下载完成：data.bin";
            }));
        }
        if (c.failure_told) {
            ASSERT_TRUE(spin_until([&] { return !failure.empty(); }));
            EXPECT_EQ(failure.rfind("下载失败：data.bin", 0), 0u) << failure;
        } else {
            spin_for(300);
            EXPECT_EQ(failure, "");
        }
    }
}

// The keys that give these commands are the main window's shortcuts (key_chord_test.cpp).
TEST_F(WebKitEngineTest, FindBarAndZoomSteps)
{
    server.serve("/words", page(html_page("词", "<p>世界 与 世界</p>")));
    HtmlView& view = load_view();
    view.set_address(server.url("/words"));
    ASSERT_TRUE(wait_ready(1));
    WebKitView& web = engine(view);
    GtkWidget* page_widget = GTK_WIDGET(web.web_view());
    gtk_widget_grab_focus(page_widget);

    view.command(BrowserCommand::Find);
    ASSERT_TRUE(web.find_bar().is_open());
    web.find_bar().entry().set_text("世界");
    EXPECT_TRUE(spin_until([&] { return web.find_bar().result_text() == "共 2 处"; }));
    web.find_bar().entry().set_text("没有的词");
    EXPECT_TRUE(spin_until([&] { return web.find_bar().result_text() == "找不到"; }));
    test::send_key(GTK_WIDGET(web.find_bar().entry().gobj()), GDK_KEY_Escape);
    EXPECT_FALSE(web.find_bar().is_open());

    view.command(BrowserCommand::ZoomIn);
    EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(web.web_view()), 1.1);
    view.command(BrowserCommand::ZoomOut);
    view.command(BrowserCommand::ZoomOut);
    EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(web.web_view()), 0.9);
    view.command(BrowserCommand::ZoomReset);
    EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(web.web_view()), 1.0);
}

TEST_F(WebKitEngineTest, BackAndForwardFollowTheHistory)
{
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    view.set_address(server.url("/second"));
    ASSERT_TRUE(wait_ready(2));
    EXPECT_EQ(command_state[1], 1);
    view.command(BrowserCommand::Back);
    ASSERT_TRUE(wait_ready(3));
    EXPECT_EQ(view.address(), server.url("/first"));
    EXPECT_EQ(command_state[0], 1);
    view.command(BrowserCommand::Forward);
    ASSERT_TRUE(wait_ready(4));
    EXPECT_EQ(view.address(), server.url("/second"));
    EXPECT_EQ(command_state[0], 0);
}

TEST_F(WebKitEngineTest, ForgettingHistoryLeavesOnlyThePageOnShowAndNothingCached)
{
    test::LocalServer::Page picture { png_bytes(), "image/png", 200, {} };
    picture.headers["Cache-Control"] = "max-age=3600";
    server.serve("/picture.png", picture);
    server.serve("/third", page(html_page("第三页", "<img src=\"/picture.png\">")));
    HtmlView& view = load_view();
    int ready = 0;
    for (const char* path : { "/first", "/third", "/second", "/third" }) {
        view.set_address(server.url(path));
        ASSERT_TRUE(wait_ready(++ready)) << path;
    }
    ASSERT_EQ(server.hits("/picture.png"), 1) << "the picture came from the cache the second time";
    view.command(BrowserCommand::Back);
    ASSERT_TRUE(wait_ready(++ready));
    ASSERT_EQ(command_state[forward_command], 1);

    view.command(BrowserCommand::ForgetHistory);
    WebKitWebView* web = engine(view).web_view();
    EXPECT_EQ(
        g_list_length(webkit_back_forward_list_get_back_list(webkit_web_view_get_back_forward_list(web))),
        0u);
    EXPECT_FALSE(webkit_web_view_can_go_back(web));
    EXPECT_FALSE(webkit_web_view_can_go_forward(web));
    EXPECT_EQ(command_state[back_command], 0);
    EXPECT_EQ(command_state[forward_command], 0);
    // The caches are cleared by messages to the engine's processes: a look at them queued after
    // is answered after the clearing.
    bool looked = false;
    webkit_website_data_manager_fetch(
        webkit_web_context_get_website_data_manager(webkit_web_view_get_context(web)),
        static_cast<WebKitWebsiteDataTypes>(
            WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE),
        nullptr,
        [](GObject* manager, GAsyncResult* result, gpointer done) {
            GList* found = webkit_website_data_manager_fetch_finish(
                WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
            g_list_free_full(found, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
            *static_cast<bool*>(done) = true;
        },
        &looked);
    ASSERT_TRUE(spin_until([&] { return looked; }));
    EXPECT_EQ(documents_ready, ready) << "the page on show was not loaded again";
    EXPECT_EQ(view.address(), server.url("/second"));

    // The page kept is a step like any other, and the picture is asked for anew.
    view.set_address(server.url("/third"));
    ASSERT_TRUE(wait_ready(++ready));
    EXPECT_EQ(server.hits("/picture.png"), 2);
    view.command(BrowserCommand::Back);
    ASSERT_TRUE(wait_ready(++ready));
    EXPECT_EQ(view.address(), server.url("/second"));
    EXPECT_FALSE(webkit_web_view_can_go_back(web));
}

TEST_F(WebKitEngineTest, HoveredLinkIsTheStatusText)
{
    server.serve("/links",
        page(html_page("链接",
            "<a id=\"l\" href=\"/second\" style=\"display:block;margin:0;"
            "width:300px;height:80px\">下一页</a>")));
    HtmlView& view = load_view();
    view.set_address(server.url("/links"));
    ASSERT_TRUE(wait_ready(1));
    GtkWidget* page_widget = GTK_WIDGET(engine(view).web_view());
    ASSERT_TRUE(spin_until([&] {
        test::send_motion(page_widget, 60, 30);
        spin_for(50);
        return view.status_text() == server.url("/second");
    }));
    ASSERT_TRUE(spin_until([&] {
        test::send_motion(page_widget, 500, 400);
        spin_for(50);
        return view.status_text().empty();
    }));
    EXPECT_EQ(std::count(events.begin(), events.end(), "status " + server.url("/second")), 1)
        << "the same link raises the event once";
}

// Which of the graphics driver's libraries this process has loaded.
std::vector<std::string> graphics_driver_mappings()
{
    const std::string maps = read_file("/proc/self/maps");
    std::vector<std::string> found;
    for (const char* name : { "libEGL_mesa", "_dri.so", "libgallium", "libLLVM" }) {
        if (maps.find(name) != std::string::npos)
            found.push_back(name);
    }
    return found;
}

// Pages paint in their own process; this one never loads the graphics driver, yet a page still
// gets its WebGL context there.
TEST_F(WebKitEngineTest, GraphicsDriverStaysInThePageProcess)
{
    server.serve("/gl",
        page(html_page("gl",
            "<canvas id=\"c\"></canvas><script>"
            "document.title = document.getElementById('c').getContext('webgl')"
            " ? 'webgl' : 'no webgl';</script>")));
    HtmlView& view = load_view();
    view.set_address(server.url("/gl"));
    // The page's process sets up its GL display for the context, which may bring the title in
    // after the load has ended.
    EXPECT_TRUE(spin_until([&] { return view.title() == "webgl"; }, 15000)) << view.title();
    EXPECT_EQ(graphics_driver_mappings(), std::vector<std::string> {});
}

TEST_F(WebKitEngineTest, TypedAddressesLoadAsTheSystemEngineLoadedThem)
{
    HtmlView& view = load_view();
    // A host and port without a scheme is a web address.
    view.set_address(server.url("/first").substr(std::string("http://").size()));
    ASSERT_TRUE(wait_ready(1));
    EXPECT_EQ(view.address(), server.url("/first"));
}

} // namespace
} // namespace zeph::gtk

namespace zeph::gtk {
namespace {

// The built-in start page (resources/start) in a real view: shown without a word to the handlers,
// and its search box and links lead to pages that load as any other.
TEST_F(WebKitEngineTest, OwnPageShowsQuietlyAndItsSearchBoxSearches)
{
    server.serve("/search", page(html_page("结果", "<p>found</p>")));
    std::string html = resource_bytes("start/start_page.html");
    auto fill = [&html](const std::string& mark, const std::string& with) {
        html.replace(html.find(mark), mark.size(), with);
    };
    fill("@LOGO@", "");
    fill("@SITES@", "<a id=\"site\" href=\"" + server.url("/first") + "\">站点</a>");
    fill("@PREFIX@", "\"" + server.url("/search?q=") + "\"");

    HtmlView& view = load_view();
    view.show_page(html);
    WebKitWebView* web = engine(view).web_view();
    ASSERT_TRUE(spin_until([&] { return run_script(web, "document.title") == "起始页"; }));
    spin_for(200);
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(view.address(), "");
    EXPECT_EQ(view.title(), "");

    run_script(web,
        "document.getElementById('words').value = ' 天气 北京(1) ';"
        "document.getElementById('search').click(); 'sent'");
    ASSERT_TRUE(wait_ready(1));
    const std::string searched = server.url("/search?q=%E5%A4%A9%E6%B0%94%20%E5%8C%97%E4%BA%AC%281%29");
    EXPECT_EQ(events.front(), "about to navigate " + searched);
    EXPECT_EQ(view.address(), searched);
    EXPECT_EQ(view.title(), "结果");

    // Back on it, it is a page like any other: its link loads with every event.
    view.show_page(html);
    ASSERT_TRUE(spin_until([&] { return run_script(web, "document.title") == "起始页"; }));
    events.clear();
    run_script(web, "document.getElementById('site').click(); 'clicked'");
    ASSERT_TRUE(wait_ready(2));
    EXPECT_EQ(events.front(), "about to navigate " + server.url("/first"));
    EXPECT_EQ(view.title(), "第一页");
}

// The option centre's choices as the engine follows them. They are process-wide: each case puts
// the defaults back.
class EngineOptionsTest : public WebKitEngineTest {
protected:
    ~EngineOptionsTest() override { apply_engine_options({}); }
};

TEST_F(EngineOptionsTest, LocationIsRefusedUnlessTheOptionAndTheUserAllowIt)
{
    // The answer's code: 1 refused; 2 or 3 allowed (no location service runs here).
    server.serve("/where",
        page(html_page("位置",
            "<script>navigator.geolocation.getCurrentPosition("
            "() => document.title = 'found', e => document.title = 'code ' + e.code,"
            "{ timeout: 3000 });</script>")));
    struct Case {
        const char* name;
        bool option;
        bool user_says_yes;
        bool allowed;
        bool asked;
    };
    const Case cases[] = {
        { "option off", false, true, false, false },
        { "option on, the user says no", true, false, false, true },
        { "option on, the user says yes", true, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.reset();
        EngineOptions options;
        options.allows_location = c.option;
        apply_engine_options(options);
        std::string asked;
        web_dialogs().ask = [&](GtkWidget*, const std::string& text, std::function<void(bool)> answer) {
            asked = text;
            answer(c.user_says_yes);
        };
        HtmlView& view = load_view();
        documents_ready = 0;
        view.set_address(server.url("/where"));
        ASSERT_TRUE(wait_ready(1));
        WebKitWebView* web = engine(view).web_view();
        std::string title;
        ASSERT_TRUE(spin_until([&] { return (title = run_script(web, "document.title")) != "位置"; }, 8000));
        if (c.allowed) {
            EXPECT_TRUE(title == "found" || title == "code 2" || title == "code 3") << title;
        } else {
            EXPECT_EQ(title, "code 1");
        }
        EXPECT_EQ(!asked.empty(), c.asked) << asked;
        if (c.asked) {
            EXPECT_NE(asked.find("127.0.0.1 想要获取您的位置信息"), std::string::npos) << asked;
        }
    }
}

TEST_F(EngineOptionsTest, WithoutHistoryPagesLeaveNoCookiesOnDisk)
{
    const std::string dir = folder.path() + "/WebData";
    test::LocalServer::Page cookie = page(html_page("饼干", ""));
    cookie.headers["Set-Cookie"] = "gone_cookie=1; Max-Age=3600";
    server.serve("/cookie", cookie);
    backend = std::make_unique<GtkBackend>(WebOptions { "", dir });
    EngineOptions options;
    options.keeps_data = false;
    backend->apply_engine_options(options);
    desktop = std::make_unique<Desktop>(*backend, nullptr);
    HtmlView& view = test::load_view_window(*desktop, Frame::Fixed, [this](HtmlView& shown) { bind(shown); });
    view.set_address(server.url("/cookie"));
    ASSERT_TRUE(wait_ready(1));
    EXPECT_EQ(run_script(engine(view).web_view(), "document.cookie"), "gone_cookie=1") << "the page has it";
    spin_for(500);
    EXPECT_FALSE(g_file_test(dir.c_str(), G_FILE_TEST_EXISTS)) << "nothing is written under " << dir;
}

// Here the engine paints on the CPU (gtk_backend.cpp) and refuses the GPU; the option centre then
// greys the box (settings_browsing_options_test.cpp).
TEST_F(EngineOptionsTest, AccelerationFollowsTheOptionWhereTheMachineAllows)
{
    EngineOptions options;
    options.hardware_acceleration = true;
    apply_engine_options(options);
    EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(shared_web_settings()),
        hardware_acceleration_available() ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                          : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    apply_engine_options({});
    EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(shared_web_settings()),
        WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

// The engine's cached answers under its cache folder `dir`, however deep.
int cached_records(const std::string& dir)
{
    int count = 0;
    GDir* folder = g_dir_open(dir.c_str(), 0, nullptr);
    if (!folder)
        return 0;
    while (const char* name = g_dir_read_name(folder)) {
        std::string path = dir + "/" + name;
        if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR))
            count += cached_records(path);
        else if (path.find("/Records/") != std::string::npos)
            ++count;
    }
    g_dir_close(folder);
    return count;
}

TEST_F(EngineOptionsTest, TheCacheIsClearedAtTheEndOnlyWhenAsked)
{
    const std::string dir = folder.path() + "/WebData";
    test::LocalServer::Page kept = page(html_page("缓存", "<p>" + std::string(40000, 'c') + "</p>"));
    kept.headers["Cache-Control"] = "max-age=3600";
    server.serve("/kept", kept);
    HtmlView& view = load_view({ "", dir });
    view.set_address(server.url("/kept"));
    ASSERT_TRUE(wait_ready(1));
    const std::string cache = dir + "/cache";
    // The record and its body are written one after the other; cleared in between, the second
    // would come after the clear.
    ASSERT_TRUE(spin_until([&] { return cached_records(cache) >= 2; })) << "the page went into the cache";
    int before = cached_records(cache);

    clear_cache_if_asked({ "", dir });
    EXPECT_EQ(cached_records(cache), before) << "not asked";

    EngineOptions options;
    options.clears_cache_at_exit = true;
    apply_engine_options(options);
    clear_cache_if_asked({ "", dir });
    EXPECT_EQ(cached_records(cache), 0);
}

// Accepts connections on 127.0.0.1 and says `opening` on each, then nothing more until told.
class SilentServer {
public:
    explicit SilentServer(std::string opening = {})
        : m_opening(std::move(opening))
    {
        m_service = g_socket_service_new();
        GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
        GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
        GSocketAddress* bound = nullptr;
        g_socket_listener_add_address(G_SOCKET_LISTENER(m_service), address, G_SOCKET_TYPE_STREAM,
            G_SOCKET_PROTOCOL_TCP, nullptr, &bound, nullptr);
        m_port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
        g_object_unref(bound);
        g_object_unref(address);
        g_object_unref(loopback);
        g_signal_connect(m_service, "incoming", G_CALLBACK(on_incoming), this);
        g_socket_service_start(m_service);
    }
    ~SilentServer()
    {
        g_socket_service_stop(m_service);
        g_signal_handlers_disconnect_by_data(m_service, this);
        for (GSocketConnection* connection : m_connections)
            g_object_unref(connection);
        g_object_unref(m_service);
    }
    std::string url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int port() const { return m_port; }
    size_t connections() const { return m_connections.size(); }
    // Says `rest` on every connection taken so far and closes them.
    void finish(const std::string& rest)
    {
        for (GSocketConnection* connection : m_connections) {
            GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
            g_output_stream_write_all(out, rest.data(), rest.size(), nullptr, nullptr, nullptr);
            g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
        }
    }

private:
    static gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data)
    {
        auto* self = static_cast<SilentServer*>(data);
        self->m_connections.push_back(G_SOCKET_CONNECTION(g_object_ref(connection)));
        if (!self->m_opening.empty()) {
            GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
            g_output_stream_write_all(
                out, self->m_opening.data(), self->m_opening.size(), nullptr, nullptr, nullptr);
        }
        return TRUE;
    }
    std::string m_opening;
    GSocketService* m_service = nullptr;
    int m_port = 0;
    std::vector<GSocketConnection*> m_connections;
};

TEST_F(WebKitEngineTest, WaitingForAnAnswerEndsAndNamesTheProxy)
{
    SilentServer silent;
    const std::string gone_proxy = address_nobody_listens_on("");
    const std::string gone_port = gone_proxy.substr(gone_proxy.rfind(':') + 1);
    constexpr unsigned wait_seconds = 2;
    struct Case {
        const char* name;
        std::string address;
        WebOptions options;
        std::string title;
        std::vector<std::string> says;
        bool waits;
    };
    const Case cases[] = {
        { "a server that never answers", silent.url("/slow"), { "", "", 0, wait_seconds }, "连接超时",
            { "127.0.0.1", "响应时间过长" }, true },
        { "a proxy that never answers", "http://zeph.test/", { silent.url(""), "", 0, wait_seconds },
            "连接超时",
            { "代理服务器 127.0.0.1:" + std::to_string(silent.port()) + " 长时间没有回应", "zeph.test" },
            true },
        { "a proxy that is down", "http://zeph.test/", { gone_proxy, "", 0, wait_seconds },
            "无法连接到代理服务器", { "无法连接到代理服务器 127.0.0.1:" + gone_port, "zeph.test" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.reset();
        HtmlView& view = load_view(c.options);
        documents_ready = 0;
        events.clear();
        gint64 asked = g_get_monotonic_time();
        view.set_address(c.address);
        ASSERT_TRUE(wait_ready(1, 15000));
        double seconds = (g_get_monotonic_time() - asked) / 1e6;
        if (c.waits) {
            EXPECT_GE(seconds, wait_seconds - 0.2);
        }
        EXPECT_LT(seconds, wait_seconds + 5.0);
        EXPECT_EQ(view.address(), c.address);
        WebKitWebView* web = engine(view).web_view();
        EXPECT_EQ(run_script(web, "document.title"), c.title);
        std::string text = run_script(web, "document.body.innerText");
        for (const std::string& words : c.says)
            EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
        EXPECT_EQ(run_script(web, "document.getElementById('reload').href"), c.address);
        EXPECT_EQ(without_progress(events).back(), "document ready " + c.address);
    }
    EXPECT_GE(silent.connections(), 2u) << "both waits were on a connection the server took";
}

TEST_F(WebKitEngineTest, ADownloadOutlivesItsWindowAndIsFinished)
{
    const std::string first_half(4000, 'a'), second_half(4000, 'b');
    SilentServer slow("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Content-Disposition: attachment; filename=\"big.bin\"\r\nContent-Length: 8000\r\n\r\n"
        + first_half);
    const std::string path = folder.path() + "/big.bin";
    web_dialogs().choose_save_path = [&](GtkWidget*, const std::string&, const std::string&) { return path; };
    std::string failure;
    web_dialogs().report_failure = [&](GtkWidget*, const std::string& text) { failure = text; };
    HtmlView& view = load_view();
    view.set_address(slow.url("/big.bin"));
    ASSERT_TRUE(spin_until([&] {
        auto rows = engine(view).download_bar().row_texts();
        return !rows.empty() && rows.back() == "big.bin  50%";
    })) << "half of it has come";

    desktop->destroy_window(view.window());
    spin_for(300);
    ASSERT_TRUE(background_downloads().running()) << "the window went, the download did not";
    EXPECT_EQ(background_downloads().row_texts(), std::vector<std::string> { "big.bin  50%" });
    EXPECT_TRUE(g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) << "nothing is deleted meanwhile";

    slow.finish(second_half);
    ASSERT_TRUE(spin_until([&] { return !background_downloads().running(); }));
    EXPECT_EQ(read_file(path), first_half + second_half);
    EXPECT_EQ(failure, "");
    // The end of the program has nothing left to wait for.
    wait_for_background_downloads();
}

TEST_F(WebKitEngineTest, SavedPageNamesFitTheFileSystem)
{
    std::string long_title;
    for (int i = 0; i < 120; ++i)
        long_title += "长";
    server.serve("/long", page(html_page(long_title, "<p>long</p>")));
    std::string suggested;
    web_dialogs().choose_save_path = [&](GtkWidget*, const std::string&, const std::string& name) {
        suggested = name;
        return std::string();
    };
    HtmlView& view = load_view();
    view.set_address(server.url("/long"));
    ASSERT_TRUE(wait_ready(1));
    view.command(BrowserCommand::SaveAs);
    EXPECT_LE(suggested.size(), longest_file_name);
    EXPECT_TRUE(suggested.ends_with("长.mht")) << suggested;
    EXPECT_TRUE(g_utf8_validate(suggested.data(), suggested.size(), nullptr));
}

void count_starts(WebKitWebView*, WebKitLoadEvent event, gpointer starts)
{
    if (event == WEBKIT_LOAD_STARTED)
        ++*static_cast<int*>(starts);
}

// Pages that name no character set read as their bytes are, from a server or from a file; a
// character set that is named holds, whatever the bytes.
TEST_F(WebKitEngineTest, PagesWithoutACharacterSetReadRight)
{
    const std::string words = "中文网页";
    const std::string gb_words = utf8_to_gb18030(words);
    // What UTF-8 bytes look like read as GB18030.
    const std::string misread = gb18030_to_utf8(words);
    auto markup = [](const std::string& head, const std::string& title, const std::string& body) {
        return "<html><head>" + head + "<title>" + title + "</title></head><body>" + body + "</body></html>";
    };
    auto paragraph = [](const std::string& text) { return "<p id=\"p\">" + text + "</p>"; };
    const std::string ascii_start = "<!--" + std::string(200 * 1024, 'a') + "-->";
    std::string large = "<!--"; // 3 MiB of Chinese before the paragraph
    while (large.size() < (3 << 20))
        large += words + "\n";
    large += "-->";
    auto local = [this](const std::string& name, const std::string& bytes) {
        std::string path = folder.path() + "/" + name;
        g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
        gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        std::string out = uri;
        g_free(uri);
        return out;
    };
    struct Case {
        const char* name;
        std::string path; // on the server; empty for a local file
        std::string content_type;
        std::string bytes;
        std::string text; // of the page's paragraph, or of the whole text document
        std::string title; // empty: the page has none of its own
        int reads; // by the engine: a page that names its character set, or is right at first, once
    };
    const Case cases[] = {
        { "undeclared UTF-8", "/u", "text/html", markup("", words, paragraph(words)), words, words, 2 },
        { "undeclared GB18030", "/g", "text/html", markup("", gb_words, paragraph(gb_words)), words, words,
            1 },
        { "undeclared plain ASCII", "/a", "text/html", markup("", "abc", paragraph("abc")), "abc", "abc", 1 },
        { "UTF-8 named in the header", "/hu", "text/html; charset=utf-8", markup("", words, paragraph(words)),
            words, words, 1 },
        { "GBK named in the header", "/hg", "text/html; charset=gbk",
            markup("", gb_words, paragraph(gb_words)), words, words, 1 },
        { "UTF-8 named in a meta", "/mu", "text/html",
            markup("<meta charset=\"utf-8\">", words, paragraph(words)), words, words, 1 },
        { "GBK named in an http-equiv meta", "/mg", "text/html",
            markup("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=gbk\">", gb_words,
                paragraph(gb_words)),
            words, words, 1 },
        { "GB18030 named in the header over UTF-8 bytes", "/hx", "text/html; charset=gb18030",
            markup("", "t", paragraph(words)), misread, "t", 1 },
        { "GBK named in a meta over UTF-8 bytes", "/mx", "text/html",
            markup("<meta charset=\"gbk\">", "t", paragraph(words)), misread, "t", 1 },
        { "ASCII first, UTF-8 later", "/late", "text/html", markup("", "t", ascii_start + paragraph(words)),
            words, "t", 2 },
        { "UTF-8 first, GB18030 later", "/mixed", "text/html",
            markup("", "t", "<!--" + words + "-->" + ascii_start + paragraph(gb_words)), words, "t", 1 },
        { "a large UTF-8 page", "/large", "text/html", markup("", words, large + paragraph(words)), words,
            words, 2 },
        { "undeclared UTF-8 text", "/u.txt", "text/plain", "纯文本 " + words, "纯文本 " + words, "", 2 },
        { "local UTF-8 page", "", "", markup("", words, paragraph(words)), words, words, 1 },
        { "local GB18030 page", "", "", markup("", gb_words, paragraph(gb_words)), words, words, 1 },
        { "local UTF-8 text", "", "", "纯文本 " + words, "纯文本 " + words, "", 1 },
        { "local page, UTF-8 after its first MiB", "", "",
            markup("", "t", std::string(1 << 20, ' ') + ascii_start + paragraph(words)), words, "t", 2 },
    };
    HtmlView& view = load_view();
    int reads = 0;
    g_signal_connect(engine(view).web_view(), "load-changed", G_CALLBACK(count_starts), &reads);
    int ready = 0;
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool text = c.content_type == "text/plain" || c.bytes.find("<html>") == std::string::npos;
        std::string address;
        if (c.path.empty()) {
            address = local("page" + std::to_string(++file) + (text ? ".txt" : ".html"), c.bytes);
        } else {
            test::LocalServer::Page served = page(c.bytes);
            served.content_type = c.content_type;
            server.serve(c.path, served);
            address = server.url(c.path);
        }
        reads = 0;
        view.set_address(address);
        ASSERT_TRUE(wait_ready(++ready));
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(run_script(engine(view).web_view(),
                      text ? "document.body.innerText" : "document.getElementById('p').innerText"),
            c.text);
        EXPECT_EQ(view.title(), c.title.empty() ? address : c.title);
    }
}

// A page read again in its own character set is still one load: one navigation, one history
// entry, its title once and right; the next page is read as its own bytes are.
TEST_F(WebKitEngineTest, AReadAgainPageIsOneLoad)
{
    const std::string words = "中文网页";
    server.serve("/u",
        { "<html><head><title>" + words + "</title></head><body><p id=\"p\">" + words
                + "</p><a id=\"next\" href=\"/g\">下一页</a></body></html>",
            "text/html", 200, {} });
    server.serve("/g",
        { "<html><head><title>" + utf8_to_gb18030("旧网页") + "</title></head><body><p id=\"p\">"
                + utf8_to_gb18030(words) + "</p></body></html>",
            "text/html", 200, {} });
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    const std::string address = server.url("/u");
    view.set_address(address);
    ASSERT_TRUE(wait_ready(2));
    EXPECT_EQ(without_progress(events_from("about to navigate " + address)),
        (std::vector<std::string> {
            "about to navigate " + address,
            "download started",
            "navigation finished " + address,
            "title " + words,
            "download finished",
            "document ready " + address,
        }));
    WebKitWebView* web = engine(view).web_view();
    EXPECT_EQ(
        g_list_length(webkit_back_forward_list_get_back_list(webkit_web_view_get_back_forward_list(web))),
        1u);
    EXPECT_EQ(run_script(web, "document.getElementById('p').innerText"), words);

    // Known to be UTF-8 now: a reload reads it so at once.
    const int hits = server.hits("/u");
    view.command(BrowserCommand::Refresh);
    ASSERT_TRUE(wait_ready(3));
    EXPECT_EQ(server.hits("/u"), hits + 1);
    EXPECT_EQ(run_script(web, "document.getElementById('p').innerText"), words);

    run_script(web, "document.getElementById('next').click(); 'clicked'");
    ASSERT_TRUE(wait_ready(4));
    EXPECT_EQ(view.title(), "旧网页");
    EXPECT_EQ(run_script(web, "document.getElementById('p').innerText"), words);

    view.command(BrowserCommand::Back);
    ASSERT_TRUE(spin_until([&] { return view.address() == address && view.title() == words; }));
    EXPECT_EQ(run_script(web, "document.getElementById('p').innerText"), words);

    // Forgetting the history forgets which pages were UTF-8 too.
    view.command(BrowserCommand::ForgetHistory);
    const int before = server.hits("/u");
    const int ready = documents_ready;
    view.command(BrowserCommand::Refresh);
    ASSERT_TRUE(wait_ready(ready + 1));
    EXPECT_EQ(server.hits("/u"), before + 2);
    EXPECT_EQ(run_script(web, "document.getElementById('p').innerText"), words);
}

// A local file is looked into before the engine reads it: read right once, not twice.
TEST_F(WebKitEngineTest, ALocalFileIsReadOnce)
{
    const std::string words = "中文网页";
    const std::string path = folder.path() + "/u.html";
    const std::string bytes
        = "<html><head><title>" + words + "</title></head><body><p id=\"p\">" + words + "</p></body></html>";
    ASSERT_TRUE(g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr));
    HtmlView& view = load_view();
    WebKitWebView* web = engine(view).web_view();
    int starts = 0;
    gulong counting = g_signal_connect(web, "load-changed", G_CALLBACK(count_starts), &starts);
    view.set_address(path);
    ASSERT_TRUE(wait_ready(1));
    g_signal_handler_disconnect(web, counting);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(run_script(web, "document.getElementById('p').innerText"), words);
    EXPECT_EQ(view.title(), words);
}

// A form's answer is never asked for a second time, even where its bytes are read wrong.
TEST_F(WebKitEngineTest, AFormsAnswerWithoutACharacterSetIsNotSentAgain)
{
    const std::string words = "中文网页";
    server.serve("/form",
        page(html_page(
            "表单", "<form method=\"post\" action=\"/answer\"><input name=\"q\" value=\"1\"></form>")));
    server.serve("/answer",
        { "<html><head><title>t</title></head><body><p id=\"p\">" + words + "</p></body></html>", "text/html",
            200, {} });
    HtmlView& view = load_view();
    view.set_address(server.url("/form"));
    ASSERT_TRUE(wait_ready(1));
    WebKitWebView* web = engine(view).web_view();
    run_script(web, "document.forms[0].submit(); 'sent'");
    ASSERT_TRUE(wait_ready(2));
    spin_for(200);
    EXPECT_EQ(server.hits("/answer"), 1);
    EXPECT_EQ(run_script(web, "document.getElementById('p').innerText"), gb18030_to_utf8(words));
    EXPECT_EQ(view.title(), "t");
}

TEST(Charset, UndeclaredPagesAreUtf8OnlyWhenTheirBytesAre)
{
    struct Case {
        const char* name;
        std::string head;
        std::string charset;
    };
    const Case cases[] = {
        { "UTF-8", "<p>中文</p>", "UTF-8" },
        { "GB18030", "<p>\xD6\xD0\xCE\xC4</p>", "GB18030" },
        { "plain ASCII", "<p>text</p>", "GB18030" },
        { "UTF-8 cut in a character", std::string("<p>中文").substr(0, 5), "UTF-8" },
        { "a bad byte early", "\xFF<p>中文</p>", "GB18030" },
        { "empty", "", "GB18030" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(undeclared_charset(c.head), c.charset) << c.name;
}

} // namespace
} // namespace zeph::gtk
