// 分享窗口 on the whole program: the QR service request and the status line when a service is
// configured; the code drawn on this computer, and nothing sent, when none is.

#include "feedback/share_request.h"
#include "feedback/share_window.h"
#include "support/headless_app.h"
#include "support/pictures.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

namespace zeph::feedback {
namespace {

constexpr const char* token = "Ab3dEf6hIj9kLm2nOp5qRs8";
constexpr const char* loading_text = "别急,草料君正在加载";
constexpr const char* offline_text = "哎呀，网络出了点状况，请检查您的网络！";
constexpr const char* ready_text = "二维码生成完毕，请您开扫吧！";

// The query parameters of `address` as the service reads them, decoded, in order.
std::vector<std::pair<std::string, std::string>> query_of(const std::string& address)
{
    std::vector<std::pair<std::string, std::string>> params;
    GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_ENCODED_QUERY, nullptr);
    if (!uri)
        return params;
    const char* query = g_uri_get_query(uri);
    GUriParamsIter iter;
    g_uri_params_iter_init(&iter, query ? query : "", -1, "&", G_URI_PARAMS_NONE);
    char* name = nullptr;
    char* value = nullptr;
    while (g_uri_params_iter_next(&iter, &name, &value, nullptr)) {
        params.emplace_back(name, value);
        g_free(name);
        g_free(value);
    }
    g_uri_unref(uri);
    return params;
}

TEST(ShareRequest, AddressStaysWholeInsideTheTextValue)
{
    struct Case {
        const char* name;
        std::string text;
        const char* encoded;
    };
    const Case cases[] = {
        { "plain", "abc", "abc" },
        { "ampersand", "a&mhid=x", "a%26mhid%3Dx" },
        { "hash", "http://h/#top", "http%3A%2F%2Fh%2F%23top" },
        { "equals", "q=1", "q%3D1" },
        { "spaces", "a b", "a%20b" },
        { "plus and percent", "1+1=2 100%", "1%2B1%3D2%20100%25" },
        { "empty", "", "" },
        { "Chinese as UTF-8", "中文", "%E4%B8%AD%E6%96%87" },
        { "unreserved kept", "A-z_0.9~", "A-z_0.9~" },
        { "a whole address", "https://www.baidu.com/s?wd=点评&ie=utf-8#r",
            "https%3A%2F%2Fwww.baidu.com%2Fs%3Fwd%3D%E7%82%B9%E8%AF%84%26ie%3Dutf-8%23r" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(query_value(c.text), c.encoded) << c.name;
        const std::string request = qr_request_address("qr.example.org", token, c.text);
        EXPECT_EQ(request,
            std::string("http://qr.example.org/api/qrcode/code?text=") + c.encoded + "&mhid=" + token)
            << c.name;
        auto params = query_of(request);
        ASSERT_EQ(params.size(), 2u) << c.name;
        EXPECT_EQ(params[0], std::make_pair(std::string("text"), c.text)) << c.name;
        EXPECT_EQ(params[1], std::make_pair(std::string("mhid"), std::string(token))) << c.name;
    }
}

TEST(ShareRequest, EndpointFormsGiveOneBaseAddress)
{
    struct Case {
        const char* endpoint;
        const char* home;
    };
    const Case cases[] = {
        { "qr.example.org", "http://qr.example.org" },
        { "qr.example.org/", "http://qr.example.org" },
        { "http://127.0.0.1:8080", "http://127.0.0.1:8080" },
        { "http://127.0.0.1:8080//", "http://127.0.0.1:8080" },
        { "https://qr.example.org", "https://qr.example.org" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qr_service_home(c.endpoint), c.home) << c.endpoint;
        EXPECT_EQ(
            qr_request_address(c.endpoint, "t", "x"), std::string(c.home) + "/api/qrcode/code?text=x&mhid=t")
            << c.endpoint;
    }
}

class Share : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.settings.qr_endpoint = "http://qr.example.org";
        app.settings.qr_token = token;
    }

    EditBox& address_bar() const { return app.main().get<EditBox>("地址栏"); }
    // Opens the window as the menu does. `as_created` runs where the modal loop would, before
    // any page of the view has loaded; headless, the load then returns with the window open.
    Window& open_share(std::function<void(Window&)> as_created = {})
    {
        app.backend.on_modal(share_window, [as_created](Window& share) {
            if (as_created)
                as_created(share);
        });
        // From inside a handler of 主窗口, as the menu opens it: pages load only once the
        // handlers have returned.
        EventScope in_handler(app.main());
        Window* share = app.desktop.load_window(share_window, Modality::Modal);
        if (!share)
            throw std::runtime_error("the share window did not stay open");
        return *share;
    }
    ScriptedEngine& view_engine() const { return app.engine("二维码浏览框", share_window); }
    HtmlView& view(Window& share) const { return share.get<HtmlView>("二维码浏览框"); }
    std::string status(Window& share) const { return share.get<Label>("透明标签1").caption(); }
    bool ready_shown(Window& share) const { return share.get<Label>("透明标签2").visible(); }
    std::string request_for(const std::string& text) const
    {
        return "http://qr.example.org/api/qrcode/code?text=" + query_value(text) + "&mhid=" + token;
    }

    test::HeadlessApp app;
};

