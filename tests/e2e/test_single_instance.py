"""The command line and the one running copy: an address or local file given at start is the start
page and nothing is saved; a later start hands its address to the running window and exits 0; the
menu's 新建窗口 and --new-window still give a separate copy; bad arguments keep the program running."""

import subprocess
import time

from flow_support import FlowCase
from harness import a11y, main

SAVED_START = "http://www.hao123.com/"


class StartArguments(FlowCase):
    files = {"home.htl": SAVED_START}

    def test_address_argument_is_the_start_page_and_nothing_is_saved(self):
        self.start(args=["http://www.qq.com/"])
        window = self.window("主窗口")
        window.wait_for("青鸢浏览框").wait_for_document("腾讯网")
        self.assertEqual(self.proxy.requests("www.hao123.com"), [], "the saved start page was loaded too")
        self.assertEqual(self.dir.read("home.htl"), SAVED_START.encode("gb18030"))
        self.assertIsNone(self.dir.read("home.inf"))

    def test_local_file_with_space_and_chinese_name(self):
        self.start(files={"home.htl": SAVED_START, "页 面.html": '<meta charset="utf-8"><title>本地页面</title>'.encode()},
                   args=["program/页 面.html"])  # relative to the working folder, the temp root
        self.window("主窗口").wait_for("青鸢浏览框").wait_for_document("本地页面")

    def test_bad_arguments_are_reported_and_the_program_keeps_running(self):
        for args, message in ((["not an address"], "not an address or a file"),
                              (["./missing page.html"], "no such file"),
                              (["--bogus", "also not an address"], "unknown option")):
            with self.subTest(args=args):
                self.start(args=args)
                window = self.window("主窗口")
                if message != "no such file":
                    # Nothing usable given: the saved start page, as without arguments.
                    window.wait_for("青鸢浏览框").wait_for_document("hao123导航")
                a11y.wait_until(lambda: message in self.stderr(), 10, "no message %r" % message)
                self.assertTrue(self.program.running(), self.program.output())
                self.program.stop()

    def stderr(self):
        return self.program.error_text()


class HandOver(FlowCase):
    files = {"home.htl": SAVED_START}

    def later_start(self, *args):
        """Starts the same copy again, as a link clicked elsewhere would; (status, stderr, seconds)."""
        begun = time.monotonic()
        done = subprocess.run([self.dir.executable, *args], cwd=self.dir.root, env=self.dir.environment(),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        return done.returncode, done.stderr.decode("utf-8", "replace"), time.monotonic() - begun

    def main_windows(self):
        return [app for app in self.other_apps() if any(n.id == "主窗口" for n in app.children())]

    def other_apps(self):
        desktop = a11y.Atspi.get_desktop(0)
        apps = (desktop.get_child_at_index(i) for i in range(desktop.get_child_count()))
        return [a11y.Node(a) for a in apps if a is not None and a.get_process_id() != self.program.pid]

    def test_later_start_opens_its_address_in_the_running_window_and_exits_0(self):
        self.start()
        window = self.window("主窗口")
        view = window.wait_for("青鸢浏览框")
        view.wait_for_document("hao123导航")

        status, err, seconds = self.later_start("http://www.qq.com/")
        self.assertEqual(status, 0, err)
        view.wait_for_document("腾讯网")
        address = window.wait_for("地址栏")
        a11y.wait_until(lambda: address.text() == "http://www.qq.com/", 10, "地址栏 never showed the address")
        self.assertEqual([n.id for n in self.app.children() if n.id == "主窗口"], ["主窗口"])
        self.assertEqual(self.dir.read("home.htl"), SAVED_START.encode("gb18030"))
        print("hand-over took %.0f ms" % (seconds * 1000))

        # Without an address it only brings the window forward; bad input is told to the caller.
        status, err, _ = self.later_start()
        self.assertEqual(status, 0, err)
        status, err, _ = self.later_start("not an address")
        self.assertEqual(status, 0, err)
        self.assertIn("not an address or a file", err)
        self.assertTrue(self.program.running(), self.program.output())
        self.assertEqual(view.document().name, "腾讯网")

    def test_menu_new_window_starts_a_separate_copy(self):
        self.start()
        window = self.window("主窗口")
        window.wait_for("青鸢浏览框").wait_for_document("hao123导航")
        self.menu_entry(window, "新建窗口")
        # The copy started from the menu shows its own main window instead of handing over.
        second = a11y.wait_until(self.main_windows, 30, "no second main window appeared")
        self.assertEqual(len(second), 1)
        self.assertTrue(self.program.running())

        # A start after that still goes to the first copy, which holds the name.
        status, err, _ = self.later_start("http://www.qq.com/")
        self.assertEqual(status, 0, err)
        window.wait_for("青鸢浏览框").wait_for_document("腾讯网")


if __name__ == "__main__":
    main()
