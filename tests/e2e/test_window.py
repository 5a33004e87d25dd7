"""主窗口 as a window manager frames it (scripts/test runs the suite under one): the page area
reaches the client area's right and bottom edges at every size, the minimum size holds, and the
popups are placed from the window's outer edges, below the controls that open them."""

from flow_support import FlowCase, click_showing
from harness import a11y, main, x11

Atspi = a11y.Atspi

CAPTION = "青鸢安全浏览器 7.0"


class MainWindow(FlowCase):
    def resize(self, width, height):
        self.assertEqual(x11.resize_windows_of(self.program.pid, CAPTION, width, height), 1)

    def test_page_area_reaches_the_edges_at_every_size(self):
        self.start()
        window = self.window("主窗口")
        tabs = window.wait_for("浏览选择夹")
        view = window.wait_for("青鸢浏览框")
        menu_button = window.wait_for("选项中心")
        search = window.wait_for("搜索栏")
        # (asked, got): below 760 x 680 the window stays at the minimum.
        sizes = [((1250, 740), (1250, 740)), ((1500, 900), (1500, 900)), ((760, 680), (760, 680)),
                 ((640, 520), (760, 680)), ((1100, 700), (1100, 700))]
        for asked, got in sizes:
            self.resize(*asked)
            a11y.wait_until(lambda: window.client_size() == got, 10,
                            "asked for %r, the window is %r" % (asked, window.client_size()))
            width, height = got

            def edges():
                tx, ty, tw, th = tabs.geometry_in(window)
                vx, vy, vw, vh = view.geometry_in(window)
                return (tx + tw, ty + th, vx + vw, vy + vh)
            a11y.wait_until(lambda: edges() == (width, height, width, height), 10,
                            "at %r the page control and the view end at %r" % (got, edges()))
            # The top bar keeps its distances from the right edge.
            self.assertEqual(menu_button.geometry_in(window)[0], width - 53)
            self.assertEqual(search.geometry_in(window)[0], width - 250)

    def test_popups_are_placed_from_the_outer_frame(self):
        self.start()
        window = self.window("主窗口")
        # Where the window manager's frame begins: the window's own extents include it.
        frame_x, frame_y, _, _ = window.extents()
        popups = [("我的搜索引擎", "引擎选择窗口", (-2, 54)), ("选项中心", "菜单窗口", (-214, 62))]
        for button, name, (dx, dy) in popups:
            self.wait_window_gone(name)
            click_showing(window, button)
            popup = self.window(name, 15)
            left, top, _, _ = window.wait_for(button).geometry_in(window)
            expected = (frame_x + left + dx, frame_y + top + dy)
            a11y.wait_until(lambda: popup.extents()[:2] == expected, 10,
                            "%s is at %r, not %r" % (name, popup.extents()[:2], expected))
            # A click elsewhere closes it, once it has become the active window (a click before
            # that has nothing to take the activation from).
            a11y.wait_until(lambda: popup.has_state(Atspi.StateType.ACTIVE), 10, "%s never became active" % name)
            window.wait_for("网页标题").click()
            self.wait_window_gone(name)


if __name__ == "__main__":
    main()
