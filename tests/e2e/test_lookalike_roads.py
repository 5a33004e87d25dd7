"""Every road to a look-alike is held before anything is asked of its host: the recording proxy
must never see the look-alike's host, neither as a request nor as a tunnel. Each road starts on
an unlisted page that leads on by itself (a link clicked by script, a script's location, a meta
refresh, a form sent by GET or POST, a frame's link aimed at the top); typed Unicode homographs, reloading the warning
and a step through history are held too. A subframe that goes to a look-alike shows a notice in
its place while the page around it stays."""

import time

from flow_support import wait_showing
from lookalike_support import BrowsingCase
from harness import WELL_KNOWN_HOSTS, CannedProxy, Response, a11y, canned_page, main, screenshot

START = "www.road-start.test"  # unlisted, innocent
FAKE = "www.ta0bao.com"  # a digit for a letter
FAKE_URL = "http://%s/road" % FAKE
SECURE_FAKE = "www.icbc-login.com"
HOMOGRAPH = "p\u0430ypal.com"  # a Cyrillic а
HOMOGRAPH_ACE = "xn--pypal-4ve.com"
WARNING_TITLE = "警告：仿冒网站"
FRAMED_TITLE = "有框架的页面"
FORGED = (FAKE, SECURE_FAKE, HOMOGRAPH_ACE)


def page(title, body):
    return Response(200, canned_page(title, body).encode("utf-8"))


def later(script):
    """Runs once the page has loaded, so the road starts from a page that is there."""
    return "<script>addEventListener('load', () => setTimeout(() => { %s }, 50));</script>" % script


# road: the start page's body; each leads to the look-alike in the main frame.
MAIN_FRAME_ROADS = {
    "link": "<a id='go' href='%s'>go</a>%s" % (FAKE_URL, later("document.getElementById('go').click()")),
    "location": later("location = '%s'" % FAKE_URL),
    "assign": later("location.assign('%s')" % FAKE_URL),
    "replace": later("location.replace('%s')" % FAKE_URL),
    "meta-refresh": "<meta http-equiv='refresh' content='0; url=%s'>" % FAKE_URL,
    "form-get": "<form id='f' action='%s'><input name='q' value='x'></form>%s"
    % (FAKE_URL, later("document.getElementById('f').submit()")),
    "form-post": "<form id='f' method='post' action='%s'><input name='password' value='secret'></form>%s"
    % (FAKE_URL, later("document.getElementById('f').submit()")),
    "https": later("location = 'https://%s/'" % SECURE_FAKE),
}


# A frame of the start page whose link is aimed at the top: the main frame's road too.
MAIN_FRAME_ROADS["frame-to-top"] = "<iframe src='/frame-with-top-link'></iframe>"
TOP_LINK_FRAME = "<a id='go' target='_top' href='%s'>go</a>%s" % (
    FAKE_URL,
    later("document.getElementById('go').click()"),
)


# A frame's link aimed at its parent, which is the top here.
MAIN_FRAME_ROADS["frame-to-parent"] = "<iframe src='/frame-with-parent-link'></iframe>"
PARENT_LINK_FRAME = "<a id='go' target='_parent' href='%s'>go</a>%s" % (
    FAKE_URL,
    later("document.getElementById('go').click()"),
)

AD_HOST = "www.ad-host.test"  # another origin than the page around its frame
LATER_TITLE = "框架后来才走"
NESTED_TITLE = "框架里的框架"
LINKS_TITLE = "链接"


def routes():
    served = {(START, "/" + road): page("起点 " + road, body) for road, body in MAIN_FRAME_ROADS.items()}
    served[(START, "/frame-with-top-link")] = page("框架", TOP_LINK_FRAME)
    served[(START, "/frame-with-parent-link")] = page("框架", PARENT_LINK_FRAME)
    # A frame of another origin that shows its own page first and goes to the look-alike after.
    served[(START, "/framed-later")] = page(
        LATER_TITLE, "<p>页面其余部分</p><iframe src='http://%s/ad' width='400' height='80'></iframe>" % AD_HOST
    )
    served[(AD_HOST, "/ad")] = page("广告", "<p>广告原文</p>" + later("location = '%s'" % FAKE_URL))
    # A frame inside a frame whose link is aimed at its parent: the outer frame, not the top.
    served[(START, "/nested")] = page(
        NESTED_TITLE, "<p>页面其余部分</p><iframe src='/outer' width='500' height='200'></iframe>"
    )
    served[(START, "/outer")] = page("外框", "<p>外框原文</p><iframe src='/inner-with-parent-link'></iframe>")
    served[(START, "/inner-with-parent-link")] = page("内框", PARENT_LINK_FRAME)
    served[(START, "/links")] = page(LINKS_TITLE, "<p><a id='go' href='%s'>去看看</a></p>" % FAKE_URL)
    served[(START, "/framed")] = page(
        FRAMED_TITLE, "<p>页面其余部分</p><iframe id='ad' src='%s' width='400' height='80'></iframe>" % FAKE_URL
    )
    return served


def pages():
    served = {host: canned_page(title) for host, title in WELL_KNOWN_HOSTS.items()}
    for host in FORGED:
        served[host] = canned_page("假网站")
    return served


