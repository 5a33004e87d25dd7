"""Browsing listed and unlisted sites through the canned proxy, which ends https tunnels with
certificates of a CA the program trusts: a listed site typed over http is asked for over https
first, the nameplate takes the caption and width of the site's row, the favicon of the row is
fetched over https and shown, the title reaches 网页标题 and the browsing tab, and the security
centre (opened from the menu) gives the row's verdict. A page that no row vouches for, right after
a listed one too, says it came in clear."""

import time

from flow_support import (FlowCase, centre, click_showing, colour_at, settled_screenshot, wait_name, wait_text,
                          wait_value)
from harness import (WELL_KNOWN_HOSTS, CannedProxy, Response, TestCA, a11y, canned_page, main, make_favicon,
                     screenshot)

FAVICON_RGB = (0xD0, 0x20, 0x90)  # not a colour the window draws anywhere else
UNLISTED = ("www.unlisted-site.test", "无名小站")
# A listed host in the address, but not as its host (a listed domain inside another domain is held
# by the look-alike warning instead: test_lookalike.py).
# An unlisted host whose pages send the view on to a listed site over http, each its own way.
LEADS = "www.leads-on.test"
ROADS = {
    # path: how the page leads on
    "/meta": "<meta http-equiv='refresh' content='0;url=http://www.baidu.com/'>",
    "/link": "<a id='go' href='http://www.baidu.com/'>百度</a><script>document.getElementById('go').click()</script>",
    "/script": "<script>setTimeout(() => { location.href = 'http://www.baidu.com/'; }, 0)</script>",
    "/form": "<form id='f' action='http://www.baidu.com/' method='get'><input name='wd' value='天气'></form>"
             "<script>document.getElementById('f').submit()</script>",
}
# A page that shows the listed site in a frame of its own: the frame stays a frame.
FRAMING = ("/frame", "框住百度", "<iframe src='http://www.baidu.com/' width='300' height='100'></iframe>")
SPOOF = ("www.evil.test", "仿冒百度", "http://www.evil.test/?from=www.baidu.com&to=baidu.com")

# Rows of the nameplate table, as the program should show them.
SITES = {
    # address                  title       caption      width  favicon host    address-bar left
    "baidu": ("http://www.baidu.com/", "百度一下", "百 度", 60, "www.baidu.com", 297),
    "tianya": ("http://www.tianya.cn/", "天涯社区", "天涯社区", 80, "www.tianya.cn", 316),
}
# What a screen reader hears after the caption: what the badge beside it says.
BADGE_WORDS = {"百 度": "已认证网站，连接已加密", "天涯社区": "未认证网站"}

SAFE = {
    "监测状态": "监测状态：安全",
    "状态说明": "正在为您保驾护航，目前尚未发现风险",
    "攻击来源": "无",
    "具体行为": "无",
    "自我防护": "已开启",
    "自我防护1": "尚未发现",
}
SAFE_BANNER = (0x00, 0xAA, 0x55)
MEDIUM_RISK = {
    "监测状态": "监测状态：中等风险",
    "状态说明": "经查，该页面有漏洞风险，还请您谨慎访问！",
    "攻击来源": "暂未发现",
    "具体行为": "暂无发现",
    "自我防护": "已开启",
    "自我防护1": "页面存在可能安全隐患，建议您谨慎访问。",
}
RISK_BANNER = (0x00, 0x88, 0xCA)
NOT_ENCRYPTED = {
    "监测状态": "监测状态：中等风险",
    "状态说明": "您与该网站之间的连接未加密，网络上的他人可以看到或篡改页面内容，请勿在此输入密码",
    "具体行为": "连接未加密",
}


def pages():
    served = {host: canned_page(title) for host, title in WELL_KNOWN_HOSTS.items()}
    served["www.tianya.cn"] = canned_page("天涯社区")
    served[UNLISTED[0]] = canned_page(UNLISTED[1])
    served[SPOOF[0]] = canned_page(SPOOF[1])
    return served


def routes():
    served = {(LEADS, path): Response(body=canned_page("转到百度", body).encode("utf-8")) for path, body in ROADS.items()}
    served[(LEADS, "/redirect")] = Response(302, b"", headers={"Location": "http://www.baidu.com/"})
    served[(LEADS, FRAMING[0])] = Response(body=canned_page(FRAMING[1], FRAMING[2]).encode("utf-8"))
    return served


