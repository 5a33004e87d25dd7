"""Choosing Sogou in the option centre, reached through the menu, survives a restart on the same
program directory: the picker marks it, and words typed into 搜索栏 go out with Sogou's prefix,
percent-encoded as UTF-8. Screenshots of the menu, the option centre and the picker."""

import time

from flow_support import FlowCase, click_showing, percent_encoded, settled_screenshot, type_into, wait_value
from harness import a11y, main

Atspi = a11y.Atspi

# Plain HTTP to a host the proxy serves, so that the request and its words can be read there.
SOGOU_ENDPOINT = "http://www.sogou.com"
SOGOU_PREFIX = SOGOU_ENDPOINT + "/web?query="
WORDS = "青鸢 浏览器 test"
PICKER_ENTRIES = ["百度引擎", "好搜引擎", "搜狗引擎", "必应引擎"]
OPTION_BUTTONS = ["选择百度", "选择360搜索", "选择搜狗", "选择必应"]


def checked(node):
    return node.has_state(Atspi.StateType.CHECKED) or node.has_state(Atspi.StateType.PRESSED)


class Search(FlowCase):
    settings = {"search": {"sogou": SOGOU_ENDPOINT}}

    def marked(self, window, names):
        return [name for name in names if checked(window.wait_for(name))]

    def choose_sogou(self, main_window):
        self.open_menu(main_window)
        settled_screenshot("menu")
        click_showing(self.window("菜单窗口"), "选项设置")
        self.wait_current_page(main_window, "选项设置")
        click_showing(main_window, "通用设置按钮")
        click_showing(main_window, "选择搜狗")
        wait_value(lambda: self.dir.read("soy.dll"), SOGOU_PREFIX.encode(), 10, "soy.dll")
        wait_value(lambda: self.marked(main_window, OPTION_BUTTONS), ["选择搜狗"], 10,
                   "the engine buttons marked in the option centre")
        settled_screenshot("option_centre_sogou")

    def open_picker(self, main_window):
        click_showing(main_window, "我的搜索引擎")
        return self.window("引擎选择窗口", 15)

    def test_sogou_chosen_in_the_option_centre_searches_after_a_restart(self):
        self.start()
        self.choose_sogou(self.window("主窗口"))

        self.restart()
        main_window = self.window("主窗口")
        since = time.monotonic()
        type_into(main_window.wait_for("搜索栏"), WORDS, then=a11y.KEY_ENTER)
        request = self.wait_for_request("www.sogou.com", "/web?query=", since)
        self.assertEqual(request.path, "/web?query=" + percent_encoded(WORDS))
        main_window.wait_for("青鸢浏览框").wait_for_document("搜狗搜索")

        # After the search, so that nothing the picker does can stand in for the restored prefix.
        picker = self.open_picker(main_window)
        wait_value(lambda: self.marked(picker, PICKER_ENTRIES), ["搜狗引擎"], 10, "the picker's marked entry")
        settled_screenshot("engine_picker")
        # Without a window manager a click elsewhere does not take the focus from it; a choice
        # closes it.
        click_showing(picker, "搜狗引擎")
        self.wait_window_gone("引擎选择窗口")


if __name__ == "__main__":
    main()
