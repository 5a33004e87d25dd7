// The page states on a real WebKit view, from https servers on 127.0.0.1 whose certificates a CA
// made for the run signed: sound, expired and for another host, and one signed by itself; and
// listed hosts asked for over https first. tests/gtk/trusted_tls.py makes the certificates and
// runs these tests, as root in a private mount namespace in which that CA is the only trusted
// one and the listed host leads to 127.0.0.1. Run any other way they skip.

#include "gtk_test_support.h"
#include "support/temp_dir.h"
#include "web_page_support.h"

#include "siteinfo/page_state.h"
#include "toolkit/desktop.h"
#include "toolkit/gtk/webkit_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>

namespace zeph::gtk {
namespace {

using siteinfo::PageState;
using test::spin_until;

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The page every server of these tests serves.
constexpr const char* tls_page = "<!DOCTYPE html><title>加密页</title><p>over TLS</p>";

// The certificate (and key) of `pem_file`, owned by the caller.
GTlsCertificate* certificate_from(const std::string& pem_file)
{
    GError* error = nullptr;
    GTlsCertificate* certificate = g_tls_certificate_new_from_file(pem_file.c_str(), &error);
    EXPECT_TRUE(certificate) << (error ? error->message : "");
    if (error)
        g_error_free(error);
    return certificate;
}

// An https server with the certificate of `pem_file`.
struct TlsServer {
    explicit TlsServer(const std::string& pem_file)
        : certificate(certificate_from(pem_file))
        , server(certificate, tls_page)
    {
    }
    ~TlsServer() { g_clear_object(&certificate); }
    int port() const { return server.port(); }

    GTlsCertificate* certificate;
    test::HttpsServer server;
};

class TrustedTls : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (folder.empty())
            GTEST_SKIP() << "run through tests/gtk/trusted_tls.py, which makes the certificates";
    }
    ~TrustedTls() override
    {
        desktop.reset();
        backend.reset();
    }
    HtmlView& load_view() { return load_view({ "", data_dirs.emplace_back().path() }); }
    HtmlView& load_view(WebOptions options)
    {
        desktop.reset();
        backend.reset();
        backend = std::make_unique<GtkBackend>(options);
        desktop = std::make_unique<Desktop>(*backend, nullptr);
        ready = started = 0;
        return test::load_view_window(*desktop, Frame::Fixed, [this](HtmlView& view) {
            view.on_document_ready = [this] { ++ready; };
            view.on_download_started = [this] { ++started; };
            view.https_first = [](const std::string& host) { return siteinfo::listed_host(host); };
        });
    }
    std::string pem(const char* kind) const { return folder + "/" + kind + ".pem"; }
    std::string https(int port) const { return "https://" + host + ":" + std::to_string(port) + "/"; }
    void load(HtmlView& view, const std::string& address)
    {
        const int before = ready;
        view.set_address(address);
        ASSERT_TRUE(spin_until([&] { return ready > before; }, 15000)) << address;
    }

    const std::string folder = env("ZEPH_TEST_TLS_DIR");
    // The listed host where the namespace leads it to 127.0.0.1; the address itself elsewhere.
    const std::string host = env("ZEPH_TEST_TLS_HOST").empty() ? "127.0.0.1" : env("ZEPH_TEST_TLS_HOST");
    const bool trusted = !env("ZEPH_TEST_TLS_HOST").empty();
    std::list<zeph::test::TempDir> data_dirs;
    std::unique_ptr<GtkBackend> backend;
    std::unique_ptr<Desktop> desktop;
    int ready = 0;
    int started = 0;
};

struct CertificateCase {
    const char* kind;
    unsigned problem; // the bit the engine must report; 0 for none
    PageState state; // with the CA trusted and the listed host's name
};

