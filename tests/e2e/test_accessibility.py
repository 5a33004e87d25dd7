"""The program as a screen reader or an automation tool drives it: a button pressed through its
accessible action returns at once, even when its handler opens a modal window, and the window it
opened answers through the accessibility tree; every button has a name to read out."""

import time

from flow_support import FlowCase, wait_showing, wait_text
from harness import a11y, main

Atspi = a11y.Atspi


class Accessibility(FlowCase):
    def test_a_modal_window_opened_through_the_action_answers(self):
        self.start()
        window = self.window("主窗口")
        window.wait_for("选项中心").do_action("click")
        menu = self.window("菜单窗口", 15)
        entry = menu.wait_for("登录按钮")
        wait_showing(entry)
        started = time.monotonic()
        entry.do_action("click")
        self.assertLess(time.monotonic() - started, 2.0, "the action waited for its handler")

        login = self.window("登录窗口", 15)
        account = login.wait_for("帐号输入框")
        account.set_text("10086")
        wait_text(account, "10086", what="登录窗口's 帐号输入框")
        self.assertEqual(login.name, "登录浏览器")
        self.close_window("登录浏览器")
        self.wait_window_gone("登录窗口")

    def test_every_button_has_a_name(self):
        self.start()
        window = self.window("主窗口")
        window.wait_for("选项中心")
        buttons = window.find_all(lambda n: n.role_is(Atspi.Role.PUSH_BUTTON) or n.role_is(Atspi.Role.TOGGLE_BUTTON))
        self.assertGreater(len(buttons), 10)
        self.assertEqual([b.id for b in buttons if not b.name.strip()], [], "buttons without a name")
        # Picture-only buttons are read out by their tooltips.
        self.assertEqual(window.wait_for("后退").name, "后退 (Alt+←)")
        self.assertEqual(window.wait_for("选项中心").name, "菜单")

    def test_tab_follows_the_top_bar_and_the_boxes_have_names(self):
        self.start()
        window = self.window("主窗口")
        self.assertEqual(window.wait_for("地址栏").name, "地址栏")
        self.assertEqual(window.wait_for("搜索栏").name, "搜索栏")
        back = window.wait_for("后退")
        back.focus()
        a11y.wait_until(lambda: back.has_state(Atspi.StateType.FOCUSED), 10, "后退 never took the focus")
        # 停止网页访问进程 lies under 刷新 while nothing loads: no stop of its own.
        expected = ["刷新", "前进", "主页", "铭牌标识", "地址栏", "收藏本页", "我的搜索引擎", "搜索栏", "搜索按钮",
                    "选项中心"]
        seen = []
        for _ in expected:
            before = seen[-1] if seen else "后退"
            a11y.press_key(a11y.KEY_TAB)
            a11y.wait_until(lambda: focused_id(window) not in (None, before), 10, "Tab left the focus on " + before)
            seen.append(focused_id(window))
        self.assertEqual(seen, expected)


def focused_id(window):
    found = window.find_all(lambda n: n.has_state(Atspi.StateType.FOCUSED))
    return found[0].id if found else None


if __name__ == "__main__":
    main()
