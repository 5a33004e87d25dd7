// What a page sends or opens reaches the one view as it was meant: a form posted to a new window
// arrives as its POST, a blank window written into leaves the page in place, and a load that
// never replaced the page (stopped, or a download) leaves the page's title alone.

#include "gtk_test_support.h"
#include "web_page_support.h"

#include "toolkit/desktop.h"
#include "toolkit/gtk/web_context.h"
#include "toolkit/gtk/web_dialogs.h"
#include "toolkit/gtk/webkit_view.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zeph::gtk {
namespace {

using test::spin_for;
using test::spin_until;

using test::html_page;
using test::page;

// Takes connections into its backlog and never answers: a load to it stays under way.
class SilentServer {
public:
    // The port is left at 0, so the system picks a free one and getsockname reads it back. The
    // kernel completes connections for a listening socket without an accept, so the client
    // connects, sends its request and waits.
    SilentServer()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_socket, 8);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    // Closing the socket ends the connections still waiting in the backlog, so the object must
    // live as long as a load to it should hang.
    ~SilentServer() { close(m_socket); }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

class PageSendsTest : public ::testing::Test {
protected:
    PageSendsTest()
    {
        // web_dialogs() is shared by the whole process and a test may replace its functions, so it
        // is saved here and put back by the destructor.
        saved_dialogs = web_dialogs();
        server.serve("/first", page(html_page("第一页", "<p>你好</p>")));
        server.serve("/second", page(html_page("第二页", "<p>second</p>")));
    }
    ~PageSendsTest() override
    {
        // The desktop was built on the backend and goes first. Both go before the members are
        // destroyed: the view's callbacks write to `titles` and the counters, which are declared
        // later and would otherwise be gone before the view.
        desktop.reset();
        backend.reset();
        web_dialogs() = saved_dialogs;
    }

    // Each test calls this before its first load. The callbacks are set while the window is being
    // made, so they record from the start. The view belongs to the window and is valid until the
    // desktop is reset.
    HtmlView& load_view()
    {
        backend = std::make_unique<GtkBackend>(WebOptions {});
        desktop = std::make_unique<Desktop>(*backend, nullptr);
        return test::load_view_window(*desktop, Frame::Resizable, [this](HtmlView& view) {
            view.on_title_changed = [this, &view] { titles.push_back(view.title()); };
            // Goes up for ordinary page loads too, not just for files: a test below uses it to see
            // that a load is under way.
            view.on_download_started = [this] { ++downloads_started; };
            view.on_document_ready = [this] { ++documents_ready; };
        });
    }

    WebKitWebView* web(HtmlView& view) { return dynamic_cast<WebKitView*>(view.engine())->web_view(); }

    // The count runs from the start of the test, not from this call. wait_ready(1) therefore suits
    // the first load only; later ones compare documents_ready with a value taken beforehand.
    bool wait_ready(int count)
    {
        return spin_until([&] { return documents_ready >= count; }, 15000);
    }

    std::string run_script(HtmlView& view, const std::string& script)
    {
        return test::run_script(web(view), script);
    }

    // Searches from the newest request back, so with several to the same path the latest is
    // returned; null if the path was never asked for.
    const test::LocalServer::Received* last_request_for(const std::string& path) const
    {
        for (auto it = server.received().rbegin(); it != server.received().rend(); ++it) {
            if (it->path == path)
                return &*it;
        }
        return nullptr;
    }

