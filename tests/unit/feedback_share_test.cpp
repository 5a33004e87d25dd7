// 分享窗口 on the whole program: the QR service request and the status line when a service is
// configured; the code drawn on this computer, and nothing sent, when none is.

#include "feedback/share_request.h"
#include "feedback/share_window.h"
#include "platform/qr_image.h"
#include "support/headless_app.h"
#include "support/pictures.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

namespace zeph::feedback {
namespace {

// Checks how the share window turns the text of the address bar into a QR code, in both of its
// modes. With a service configured, the window sends its web view to a request address, and the
// tests follow that address, the status line and the ready line through online, offline and
// delayed connection answers. Without one, the code is drawn locally, and the tests scan the
// picture back, measure its modules and check that nothing was sent. The endpoint that picks the
// mode is set before start(). The last test uses the same scanning and measuring helpers on the
// code in 关注窗口.
constexpr const char* token = "Ab3dEf6hIj9kLm2nOp5qRs8";
constexpr const char* loading_text = "别急,草料君正在加载";
constexpr const char* offline_text = "哎呀，网络出了点状况，请检查您的网络！";
constexpr const char* ready_text = "二维码生成完毕，请您开扫吧！";

// The query parameters of `address` as the service reads them, decoded, in order.
std::vector<std::pair<std::string, std::string>> query_of(const std::string& address)
{
    std::vector<std::pair<std::string, std::string>> params;
    // The flag keeps the query percent-encoded through the parse. Decoded too early, the %26 in
    // a%26mhid%3Dx would turn into a separator and split one value into two parameters.
    GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_ENCODED_QUERY, nullptr);
    if (!uri)
        return params;
    const char* query = g_uri_get_query(uri);
    GUriParamsIter iter;
    // The iterator needs a string, so an address without a query is read as an empty one. -1 means
    // the string ends at its NUL. With G_URI_PARAMS_NONE a plus sign stays a plus and is not read
    // as a space.
    g_uri_params_iter_init(&iter, query ? query : "", -1, "&", G_URI_PARAMS_NONE);
    char* name = nullptr;
    char* value = nullptr;
    while (g_uri_params_iter_next(&iter, &name, &value, nullptr)) {
        params.emplace_back(name, value);
        // Each round hands over newly allocated strings; the vector has made its own copies by
        // now.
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
    // Unencoded, the ampersand case would end text at "a" and slip in an mhid of its own ahead of
    // the real token. The # of the hash case would turn the rest of the request, token included,
    // into a fragment.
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
        // Exactly two parameters shows that nothing of the text spilled out of its value. The
        // check is fatal because both are indexed next.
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
    // Leaves start() to the tests, since those without a service must clear the endpoint first.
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
            // The default argument is an empty function, and calling one would throw
            // std::bad_function_call.
            if (as_created)
                as_created(share);
        });
        // From inside a handler of 主窗口, as the menu opens it: pages load only once the
        // handlers have returned.
        EventScope in_handler(app.main());
        Window* share = app.desktop.load_window(share_window, Modality::Modal);
        // Throws because ASSERT macros need a function returning void, and this one returns a
        // reference. GoogleTest reports the exception as a failure of the test.
        if (!share)
            throw std::runtime_error("the share window did not stay open");
        // in_handler ends with this return, which lets the held pages load: the caller gets a
        // window whose view has already answered, unless a probe is pending.
        return *share;
    }
    ScriptedEngine& view_engine() const { return app.engine("二维码浏览框", share_window); }
    HtmlView& view(Window& share) const { return share.get<HtmlView>("二维码浏览框"); }
    std::string status(Window& share) const { return share.get<Label>("透明标签1").caption(); }
    bool ready_shown(Window& share) const { return share.get<Label>("透明标签2").visible(); }
    // Encodes with the same query_value() as the program, so it cannot reveal an encoding mistake;
    // the ShareRequest table covers that with literal strings.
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
    // The request's page has loaded by now, and that is what replaced the loading text and brought
    // up the ready line.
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
    // Guards back() below. The last navigation is the request, which follows the start page.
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
    // The start page is asked for in any case, as the view is built. That it is the only entry
    // shows that no request was made.
    EXPECT_EQ(view_engine().navigations(), std::vector<std::string> { start_page });
    // The view is disabled only together with a request, so it stays enabled here.
    EXPECT_FALSE(view(share).disabled());
    EXPECT_EQ(status(share), offline_text);
    EXPECT_FALSE(ready_shown(share));
}

