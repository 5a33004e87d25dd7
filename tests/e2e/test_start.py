"""The built program in a fresh directory: 主窗口 as designed, an address typed into 地址栏 loaded
through the proxy of settings.ini, the start page, and exit status 0 once the window is closed."""

import time

from flow_support import wait_value
from harness import ProgramTestCase, a11y, main, screenshot

CAPTION = "青鸢安全浏览器 7.0"

# Geometry relative to the client area of 主窗口 at its design size 1250 x 740, once the
# size-changed layout has run on showing: it puts 选项中心 at W - 53 and gives 地址栏 the width
# W - 630; the other top-bar controls keep their design places.
TOP_BAR = [
    # id                 left  top  width height
    ("用户头像", 8, 0, 60, 62),
    ("后退", 82, 30, 32, 32),
    ("刷新", 117, 30, 32, 32),
    ("停止网页访问进程", 117, 30, 32, 32),
    ("前进", 152, 30, 32, 32),
    ("主页", 189, 30, 32, 32),
    ("我的搜索引擎", 975, 36, 20, 21),
    ("搜索栏", 1000, 35, 160, 24),
    ("选项中心", 1197, 30, 32, 32),
]

# The nameplate has its built width 79 or, offline, 34. The address bar starts at 314 and moves
# beside a narrow nameplate (275) only at the next progress event of a load.
ADDRESS_BAR_LEFT = {79: (314,), 34: (314, 275)}

VISIBLE_TABS = ["Vellun导航页", "当前浏览页"]


class Start(ProgramTestCase):
    def test_main_window_shows_as_designed(self):
        self.start()
        window = self.window("主窗口")
        self.assertEqual(window.name, CAPTION)
        self.assertEqual(window.client_size(), (1250, 740))
        self.assertIn("resizable", window.states())
        window.wait_for("青鸢浏览框")
        hidden = window.wait_for("搜索引擎核心")
        self.assertFalse(hidden.showing, "搜索引擎核心 is never visible")

    def test_top_bar_controls_at_design_geometry(self):
        self.start()
        window = self.window("主窗口")
        controls = {name: window.wait_for(name) for name, *_ in TOP_BAR}

        def mismatches():
            wrong = {}
            for name, *rect in TOP_BAR:
                seen = controls[name].geometry_in(window)
                if list(seen) != rect:
                    wrong[name] = (seen, tuple(rect))
            return wrong

        # The layout settles once the window is mapped; give it a moment rather than a sleep.
        try:
            a11y.wait_until(lambda: not mismatches(), 10)
        except AssertionError:
            pass
        self.assertEqual(mismatches(), {}, "control: (seen, designed)")

        nameplate = window.wait_for("铭牌标识").geometry_in(window)
        self.assertEqual(nameplate[:2], (233, 34))
        self.assertEqual(nameplate[3], 26)
        self.assertIn(nameplate[2], ADDRESS_BAR_LEFT)
        bar = window.wait_for("地址栏").geometry_in(window)
        self.assertIn(bar[0], ADDRESS_BAR_LEFT[nameplate[2]])
        self.assertEqual(bar[1:], (35, 620, 24))

    def test_page_control_shows_two_tabs_with_the_browsing_page_current(self):
        self.start()
        window = self.window("主窗口")
        tabs = window.wait_for("浏览选择夹")
        # The layout moves the page control to top 72 and fits it to the client area's right and
        # bottom edges; the view fills the page under the tabs (25 px).
        # That layout runs once the window is mapped, which can come after it reads as showing.
        wait_value(lambda: tabs.geometry_in(window), (-1, 72, 1251, 668), 10, "浏览选择夹's geometry")
        view = window.wait_for("青鸢浏览框")
        wait_value(lambda: view.geometry_in(window), (-1, 98, 1251, 642), 10, "青鸢浏览框's geometry")

        def showing_tabs():
            return [t for t in tabs.children() if t.role_is(a11y.Atspi.Role.PAGE_TAB) and t.showing]

        shown = a11y.wait_until(lambda: len(showing_tabs()) == 2 and showing_tabs(), 10,
                                "浏览选择夹 should show exactly two tabs")
        self.assertEqual(shown[0].name, VISIBLE_TABS[0])
        # Document ready appends the page title to the browsing tab's caption.
        self.assertTrue(shown[1].name.startswith(VISIBLE_TABS[1]), shown[1].name)
        self.assertIn("selected", shown[1].states())

    def test_address_typed_with_enter_loads_through_the_proxy(self):
        self.start()
        window = self.window("主窗口")
        view = window.wait_for("青鸢浏览框")
        since = time.monotonic()
        window.wait_for("地址栏").type_into("http://www.qq.com/", then=a11y.KEY_ENTER)
        self.proxy.wait_for_request("www.qq.com", "/", since=since)
        view.wait_for_document("腾讯网")
        title = window.wait_for("网页标题")
        a11y.wait_until(lambda: title.text() == "腾讯网", 10, "网页标题 never showed the page title")

    def test_online_probe_goes_through_the_proxy(self):
        self.start()
        self.window("主窗口")
        self.proxy.wait_for_request("www.baidu.com", "/")

    def test_start_page_loads_and_is_photographed(self):
        self.start(files={"home.htl": "http://www.hao123.com/"})
        window = self.window("主窗口")
        window.wait_for("青鸢浏览框").wait_for_document("hao123导航")
        title = window.wait_for("网页标题")
        tabs = window.wait_for("浏览选择夹")

        # Document ready is the last event of a load: its tab caption carries the title.
        def loaded_look():
            return title.text() == "hao123导航" and any(t.name == "当前浏览页：hao123导航" for t in tabs.children())

        a11y.wait_until(loaded_look, 10, "the start page never reached its loaded look")
        self.assertTrue(window.wait_for("刷新").showing)
        screenshot("start_page")

    def test_closing_the_main_window_ends_the_program_with_status_0(self):
        self.start()
        self.window("主窗口")
        self.close_window(CAPTION)
        self.assertEqual(self.program.wait(30), 0, self.program.output())


if __name__ == "__main__":
    main()
