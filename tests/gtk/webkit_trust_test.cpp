// What the WebKit engine tells of a page's connection, from an https server on 127.0.0.1 whose
// self-signed certificate a test may trust; and navigations a handler holds behind a page of
// the program's own.

#include "gtk_test_support.h"
#include "support/temp_dir.h"
#include "web_page_support.h"

#include "toolkit/desktop.h"
#include "toolkit/gtk/web_context.h"
#include "toolkit/gtk/webkit_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>

namespace zeph::gtk {
namespace {

using test::spin_for;
using test::spin_until;

// Self-signed, for 127.0.0.1.
constexpr const char* certificate_pem = R"(
-----BEGIN CERTIFICATE-----
MIIBxTCCAWqgAwIBAgIUPa6CUjfu+juYcqoS0miG9xuF6dowCgYIKoZIzj0EAwIw
LjESMBAGA1UEAwwJMTI3LjAuMC4xMRgwFgYDVQQKDA9aZXBoIFRydXN0IFRlc3Qw
IBcNMjYxMjMxMTMwMzU5WhgPMjEyNjEyMDcxMzAzNTlaMC4xEjAQBgNVBAMMCTEy
Ny4wLjAuMTEYMBYGA1UECgwPWmVwaCBUcnVzdCBUZXN0MFkwEwYHKoZIzj0CAQYI
KoZIzj0DAQcDQgAEC1jcRgMo3iMhYgvzEonnyklL6YQ/a6bB2d7fBpkbxU7nNgjh
fDCuvGJNF48N4S5CRkhSwQYK8w7VbZ1P6xKgDqNkMGIwHQYDVR0OBBYEFEN7Yf+w
be2qKfIwkhqCoW4+071FMB8GA1UdIwQYMBaAFEN7Yf+wbe2qKfIwkhqCoW4+071F
MA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAKBggqhkjOPQQDAgNJ
ADBGAiEAlnutorHdrQ2w6rZG/RHUxNXWRcEdZDmnekLXTqgl6gkCIQDAY8NDTXap
SjYvQxCVXcXnxXyQFb+H6QQsmPxYMWOa/g==
-----END CERTIFICATE-----
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg4F9OpUWVKDjTqRIJ
eWeO+ItRsCZA5+GBvtaOaeRPX2ehRANCAAQLWNxGAyjeIyFiC/MSiefKSUvphD9r
psHZ3t8GmRvFTuc2COF8MK68Yk0Xjw3hLkJGSFLBBgrzDtVtnU/rEqAO
-----END PRIVATE KEY-----
)";

// The server of these tests, with the certificate above.
class HttpsServer : public test::HttpsServer {
public:
    HttpsServer()
        : test::HttpsServer(parsed(), "<!DOCTYPE html><title>加密页</title><p>over TLS</p>")
    {
    }

private:
    static GTlsCertificate* parsed()
    {
        // Kept for the run: the server takes its own reference.
        static GTlsCertificate* certificate = g_tls_certificate_new_from_pem(certificate_pem, -1, nullptr);
        return certificate;
    }
};

class WebKitTrustTest : public ::testing::Test {
protected:
    ~WebKitTrustTest() override
    {
        desktop.reset();
        backend.reset();
    }
    HtmlView& load_view(WebOptions options)
    {
        backend = std::make_unique<GtkBackend>(options);
        desktop = std::make_unique<Desktop>(*backend, nullptr);
        return test::load_view_window(*desktop, Frame::Fixed, [this](HtmlView& shown) { bind(shown); });
    }
    void bind(HtmlView& view)
    {
        view.on_document_ready = [this, &view] {
            ++ready;
            events.push_back("document ready " + view.address());
        };
        view.on_download_started = [this] { events.push_back("download started"); };
        view.on_navigation_finished
            = [this, &view] { events.push_back("navigation finished " + view.address()); };
        view.on_redirect = [this, &view] {
            events.push_back("redirect " + view.address());
            if (!held_path.empty() && view.address().find(held_path) != std::string::npos)
                view.hold_navigation("<!DOCTYPE html><title>我们的页</title><p>held</p>");
            return redirect_answer;
        };
        view.on_about_to_navigate = [this, &view] {
            frames.push_back(view.navigation_frame());
            if (!held_path.empty() && view.address().find(held_path) != std::string::npos)
                view.hold_navigation("<!DOCTYPE html><title>我们的页</title><p>held</p>");
            return Answer::None;
        };
    }
    // A data directory of its own, so that a certificate allowed in one test stays there.
    std::string fresh_data_dir() { return data_dirs.emplace_back().path(); }