    test::LocalServer server;
    std::unique_ptr<GtkBackend> backend;
    std::unique_ptr<Desktop> desktop;
    WebDialogs saved_dialogs;
    // Each title the view has reported, in order, until a test clears the list.
    std::vector<std::string> titles;
    int downloads_started = 0;
    int documents_ready = 0;
};

TEST_F(PageSendsTest, FormSentToANewWindowArrivesAsItsPost)
{
    struct Case {
        const char* name;
        std::string form; // the page's body
        std::string send; // the script that sends it
    };
    // The value holds Chinese characters, a space and an ampersand, so a body that is lost, cut or
    // encoded twice on its way can't match.
    const std::string fields = "<input name=\"q\" value=\"青鸢 a&b\"><input name=\"n\" value=\"1\">";
    const Case cases[] = {
        { "submit() of a target=_blank form",
            "<form method=\"post\" action=\"/target\" target=\"_blank\">" + fields + "</form>",
            "document.forms[0].submit()" },
        { "a button of a form to a named window",
            "<form method=\"post\" action=\"/target\" target=\"results\">" + fields
                + "<button id=\"b\">go</button></form>",
            "document.getElementById('b').click()" },
        { "a button whose formtarget is _blank",
            "<form method=\"post\" action=\"/target\">" + fields
                + "<button id=\"b\" formtarget=\"_blank\">go</button></form>",
            "document.getElementById('b').click()" },
        { "requestSubmit() under a base target",
            "<base target=\"_blank\"><form method=\"post\" action=\"/target\">" + fields + "</form>",
            "document.forms[0].requestSubmit()" },
    };
    server.serve("/target", page(html_page("结果", "<p>posted</p>")));
    // The scripts run without a user's click, and WebKit refuses them a new window unless this is
    // on. The settings are shared, so it is turned off again at the end.
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), TRUE);
    HtmlView& view = load_view();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path gets another form in each round.
        server.serve("/form", page(html_page("表单", c.form)));
        view.set_address(server.url("/form"));
        // The previous round left the view at /target, so address and title together show that the
        // new form has arrived before a script touches it.
        ASSERT_TRUE(
            spin_until([&] { return view.address() == server.url("/form") && view.title() == "表单"; }));
        // Both counts are taken just before sending. The wait below asks for the address as well,
        // because a late ready event of the form page could raise the count on its own.
        int ready = documents_ready;
        size_t received = server.received().size();
        // The trailing string gives the script a plain value to return, since the submitting calls
        // return undefined.
        run_script(view, c.send + "; 'sent'");
        ASSERT_TRUE(
            spin_until([&] { return documents_ready > ready && view.address() == server.url("/target"); }));
        const auto* request = last_request_for("/target");
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->method, "POST");
        // 青鸢 is sent as its six UTF-8 bytes, the space as a plus and the ampersand inside the
        // value as %26, which leaves the bare ampersand to separate the two fields.
        EXPECT_EQ(request->body, "q=%E9%9D%92%E9%B8%A2+a%26b&n=1");
        // A new window's request replayed by address would add a second entry: from 3 received
        // before, only 4 is right.
        EXPECT_EQ(server.received().size(), received + 1) << "sent once, not again as a GET";
    }
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), FALSE);
}

// 地址栏 shows such an address decoded and hands it back so; the request carries it encoded.
TEST_F(PageSendsTest, ChineseAddressIsSentEncoded)
{
    server.serve("/wiki/中国", page(html_page("中国", "<p>zh</p>")));
    HtmlView& view = load_view();
    view.set_address(server.url("/wiki/中国"));
    ASSERT_TRUE(wait_ready(1));
    // The server reads the path decoded; the address the engine asked for is the escaped one.
    EXPECT_EQ(server.hits("/wiki/中国"), 1);
    // 中 is E4 B8 AD in UTF-8 and 国 is E5 9B BD, each byte written as a percent escape.
    EXPECT_EQ(view.address(), server.url("/wiki/%E4%B8%AD%E5%9B%BD"));
    EXPECT_EQ(view.title(), "中国");
}

TEST_F(PageSendsTest, FormToAFrameOfThePageStillGoesThere)
{
    server.serve("/target", page(html_page("结果", "<p>posted</p>")));
    // The form's target names a frame inside the page, so unlike the forms above it must not be
    // taken over by the view.
    server.serve("/framed",
        page(html_page("框架",
            "<iframe name=\"inner\" src=\"/second\"></iframe>"
            "<form method=\"post\" action=\"/target\" target=\"inner\"><input name=\"q\" "
            "value=\"x\"></form>")));
    HtmlView& view = load_view();
    view.set_address(server.url("/framed"));
    ASSERT_TRUE(wait_ready(1));
    // The frame has to have asked for its first page before the form is sent into it.
    ASSERT_TRUE(spin_until([&] { return server.hits("/second") > 0; }));
    run_script(view, "document.forms[0].submit(); 'sent'");
    // This shows only that the request went out; where the answer landed is polled for next.
    ASSERT_TRUE(spin_until([&] { return server.hits("/target") > 0; }));
    // The answer takes a while to reach the frame on a busy machine; sent to the whole view, the
    // frame is gone and never shows it.
    EXPECT_TRUE(spin_until(
        [&] { return run_script(view, "frames['inner'] ? frames['inner'].document.title : ''") == "结果"; }));
    EXPECT_EQ(view.address(), server.url("/framed")) << "the frame took the answer, not the whole view";
}