TEST_F(Share, ConnectionLostBeforeTheAnswerShowsTheNoConnectionText)
{
    app.start();
    // The hook runs after the request has gone out and before its page loads. The connection is
    // therefore looked at twice, once to decide on the request and again when the page is ready;
    // this one passes the first look and fails the second.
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
    // Set up before the window opens, because the request is loaded by the time open_share()
    // returns.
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
    // Each new view begins with the start page, so the last navigation is the code's address only
    // if this opening made a request of its own, even for an unchanged address.
    EXPECT_EQ(view_engine().navigations().back(), request_for("http://a.example/"));
    EXPECT_EQ(app.backend.shown().back().name, share_window);
    EXPECT_TRUE(app.backend.shown().back().modal);
}

TEST_F(Share, WaitsForAProbeOnItsWayBeforeItDecides)
{
    app.start();
    address_bar().user_replace("http://a.example/");
    for (bool online : { true, false }) {
        SCOPED_TRACE(online ? "the probe answers online" : "the probe answers offline");
        // Unproven: is_online() alone would say no.
        app.online.online = false;
        app.online.probing = true;
        Window& share = open_share();
        auto& engine = view_engine();
        // Counts what was asked for while the probe is pending, as the base for telling whether
        // the answer adds a request.
        const size_t asked = engine.navigations().size();
        // This name hides the fixture's status() until the end of the loop body, hence caption()
        // below.
        auto& status = share.get<Label>("透明标签1");
        auto& ready = share.get<Label>("透明标签2");
        // The start page has loaded meanwhile; nothing is claimed for it yet.
        app.settle();
        EXPECT_EQ(status.caption(), loading_text);
        EXPECT_FALSE(ready.visible());
        EXPECT_EQ(engine.navigations().size(), asked);
        EXPECT_FALSE(view(share).disabled());

        {
            // Held inside a handler, the request's page is still to load when the answer is in.
            EventScope in_handler(app.main());
            app.online.finish_probe(online);
            // The probe's answer alone decides: online sends the request and disables the view,
            // offline leaves the view enabled.
            EXPECT_EQ(view(share).disabled(), online);
            if (online) {
                EXPECT_EQ(engine.navigations().back(), request_for("http://a.example/"));
                // The start page's answer is dropped: its ready line would claim a code not shown.
                EXPECT_EQ(status.caption(), loading_text);
                EXPECT_FALSE(ready.visible());
            }
        }
        // The handler scope has ended. Online, the request's own page has now loaded and may bring
        // up the ready line; offline, no further page was asked for.
        if (online) {
            EXPECT_TRUE(status.caption().starts_with("技术支持：草料二维码"));
            EXPECT_TRUE(ready.visible());
        } else {
            EXPECT_EQ(engine.navigations().size(), asked);
            EXPECT_EQ(status.caption(), offline_text);
            EXPECT_FALSE(ready.visible());
        }
        // Each round needs a fresh window. engine, status and ready belong to this one and must
        // not be used past this point.
        share.user_close();
        app.settle();
    }
}

TEST_F(Share, ALaterPageKeepsItsTextsUntilTheProbeAnswers)
{
    app.start();
    Window& share = open_share();
    ASSERT_TRUE(ready_shown(share));
    const std::string credit = status(share);
    app.online.probing = true;
    // Two pages become ready during one probe, so two answers are now waited for.
    view(share).raise_document_ready(view(share).address());
    view(share).raise_document_ready(view(share).address());
    EXPECT_EQ(status(share), credit);
    EXPECT_TRUE(ready_shown(share));
    // The first page's wait runs out unanswered; only the newest page's answer counts.
    auto first = std::move(app.online.waiting.front());
    app.online.waiting.erase(app.online.waiting.begin());
    // Says offline on purpose: if this outdated answer counted, the credit would give way to
    // offline_text.
    first(false);
    EXPECT_EQ(status(share), credit);
    app.online.finish_probe(false);
    EXPECT_EQ(status(share), offline_text);
    EXPECT_FALSE(ready_shown(share));
}