TEST_F(TrustedTls, EachCertificateGivesItsState)
{
    const CertificateCase cases[] = {
        { "sound", 0, PageState::Certified },
        { "expired", Expired, PageState::AtRisk },
        { "wrong_host", WrongHost, PageState::AtRisk },
        { "self_signed", UnknownIssuer, PageState::AtRisk },
    };
    for (const CertificateCase& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!trusted && c.problem == 0)
            continue; // nothing is sound without the CA
        TlsServer server(pem(c.kind));
        HtmlView& view = load_view();
        load(view, https(server.port()));
        const Connection connection = view.connection();
        EXPECT_TRUE(connection.encrypted);
        ASSERT_TRUE(connection.certificate);
        if (c.problem == 0) {
            EXPECT_EQ(connection.problems, 0u);
            EXPECT_EQ(view.title(), "加密页");
        } else {
            EXPECT_TRUE(connection.problems & c.problem) << connection.problems;
            EXPECT_NE(view.title(), "加密页");
            EXPECT_EQ(server.server.hits, 0) << "a refused certificate gets no request";
        }
        const siteinfo::PageFacts facts = siteinfo::page_facts(view);
        if (trusted)
            EXPECT_EQ(facts.state, c.state);
        else
            EXPECT_EQ(facts.state, PageState::AtRisk);
    }
}

// A refused certificate tells nothing of the next failed load. Gone on past, the page shows
// and stays at risk.
TEST_F(TrustedTls, ARefusedCertificateIsTheCurrentPagesOnly)
{
    TlsServer server(pem("expired"));
    HtmlView& view = load_view();
    load(view, https(server.port()));
    ASSERT_TRUE(view.connection().problems & Expired);
    // Nothing listens there: the page of ours that says so came over no connection at all, and
    // a listed host's name certifies nothing.
    load(view, "https://" + host + ":9/");
    EXPECT_FALSE(view.connection().certificate) << view.connection().certificate->subject;
    EXPECT_EQ(view.connection().problems, 0u);
    EXPECT_FALSE(view.connection().encrypted);
    EXPECT_EQ(siteinfo::page_facts(view).state, PageState::NotCertified);

    load(view, https(server.port()));
    ASSERT_TRUE(view.connection().problems & Expired);
    auto* web = dynamic_cast<WebKitView*>(view.engine())->web_view();
    // The page's script may not run at once on a busy machine: pressed until it has gone on.
    ASSERT_TRUE(spin_until(
        [&] {
            webkit_web_view_evaluate_javascript(web, "document.getElementById('continue')?.click()", -1,
                nullptr, nullptr, nullptr, nullptr, nullptr);
            test::spin_for(200);
            return view.title() == "加密页";
        },
        20000));
    EXPECT_TRUE(view.connection().problems & Expired);
    EXPECT_EQ(siteinfo::page_facts(view).state, PageState::AtRisk);
}

// A listed host asked for over http goes over https first.
TEST_F(TrustedTls, ListedHostsAreAskedForOverHttpsFirst)
{
    if (!trusted)
        GTEST_SKIP() << "needs the listed host's name led to 127.0.0.1";
    TlsServer secure(pem("sound"));
    HtmlView& view = load_view();
    const std::string port = std::to_string(secure.port());
    load(view, "http://" + host + ":" + port + "/");
    EXPECT_EQ(view.address(), "https://" + host + ":" + port + "/");
    EXPECT_EQ(siteinfo::page_facts(view).state, PageState::Certified);
}

// Where https cannot be reached (here a proxy that will not tunnel), the address goes over
// http after all, within the same load; an unlisted host is never tried over https.
TEST_F(TrustedTls, HttpOnlyWhenHttpsCannotBeReached)
{
    test::LocalServer proxy;
    proxy.serve("/", { "<title>明文页</title>", "text/html; charset=utf-8", 200, {} });
    for (const char* address : { "http://www.icbc.com.cn", "http://unlisted.example/" }) {
        SCOPED_TRACE(address);
        HtmlView& view = load_view({ proxy.url(""), data_dirs.emplace_back().path() });
        const size_t asked = proxy.requests().size();
        load(view, address);
        const std::string loaded = std::string(address).ends_with('/') ? address : address + std::string("/");
        EXPECT_EQ(view.address(), loaded);
        EXPECT_EQ(view.title(), "明文页");
        EXPECT_EQ(started, 1) << "one load";
        EXPECT_EQ(siteinfo::page_facts(view).state, PageState::NotEncrypted);
        std::vector<std::string> requests(proxy.requests().begin() + asked, proxy.requests().end());
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back(), loaded);
        const bool tried_https = requests.size() > 1 && requests.front().find("443") != std::string::npos;
        EXPECT_EQ(tried_https, std::string(address).find("icbc") != std::string::npos) << requests.front();
    }
}

} // namespace
} // namespace zeph::gtk