class Browsing(FlowCase):
    def make_proxy(self):
        return CannedProxy(pages=pages(), routes=routes(), favicon=make_favicon(FAVICON_RGB), tls=TestCA())

    def setUp(self):
        super().setUp()
        self.start()
        self.main = self.window("主窗口")
        self.plate = self.main.wait_for("铭牌标识")
        # The nameplate's start look depends on the first probe; let it answer before browsing.
        self.proxy.wait_for_request("www.baidu.com", "/")

    def visit(self, address, title):
        since = time.monotonic()
        view = self.main.wait_for("青鸢浏览框")
        shown = view.document()
        self.main.wait_for("地址栏").type_into(address, then=a11y.KEY_ENTER)
        view.wait_for_document(title, replacing=shown)
        wait_text(self.main.wait_for("网页标题"), title, what="网页标题")
        return since

    def assert_nameplate(self, caption, width):
        wait_name(self.plate, caption + "，" + BADGE_WORDS[caption], what="the name of 铭牌标识")
        a11y.wait_until(lambda: self.plate.size()[0] == width, 10,
                        "铭牌标识 never took the width %d (it is %d)" % (width, self.plate.size()[0]))

    def assert_browsing_tab(self, title):
        expected = "当前浏览页：" + title

        def caption():
            tab = self.page_tab(self.main, "当前浏览页")
            return tab.name if tab else None
        wait_value(caption, expected, 10, "the browsing tab's caption")

    def assert_verdict(self, texts, banner, shot):
        for control, text in texts.items():
            wait_text(self.main.wait_for(control), text, what=control)
        # The banner's middle lies clear of the texts over it.
        path = settled_screenshot(shot)
        self.assertEqual(colour_at(path, centre(self.main.wait_for("顶部图片"))), banner,
                         "顶部图片 shows the verdict's banner (screenshot %s)" % path)

    def open_security_centre(self):
        self.menu_entry(self.main, "安全中心")
        self.wait_current_page(self.main, "安全中心")

    def wait_for_site_icon(self, name):
        """Screenshots until 网站图标 shows the favicon's colour; the last one is kept."""
        icon = self.main.wait_for("网站图标")

        def shown():
            return colour_at(screenshot(name), centre(icon)) == FAVICON_RGB
        a11y.wait_until(shown, 15, "网站图标 never showed the favicon served for the site", interval=0.3)

    def test_listed_site_gets_its_nameplate_icon_title_and_safe_verdict(self):
        address, title, caption, width, favicon_host, bar_left = SITES["baidu"]
        since = self.visit(address, title)
        self.assert_nameplate(caption, width)
        self.assertEqual(self.main.wait_for("地址栏").geometry_in(self.main)[0], bar_left,
                         "地址栏 stands beside the nameplate")
        self.assert_browsing_tab(title)
        icon = self.proxy.wait_for_request(favicon_host, "/favicon.ico", since=since)
        self.assertEqual(icon.scheme, "https", "the icon of an https page is asked for over https")
        self.wait_for_site_icon("browsing_listed_site")
        page = self.proxy.requests(favicon_host, "/")
        self.assertEqual([r.scheme for r in page if r.time >= since], ["https"],
                         "typed over http, the listed site is asked for over https only")
        wait_text(self.main.wait_for("地址栏"), "https://www.baidu.com/", what="地址栏")

        self.open_security_centre()
        self.assert_verdict(SAFE, SAFE_BANNER, "security_centre_safe")

    def test_verdict_follows_the_next_site_while_the_security_centre_shows(self):
        self.visit(*SITES["baidu"][:2])
        self.open_security_centre()
        self.assert_verdict(SAFE, SAFE_BANNER, "security_centre_before_next_site")

        address, title, caption, width, _, _ = SITES["tianya"]
        self.main.wait_for("地址栏").type_into(address, then=a11y.KEY_ENTER)
        self.assert_nameplate(caption, width)
        self.assert_verdict(MEDIUM_RISK, RISK_BANNER, "security_centre_medium_risk")
        self.wait_current_page(self.main, "安全中心")

        click_showing(self.main, "关闭")
        self.wait_current_page(self.main, "当前浏览页")
        a11y.wait_until(lambda: self.page_tab(self.main, "安全中心") is None, 10,
                        "关闭 left the security centre's tab showing")

    def assert_uncertified(self):
        """No site's name or certification: the page came in clear, and the nameplate says so."""
        a11y.wait_until(lambda: self.plate.name == "连接未加密" and self.plate.size()[0] == 70, 10,
                        "铭牌标识 never took the not-encrypted look (it reads %r, %d wide)"
                        % (self.plate.name, self.plate.size()[0]))

    def test_unlisted_site_after_a_listed_one_is_shown_uncertified(self):
        address, title, caption, width, _, _ = SITES["baidu"]
        self.visit(address, title)
        self.assert_nameplate(caption, width)
        self.wait_for_site_icon("browsing_before_unlisted_site")

        since = self.visit("http://%s/" % UNLISTED[0], UNLISTED[1])
        self.assert_browsing_tab(UNLISTED[1])
        self.assert_uncertified()
        icon = self.main.wait_for("网站图标")
        a11y.wait_until(lambda: colour_at(screenshot("browsing_unlisted_site"), centre(icon)) != FAVICON_RGB, 10,
                        "网站图标 still shows the listed site's favicon")
        self.assertEqual([r for r in self.proxy.requests(UNLISTED[0], "/favicon.ico") if r.time >= since], [],
                         "no row, no favicon fetch")

        self.plate.click()
        card = self.window("网站名片窗口")
        wait_name(card.wait_for("认证单位"), "安全中心【未认证】", what="认证单位 on the card")
        wait_text(card.wait_for("网站等级"), "连接未加密", what="网站等级 on the card")
        self.open_security_centre()
        self.assert_verdict(NOT_ENCRYPTED, RISK_BANNER, "security_centre_unlisted_after_listed")

    def test_listed_host_in_the_query_of_another_host_is_not_recognised(self):
        self.visit(SPOOF[2], SPOOF[1])
        self.assert_browsing_tab(SPOOF[1])
        self.assert_uncertified()
        self.assertEqual(self.proxy.requests("www.baidu.com", "/favicon.ico"), [])

    def listed_site_requests(self, since):
        """What the view asked of the listed site: not its icon, not the tunnels, not the program's online probe."""
        return [(r.scheme, r.path) for r in self.proxy.requests("www.baidu.com")
                if r.time >= since and r.method != "CONNECT" and r.path != "/favicon.ico"
                and not r.headers.get("User-Agent", "").startswith("ZephBrowser/")]

    def test_a_page_sending_the_view_to_a_listed_site_over_http_gets_it_over_https_only(self):
        _, title, caption, width, _, _ = SITES["baidu"]
        for path in list(ROADS) + ["/redirect"]:
            with self.subTest(road=path):
                since = self.visit("http://%s%s" % (LEADS, path), title)
                self.assert_nameplate(caption, width)
                shown = self.main.wait_for("地址栏")
                a11y.wait_until(lambda: shown.text().startswith("https://www.baidu.com/"), 10,
                                "地址栏 reads %r" % shown.text())
                # Every road ends on the same title, so 网页标题 may still read the last road's
                # while the page is there. The commit that showed this address gave 网页标题 the
                # address; the title that follows writes 地址栏 again: the next road waits for it.
                wait_text(self.main.wait_for("网页标题"), title, what="网页标题")
                # Nothing of the listed site went out in clear, not even a request refused later.
                requests = self.listed_site_requests(since)
                self.assertTrue(requests, "the listed site was never asked for")
                self.assertEqual([scheme for scheme, _ in requests], ["https"] * len(requests), requests)

    def test_a_frame_of_a_listed_site_stays_in_its_page(self):
        since = self.visit("http://%s%s" % (LEADS, FRAMING[0]), FRAMING[1])

        a11y.wait_until(lambda: self.listed_site_requests(since), 10, "the frame never asked for the listed site")
        time.sleep(0.5)
        self.main.wait_for("青鸢浏览框").wait_for_document(FRAMING[1])
        wait_text(self.main.wait_for("地址栏"), "http://%s%s" % (LEADS, FRAMING[0]), what="地址栏")
        # A frame's own load goes as its page wrote it; only the main frame's is taken over https.
        self.assertEqual(self.listed_site_requests(since), [("http", "/")])

if __name__ == "__main__":
    main()