TEST_F(PageSendsTest, BlankWindowWrittenIntoLeavesThePageAndFollowsWhereItIsSent)
{
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), TRUE);
    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));
    // Taken after the first page is ready, so any later rise means that something loaded over it.
    int ready = documents_ready;
    // The window is kept in a global so that a later script can reach it. The value of the last
    // expression, the written text, is what comes back.
    EXPECT_EQ(run_script(view,
                  "window.opened = window.open('about:blank'); opened.document.write('<p id=w>写入</p>');"
                  "opened.document.getElementById('w').textContent"),
        "写入")
        << "the script still has its window";
    // Nothing is expected to happen, so there is no event to wait for; the pause gives an unwanted
    // load time to show up.
    spin_for(500);
    EXPECT_EQ(view.address(), server.url("/first"));
    EXPECT_EQ(view.title(), "第一页");
    EXPECT_EQ(documents_ready, ready) << "nothing loaded over the page";

    // Sent on somewhere, the blank window's page is one the user should see.
    run_script(view, "opened.location.href = '" + server.url("/second") + "'; 'sent'");
    // The blank window has no view of its own on the screen: its navigation has to arrive in this
    // view, as a new document at the new address.
    EXPECT_TRUE(
        spin_until([&] { return documents_ready > ready && view.address() == server.url("/second"); }));
    // Put back for the tests that run after this one in the same process.
    webkit_settings_set_javascript_can_open_windows_automatically(shared_web_settings(), FALSE);
}

TEST_F(PageSendsTest, LoadsThatNeverReplacedThePageKeepItsTitle)
{
    SilentServer silent;
    // The type and the attachment header make WebKit treat the answer as a download instead of a
    // page.
    test::LocalServer::Page file = page(std::string(2000, 'z'));
    file.content_type = "application/octet-stream";
    file.headers["Content-Disposition"] = "attachment; filename=\"data.bin\"";
    server.serve("/data.bin", file);
    // Answers at once in place of the save dialog, which would wait for a user. The fixture's
    // destructor restores the saved one.
    web_dialogs().choose_save_path
        = [](GtkWidget*, const std::string&, const std::string&) { return std::string(); };

    HtmlView& view = load_view();
    view.set_address(server.url("/first"));
    ASSERT_TRUE(wait_ready(1));

    // Stopped while the server has not answered.
    int started = downloads_started, ready = documents_ready;
    // Drops the title of the first page, so whatever is in the list afterwards came from the loads
    // under test.
    titles.clear();
    view.set_address(silent.url("/never"));
    // Stop must come after the load has begun, or there would be nothing to stop and the check
    // would prove nothing.
    ASSERT_TRUE(spin_until([&] { return downloads_started > started; }));
    spin_for(200);
    view.command(BrowserCommand::Stop);
    // A stopped load reports a ready document too, so this marks its end. The pause after it
    // leaves time for a late title change.
    ASSERT_TRUE(spin_until([&] { return documents_ready > ready; }));
    spin_for(200);
    // Compared with an empty list instead of asking for its size, so a failure prints the titles
    // that came.
    EXPECT_EQ(titles, std::vector<std::string> {}) << "stopped";
    EXPECT_EQ(view.title(), "第一页");

    // A link that turns into a download.
    ready = documents_ready;
    view.set_address(server.url("/data.bin"));
    // A load that becomes a download also ends with a ready event. The hit count makes sure that
    // the request really reached the server.
    ASSERT_TRUE(spin_until([&] { return server.hits("/data.bin") > 0 && documents_ready > ready; }));
    spin_for(200);
    // The list was not cleared in between, so it covers both loads.
    EXPECT_EQ(titles, std::vector<std::string> {}) << "download";
    EXPECT_EQ(view.title(), "第一页");
    // The address must fall back as well: the page on show is still the first one.
    EXPECT_EQ(view.address(), server.url("/first"));
}

} // namespace
} // namespace zeph::gtk