class LookalikeRoads(BrowsingCase):
    def make_proxy(self):
        return CannedProxy(pages=pages(), routes=routes())

    def setUp(self):
        super().setUp()
        # A road typed before the start page has loaded could be overtaken by it.
        self.view.wait_for_document("起始页")
        wait_showing(self.main.wait_for("刷新"))

    def forged_requests(self, since):
        return ["%s %s%s" % (r.method, r.host, r.path) for r in self.proxy.log if r.host in FORGED and r.time >= since]

    def paste_and_go(self, address, title):
        """The address put in whole, so that no late update of the page before can cut into it."""
        edit = self.main.wait_for("地址栏")
        shown = self.view.document()
        edit.click()
        # Enter goes where the focus is: a click not yet taken would lose it.
        a11y.wait_until(lambda: edit.has_state(a11y.Atspi.StateType.FOCUSED), 10, "地址栏 never took the focus")
        edit.set_text(address)
        a11y.wait_until(lambda: edit.text() == address, 10, "地址栏 never showed %s" % address)
        a11y.press_key(a11y.KEY_ENTER)
        return self.view.wait_for_document(title, replacing=shown)

    def tab_to(self, node):
        if node.has_state(a11y.Atspi.StateType.FOCUSED):
            return True
        a11y.press_key(0xFF09)  # Tab
        return False

    def test_main_frame_roads_are_held_before_any_request(self):
        since = time.monotonic()
        edit = self.main.wait_for("地址栏")
        for road in MAIN_FRAME_ROADS:
            with self.subTest(road=road):
                warning = self.paste_and_go("http://%s/%s" % (START, road), WARNING_TITLE)
                held = "https://%s/" % SECURE_FAKE if road == "https" else FAKE_URL
                # The top bar names the address that was asked for, and is done with it.
                a11y.wait_until(lambda: edit.text().startswith(held), 10, "地址栏 does not show %s" % held)
                # The warning's load is over before the next address is typed over it.
                wait_showing(self.main.wait_for("刷新"))
                if road == "form-post":
                    self.assertIn("表单", self.page_text(warning), "the warning does not say the form was not sent")
        screenshot("lookalike-road-warning")
        # Nothing may leave for a look-alike, not even after the last road had time to.
        time.sleep(0.5)
        self.assertEqual(self.forged_requests(since), [])

    def test_typed_homograph_reload_and_history_are_held(self):
        since = time.monotonic()
        self.visit("http://www.taobao.com/", WELL_KNOWN_HOSTS["www.taobao.com"])
        self.paste_and_go(HOMOGRAPH, WARNING_TITLE)  # pasted: no key for it on the keyboard
        a11y.press_key(0xFFC2)  # F5 on the warning
        self.view.wait_for_document(WARNING_TITLE)
        self.main.wait_for("后退").click()
        self.view.wait_for_document(WELL_KNOWN_HOSTS["www.taobao.com"])
        self.main.wait_for("前进").click()
        self.view.wait_for_document(WARNING_TITLE)
        time.sleep(0.5)
        self.assertEqual(self.forged_requests(since), [])

    def test_links_opened_by_middle_click_and_keyboard_are_held(self):
        since = time.monotonic()
        for way in ("middle click", "enter"):
            with self.subTest(way=way):
                document = self.paste_and_go("http://%s/links" % START, LINKS_TITLE)
                link = a11y.wait_until(
                    lambda: next(
                        (n for n in document.descendants(into_documents=True) if n.role_is(a11y.Atspi.Role.LINK)), None
                    ),
                    10,
                    "the page shows no link",
                )
                if way == "middle click":
                    x, y, w, h = link.extents()
                    a11y.Atspi.generate_mouse_event(x + w // 2, y + h // 2, "b2c")
                else:
                    # Into the page below the link, then Tab to it, as a keyboard user goes.
                    x, y, w, h = document.extents()
                    a11y.Atspi.generate_mouse_event(x + w // 2, y + h - 40, "b1c")
                    a11y.wait_until(lambda: self.tab_to(link), 10, "Tab never reached the link")
                    a11y.press_key(a11y.KEY_ENTER)
                self.view.wait_for_document(WARNING_TITLE)
                wait_showing(self.main.wait_for("刷新"))
        time.sleep(0.5)
        self.assertEqual(self.forged_requests(since), [])

    def test_typed_full_width_dots_are_held(self):
        since = time.monotonic()
        for typed in ("www\u3002ta0bao\u3002com", "www\uff0eta0bao\uff0ecom/road", "www\uff61ta0bao\uff61com"):
            with self.subTest(typed=typed):
                self.paste_and_go(typed, WARNING_TITLE)
                wait_showing(self.main.wait_for("刷新"))
        time.sleep(0.5)
        self.assertEqual(self.forged_requests(since), [])

    def test_frames_that_go_to_a_look_alike_later_show_a_notice_in_place(self):
        since = time.monotonic()
        # path, its title, the text of the frame that the notice takes the place of
        for path, title, replaced in (("/framed-later", LATER_TITLE, "广告原文"), ("/nested", NESTED_TITLE, "外框原文")):
            with self.subTest(path=path):
                document = self.paste_and_go("http://%s%s" % (START, path), title)
                a11y.wait_until(lambda: "已拦截疑似仿冒" in self.page_text(document), 10, "no frame shows a notice")
                text = self.page_text(document)
                self.assertIn("页面其余部分", text)
                self.assertNotIn(replaced, text)
                self.assertEqual(self.view.document().name, title, "the page around the frame was replaced")
        screenshot("lookalike-later-frame-notice")
        self.assertEqual(self.forged_requests(since), [])

    def test_a_frame_that_goes_to_a_look_alike_shows_a_notice(self):
        since = time.monotonic()
        document = self.visit("http://%s/framed" % START, FRAMED_TITLE)
        a11y.wait_until(lambda: "已拦截疑似仿冒" in self.page_text(document), 10, "the frame shows no notice")
        text = self.page_text(document)
        self.assertIn("页面其余部分", text)
        self.assertIn("淘宝", text)
        screenshot("lookalike-frame-notice")
        self.assertEqual(self.forged_requests(since), [])


if __name__ == "__main__":
    main()