TEST_F(Share, RequestsTheCodeOfTheAddressBarText)
{
    app.start();
    // Typed and not yet visited: the code is for what the bar holds.
    const std::string typed = "http://typed.example/a b?x=1&y=2#z";
    address_bar().user_replace(typed);
    Window& share = open_share([&](Window& share) {
        EXPECT_EQ(status(share), loading_text);
        EXPECT_TRUE(view(share).disabled());
        EXPECT_FALSE(ready_shown(share));
        // The start page was asked for as the view was built; the request replaces it.
        EXPECT_EQ(view_engine().navigations(),
            (std::vector<std::string> { app.settings.search_baidu + "/", request_for(typed) }));
    });
    EXPECT_EQ(view(share).address(), request_for(typed));
    EXPECT_EQ(status(share), "技术支持：草料二维码（官网：http://qr.example.org）");
    EXPECT_TRUE(share.get<Label>("透明标签1").visible());
    EXPECT_TRUE(ready_shown(share));
    EXPECT_TRUE(view(share).disabled());
}

TEST_F(Share, EmptyAddressBarSendsAnEmptyText)
{
    app.start();
    address_bar().user_replace("");
    open_share();
    ASSERT_FALSE(view_engine().navigations().empty());
    EXPECT_EQ(
        query_of(view_engine().navigations().back())[0], std::make_pair(std::string("text"), std::string()));
}

TEST_F(Share, WithoutConnectionNoRequestAndTheViewStaysEnabled)
{
    app.start();
    app.online.online = false;
    const std::string start_page = app.settings.search_baidu + "/";
    app.backend.web.serve(start_page, { "", {}, true });
    Window& share = open_share([&](Window& share) {
        EXPECT_EQ(status(share), loading_text);
        EXPECT_FALSE(ready_shown(share));
    });
    EXPECT_EQ(view_engine().navigations(), std::vector<std::string> { start_page });
    EXPECT_FALSE(view(share).disabled());
    EXPECT_EQ(status(share), offline_text);
    EXPECT_FALSE(ready_shown(share));
}

TEST_F(Share, ConnectionLostBeforeTheAnswerShowsTheNoConnectionText)
{
    app.start();
    Window& share = open_share([&](Window&) { app.online.online = false; });
    EXPECT_EQ(status(share), offline_text);
    EXPECT_FALSE(ready_shown(share));
    // Every later page of the view runs the three steps again.
    app.online.online = true;
    view(share).raise_document_ready(view(share).address());
    EXPECT_TRUE(status(share).starts_with("技术支持：草料二维码"));
    EXPECT_TRUE(ready_shown(share));
}

TEST_F(Share, ServiceErrorPageStillShowsTheCreditLine)
{
    app.start();
    address_bar().user_replace("http://a.example/");
    app.backend.web.serve(request_for("http://a.example/"), { "", {}, true });
    Window& share = open_share();
    EXPECT_TRUE(status(share).starts_with("技术支持：草料二维码"));
    EXPECT_TRUE(ready_shown(share));
}

TEST_F(Share, EveryOpeningMakesItsOwnRequest)
{
    app.start();
    address_bar().user_replace("http://a.example/");
    open_share().user_close();
    app.settle();
    open_share();
    EXPECT_EQ(view_engine().navigations().back(), request_for("http://a.example/"));
    EXPECT_EQ(app.backend.shown().back().name, share_window);
    EXPECT_TRUE(app.backend.shown().back().modal);
}

std::optional<std::string> scan(const std::string& png, const std::string& dir, bool bytes = false)
{
    return test::read_qr_code(png, dir, bytes);
}

TEST_F(Share, WithoutServiceTheCodeIsDrawnHereAndNothingIsSent)
{
    app.settings.qr_endpoint.clear();
    app.start();
    const size_t requests_before = app.http.requests.size();
    const int checks_before = app.online.checks;
    struct Case {
        std::string address;
        bool ascii;
    };
    const Case cases[] = {
        { "https://www.baidu.com/s?wd=%E7%82%B9%E8%AF%84&ie=utf-8#top", true },
        { "http://typed.example/a b?x=1&y=2", true },
        { "https://www.baidu.com/s?wd=点评&ie=utf-8#结果", false },
        { "file:///home/user/页面.html", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        address_bar().user_replace(c.address);
        Window& share = open_share();
        app.settle();
        auto& code = share.get<PictureBox>("二维码图片");
        EXPECT_TRUE(code.visible());
        EXPECT_FALSE(view(share).visible());
        EXPECT_TRUE(view_engine().navigations().empty());
        EXPECT_EQ(status(share), "二维码由本机生成，网址没有发送到任何地方");
        EXPECT_TRUE(ready_shown(share));
        // Read as a phone reads it: the code itself says how its bytes are to be taken.
        EXPECT_EQ(scan(code.picture(), app.dir.path()), c.address);
        if (c.ascii) {
            EXPECT_EQ(scan(code.picture(), app.dir.path(), true), c.address);
        }
        share.user_close();
        app.settle();
    }
    EXPECT_EQ(app.http.requests.size(), requests_before);
    EXPECT_EQ(app.online.checks, checks_before);
}

TEST_F(Share, WithoutServiceAnEmptyAddressBarDrawsNoCode)
{
    app.settings.qr_endpoint.clear();
    app.start();
    address_bar().user_replace("");
    Window& share = open_share();
    EXPECT_FALSE(share.get<PictureBox>("二维码图片").visible());
    EXPECT_EQ(status(share), "无法为当前地址生成二维码");
    EXPECT_FALSE(ready_shown(share));
}

} // namespace
} // namespace zeph::feedback