TEST_F(Share, ClosedWhileTheProbeRunsIsLeftAlone)
{
    app.start();
    app.online.probing = true;
    Window& share = open_share();
    share.user_close();
    app.settle();
    ASSERT_EQ(app.window(share_window), nullptr);
    // Online is the telling answer here, since at an open window it would send the view to the
    // request address.
    app.online.finish_probe(true);
    app.settle();
    EXPECT_EQ(app.window(share_window), nullptr);
}

// An unreadable picture need not be handled by callers: an empty optional compares unequal to
// every string, so their EXPECT_EQ fails.
std::optional<std::string> scan(const std::string& png, const std::string& dir, bool bytes = false)
{
    return test::read_qr_code(png, dir, bytes);
}

// The module width of a drawn code when every module is a square of whole pixels of one shade
// and the quiet zone is at least four modules wide all round; 0 otherwise.
int whole_pixel_module(const std::string& png)
{
    test::DecodedPicture picture(png);
    if (!picture.loaded())
        return 0;
    // One channel is enough, because a pixel that is neither pure black nor pure white ends the
    // function before it is judged.
    auto dark = [&](int x, int y) { return picture.rgb_at(x, y).r < 128; };
    // The bounds start inverted. A picture without a dark pixel keeps right at -1, so run and
    // module stay 0 and the function returns 0.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            test::Rgb c = picture.rgb_at(x, y);
            if (!(c == test::Rgb { 0, 0, 0 }) && !(c == test::Rgb { 255, 255, 255 }))
                return 0; // blurred by scaling
            if (dark(x, y))
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
                bottom = std::max(bottom, y);
        }
    }
    // The top finder pattern's first row is seven modules of dark.
    int run = 0;
    while (left + run <= right && dark(left + run, top))
        ++run;
    // The three finder patterns reach all four edges of a code, so the dark bounds are the code
    // itself. With modules of 4 pixels the run is 28 and the module 4.
    const int module = run / 7;
    const int side = right - left + 1;
    // QR codes have 21, 25, 29 and so on modules a side, that is 17 plus a multiple of 4. A side
    // of 100 pixels with modules of 4 gives 25, and 25 - 17 = 8 passes. The test for a module of 0
    // must stay ahead of the divisions.
    if (run % 7 != 0 || module == 0 || side != bottom - top + 1 || side % module != 0
        || (side / module - 17) % 4 != 0)
        return 0;
    const int quiet = 4 * module;
    // Each difference counts the light rows or columns outside the code. A 100 pixel code centred
    // in 140 leaves 20 on each side, enough for the 16 that modules of 4 need.
    if (left < quiet || top < quiet || picture.width() - 1 - right < quiet
        || picture.height() - 1 - bottom < quiet)
        return 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Compares each pixel with the top left pixel of its module. With modules of 4, offset
            // 11 is compared with offset 8, since 11 / 4 * 4 = 8.
            if (dark(x, y) != dark(left + (x - left) / module * module, top + (y - top) / module * module))
                return 0;
        }
    }
    return module;
}

// An address of `length` bytes, as long links with many query parameters are.
std::string long_address(size_t length)
{
    std::string address = "https://www.example.org/search?q=zeph";
    // The values vary so that the text is not one repeated pattern: k1 gets 919, k2 gets 838. The
    // loop may overshoot, and substr() then cuts to the exact length.
    for (int i = 0; address.size() < length; ++i)
        address += "&k" + std::to_string(i) + "=v" + std::to_string(i * 7919 % 1000);
    return address.substr(0, length);
}