    // Before the views, so the folders are removed only after they are gone.
    std::list<zeph::test::TempDir> data_dirs;
    std::unique_ptr<GtkBackend> backend;
    std::unique_ptr<Desktop> desktop;
    std::vector<NavigationFrame> frames;
    std::vector<std::string> events;
    std::string held_path;
    Answer redirect_answer = Answer::None;
    int ready = 0;
};

TEST_F(WebKitTrustTest, CertificateAsTheEngineReportsIt)
{
    for (bool trusted : { true, false }) {
        SCOPED_TRACE(trusted ? "trusted" : "not trusted");
        HttpsServer server;
        const WebOptions options { "", fresh_data_dir() };
        HtmlView& view = load_view(options);
        if (trusted)
            webkit_web_context_allow_tls_certificate_for_host(
                shared_web_context(options), server.certificate(), "127.0.0.1");
        ready = 0;
        view.set_address(server.url());
        ASSERT_TRUE(spin_until([&] { return ready >= 1; }, 15000));
        const Connection connection = view.connection();
        EXPECT_TRUE(connection.encrypted);
        ASSERT_TRUE(connection.certificate);
        EXPECT_NE(connection.certificate->subject.find("CN=127.0.0.1"), std::string::npos)
            << connection.certificate->subject;
        EXPECT_NE(connection.certificate->issuer.find("Zeph Trust Test"), std::string::npos)
            << connection.certificate->issuer;
        EXPECT_EQ(connection.certificate->valid_from.substr(0, 10), "2026-12-31");
        EXPECT_EQ(connection.certificate->valid_until.substr(0, 10), "2126-12-07");
        if (trusted) {
            EXPECT_EQ(view.title(), "加密页");
        } else {
            EXPECT_NE(view.title(), "加密页");
            EXPECT_TRUE(connection.problems & UnknownIssuer) << connection.problems;
        }
        desktop.reset();
        backend.reset();
    }
}

TEST_F(WebKitTrustTest, PlainHttpIsNotEncrypted)
{
    test::LocalServer server;
    server.serve("/", { "<title>明文</title>", "text/html; charset=utf-8", 200, {} });
    HtmlView& view = load_view({});
    view.set_address(server.url("/"));
    ASSERT_TRUE(spin_until([&] { return ready >= 1; }, 15000));
    EXPECT_FALSE(view.connection().encrypted);
    EXPECT_FALSE(view.connection().certificate);
}

TEST_F(WebKitTrustTest, HeldNavigationsShowOurPageAndFramesLoad)
{
    test::LocalServer server;
    server.serve("/first",
        { "<title>一</title><a id=\"go\" href=\"/held\">go</a>", "text/html; charset=utf-8", 200, {} });
    server.serve("/held", { "<title>别人的页</title>", "text/html; charset=utf-8", 200, {} });
    server.serve("/framed",
        { "<title>框架</title><iframe src=\"/held\"></iframe>", "text/html; charset=utf-8", 200, {} });
    HtmlView& view = load_view({});
    held_path = "/held";
    auto* web = dynamic_cast<WebKitView*>(view.engine())->web_view();

    // Asked for by the program: held before any request.
    view.set_address(server.url("/held"));
    ASSERT_TRUE(spin_until([&] { return ready >= 1; }, 15000));
    EXPECT_EQ(view.title(), "我们的页");
    EXPECT_EQ(view.address(), server.url("/held"));
    EXPECT_EQ(server.hits("/held"), 0);
    EXPECT_EQ(frames.back(), NavigationFrame::Main);

    // A link of the page: refused before any request, and found to be the main frame's.
    view.set_address(server.url("/first"));
    ASSERT_TRUE(spin_until([&] { return ready >= 2; }, 15000));
    webkit_web_view_evaluate_javascript(
        web, "document.getElementById('go').click()", -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(spin_until([&] { return ready >= 3; }, 15000));
    spin_until([&] { return view.title() == "我们的页"; }, 3000);
    EXPECT_EQ(view.title(), "我们的页");
    EXPECT_EQ(frames.back(), NavigationFrame::Unknown);
    EXPECT_EQ(server.hits("/held"), 0);

    // A frame of a page is not loaded either (the end-to-end test reads the notice it shows
    // instead); the page around it stays.
    view.set_address(server.url("/framed"));
    ASSERT_TRUE(spin_until([&] { return ready >= 4 && view.title() == "框架"; }, 15000));
    spin_for(300);
    EXPECT_EQ(view.title(), "框架");
    EXPECT_EQ(view.address(), server.url("/framed"));
    EXPECT_EQ(server.hits("/held"), 0);
}

// Every host reaches the local server through the proxy setting, so a redirect can send the
// view to any host name; the server sees each request with its full address.
TEST_F(WebKitTrustTest, MainFrameRedirectsAreHeldBeforeTheNewHostIsAsked)
{
    const std::string start = "http://plain.test/go";
    const std::string target = "http://www.icbc-login.com/login";
    struct Case {
        const char* name;
        const char* held_path; // the handler holds a redirect to an address with this in it
        Answer answer;
        bool target_asked;
        const char* title;
    };
    const Case cases[] = {
        { "held", "icbc-login", Answer::None, false, "我们的页" },
        { "refused", "", Answer::No, false, nullptr },
        { "let through", "", Answer::None, true, "别人的页" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LocalServer proxy;
        test::LocalServer::Page moved;
        moved.status = 302;
        moved.headers["Location"] = target;
        proxy.serve("/go", moved);
        proxy.serve("/login", { "<title>别人的页</title>", "text/html; charset=utf-8", 200, {} });
        HtmlView& view = load_view({ proxy.url(""), fresh_data_dir() });
        held_path = c.held_path;
        redirect_answer = c.answer;
        events.clear();
        ready = 0;
        view.set_address(start);
        ASSERT_TRUE(spin_until([&] { return ready >= 1; }, 15000));
        spin_for(300);
        const auto& asked = proxy.requests();
        EXPECT_NE(std::find(asked.begin(), asked.end(), start), asked.end());
        EXPECT_EQ(std::find(asked.begin(), asked.end(), target) != asked.end(), c.target_asked);
        EXPECT_EQ(frames.size(), 1u) << "a redirect is no navigation of its own";
        EXPECT_EQ(ready, 1);
        if (c.title) {
            EXPECT_EQ(view.title(), c.title);
            EXPECT_EQ(view.address(), target);
            EXPECT_EQ(events,
                (std::vector<std::string> {
                    "download started",
                    "redirect " + target,
                    "navigation finished " + target,
                    "document ready " + target,
                }));
        } else {
            // The load ends where it was refused; nothing of the new host is shown.
            EXPECT_NE(view.title(), "别人的页");
            ASSERT_EQ(events.size(), 3u);
            EXPECT_EQ(events[1], "redirect " + target);
            EXPECT_TRUE(events[2].starts_with("document ready")) << events[2];
            EXPECT_NE(events[2], "document ready " + target);
        }
        frames.clear();
        desktop.reset();
        backend.reset();
    }
}

TEST_F(WebKitTrustTest, AFramesRedirectIsNotPutToTheHandler)
{
    test::LocalServer proxy;
    test::LocalServer::Page moved;
    moved.status = 302;
    moved.headers["Location"] = "http://www.icbc-login.com/login";
    proxy.serve("/go", moved);
    proxy.serve("/login", { "<title>框里的页</title>", "text/html; charset=utf-8", 200, {} });
    proxy.serve("/framed",
        { "<title>框架</title><iframe src=\"http://plain.test/go\"></iframe>", "text/html; charset=utf-8",
            200, {} });
    HtmlView& view = load_view({ proxy.url(""), fresh_data_dir() });
    held_path = "icbc-login";
    view.set_address("http://plain.test/framed");
    ASSERT_TRUE(spin_until([&] { return proxy.hits("/login") > 0; }, 15000));
    ASSERT_TRUE(spin_until([&] { return ready >= 1; }, 15000));
    spin_for(300);
    EXPECT_EQ(view.title(), "框架");
    EXPECT_EQ(view.address(), "http://plain.test/framed");
    for (const std::string& event : events)
        EXPECT_FALSE(event.starts_with("redirect")) << event;
}

} // namespace
} // namespace zeph::gtk