TEST_F(Share, WithoutServiceTheCodeIsDrawnHereAndNothingIsSent)
{
    app.settings.qr_endpoint.clear();
    app.start();
    // Both counts are taken after start(), so that whatever the program did while starting is left
    // out of the comparison.
    const size_t requests_before = app.http.requests.size();
    const int checks_before = app.online.checks;
    struct Case {
        std::string address;
        bool ascii;
    };
    std::string long_chinese = "https://例子.中国/搜索?词=";
    // Each round adds two characters of three bytes, so the text ends between 450 and 455 bytes
    // and never inside a character.
    while (long_chinese.size() < 450)
        long_chinese += "点评";
    const Case cases[] = {
        { "https://www.baidu.com/s?wd=%E7%82%B9%E8%AF%84&ie=utf-8#top", true },
        { "http://typed.example/a b?x=1&y=2", true },
        { "https://www.baidu.com/s?wd=点评&ie=utf-8#结果", false },
        { "file:///home/user/页面.html", false },
        { long_address(500), true },
        { long_chinese, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.substr(0, 60) + " (" + std::to_string(c.address.size()) + " bytes)");
        address_bar().user_replace(c.address);
        Window& share = open_share();
        app.settle();
        auto& code = share.get<PictureBox>("二维码图片");
        EXPECT_TRUE(code.visible());
        EXPECT_FALSE(view(share).visible());
        // Without a service not even the start page is asked for.
        EXPECT_TRUE(view_engine().navigations().empty());
        EXPECT_EQ(status(share), "二维码由本机生成，网址没有发送到任何地方");
        EXPECT_TRUE(ready_shown(share));
        // Read as a phone reads it: the code itself says how its bytes are to be taken.
        EXPECT_EQ(scan(code.picture(), app.dir.path()), c.address);
        // A picture as wide as its box needs no scaling, which would blur the module edges.
        EXPECT_EQ(test::DecodedPicture(code.picture()).width(), code.width());
        EXPECT_GE(whole_pixel_module(code.picture()), qr_min_module_pixels);
        if (c.ascii) {
            EXPECT_EQ(scan(code.picture(), app.dir.path(), true), c.address);
        }
        share.user_close();
        app.settle();
    }
    EXPECT_EQ(app.http.requests.size(), requests_before);
    // The connection is not even checked, since a code drawn here does not depend on it.
    EXPECT_EQ(app.online.checks, checks_before);
}

TEST_F(Share, WithoutServiceAnAddressTooLongToScanIsNotClaimed)
{
    app.settings.qr_endpoint.clear();
    app.start();
    // Fits a code, but only with modules smaller than the box can show legibly.
    address_bar().user_replace(long_address(1500));
    Window& share = open_share();
    EXPECT_FALSE(share.get<PictureBox>("二维码图片").visible());
    EXPECT_EQ(status(share), "当前地址太长，无法生成可以扫描的二维码");
    EXPECT_FALSE(ready_shown(share));
}

// An empty text is told apart from one that is too long: picture and ready line are hidden in both
// cases, but the status line differs.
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

// 关注窗口's code of the publisher's site, drawn for its 140 x 140 box.
TEST(FollowUsCode, ReadsBackOrTheWindowSaysWhy)
{
    struct Case {
        const char* name;
        std::string website;
        const char* scan_line; // 透明标签1
        bool code;
    };
    // The 500 byte address that still gives a code in the share window is too long here: in 140
    // pixels its modules would be too small.
    const Case cases[] = {
        { "short address", "https://zephbrowser.example.org/", "请使用微信【扫一扫】", true },
        { "Chinese address", "https://例子.中国/关注我们", "请使用微信【扫一扫】", true },
        { "too long for the box", long_address(500), "官网地址太长，无法生成可以扫描的二维码", false },
        { "no address set", "", "没有设置官网地址", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case, because the website is set before start().
        test::HeadlessApp app;
        app.settings.website = c.website;
        app.start();
        std::string picture, scan_line;
        bool follow_line = false;
        // Copies what it needs while the window is open, so the checks below hold no reference to
        // it. If the window never opened, scan_line would stay empty and fail its check.
        app.backend.on_modal("关注窗口", [&](Window& follow) {
            picture = follow.get<PictureBox>("图片框1").picture();
            scan_line = follow.get<Label>("透明标签1").caption();
            follow_line = follow.get<Label>("透明标签2").visible();
        });
        app.click(app.open_menu(), "关于我们");
        EXPECT_EQ(scan_line, c.scan_line);
        EXPECT_EQ(follow_line, c.code);
        if (!c.code) {
            EXPECT_EQ(picture, "");
            continue;
        }
        EXPECT_EQ(scan(picture, app.dir.path()), c.website);
        EXPECT_EQ(test::DecodedPicture(picture).width(), 140);
        EXPECT_GE(whole_pixel_module(picture), qr_min_module_pixels);
    }
}

} // namespace
} // namespace zeph::feedback
