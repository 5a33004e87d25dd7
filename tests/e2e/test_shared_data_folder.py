"""Two copies of the program on one data folder, as 新建窗口 makes them: both register the same
account name through their own registration windows at once, and exactly one succeeds; the other
is told the name is taken, and the winner's account is whole."""

import os

from flow_support import FlowCase, type_into
from harness import a11y, main
from harness import x11

ACCOUNT = "sharedname"
PASSWORD = "Tw0-copies.pw"
TAKEN = "该帐号已被注册，请直接登录！"


class TwoCopies(FlowCase):
    files = {"home.htl": "http://www.hao123.com/"}

    def second_copy(self):
        """The application node of the copy that 新建窗口 started: the same executable, another
        process (copies left over by other tests run from folders of their own)."""
        desktop = a11y.Atspi.get_desktop(0)

        def ours(pid):
            try:
                return os.readlink("/proc/%d/exe" % pid) == os.path.realpath(self.dir.executable)
            except OSError:
                return False

        def find():
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is None or app.get_process_id() == self.program.pid or not ours(app.get_process_id()):
                    continue
                node = a11y.Node(app)
                if any(n.id == "主窗口" and n.showing for n in node.children()):
                    return node
            return None

        return a11y.wait_until(find, 30, "新建窗口 started no second copy")

    def window_left(self, app):
        self.app = app
        return self.window("主窗口").extents()[0]

    def fill_registration(self, nickname):
        """Opens 注册窗口 in the copy that self.app names and fills it; returns its submit button."""
        main_window = self.window("主窗口")
        self.menu_entry(main_window, "注册按钮")
        registration = self.window("注册窗口", 15)
        type_into(registration.wait_for("昵称注册框"), nickname)
        type_into(registration.wait_for("帐号注册框"), ACCOUNT)
        type_into(registration.wait_for("密码注册框1"), PASSWORD, secret=True)
        type_into(registration.wait_for("密码注册框2"), PASSWORD, secret=True)
        return registration.wait_for("提交注册表单")

    def outcome(self, app):
        """Which of the two boxes `app` shows, once it shows one."""
        self.app = app

        def seen():
            said = [text for box in self.box_texts() for text in box]
            return next((text for text in ("注册成功", TAKEN, "无法保存帐号，注册未完成。") if text in said), None)

        try:
            return a11y.wait_until(seen, 30, "")
        except AssertionError:
            windows = [(n.id, n.name, n.showing) for n in app.children()]
            raise AssertionError("no outcome box in %r; its windows %r say %r" % (app, windows, self.box_texts())) from None

    def test_of_two_copies_registering_one_name_exactly_one_succeeds(self):
        self.start()
        first = self.app
        self.menu_entry(self.window("主窗口"), "新建窗口")
        second = self.second_copy()
        # Side by side, so that a click meant for one never lands on the other's window.
        pid = second.acc.get_process_id()
        x11.move_windows_of(pid, 1300, 40)
        a11y.wait_until(lambda: self.window_left(second) >= 1300, 10, "the second copy's window did not move")
        # Its start is over once its window is active: from then on nothing takes the focus from
        # the window a click goes to.
        main_window = self.window("主窗口")
        a11y.wait_until(lambda: main_window.has_state(a11y.Atspi.StateType.ACTIVE), 15,
                        "the second copy's window never became active")

        submits = {}
        for app, nickname in ((second, "第二个"), (first, "第一个")):
            self.app = app
            submits[nickname] = (app, self.fill_registration(nickname))
        # Back to back, as two people at two desktops would. Through the buttons' own action: two
        # pointer clicks this close, the second on another process's window, were sometimes lost
        # by the window manager's click-to-focus.
        for app, submit in submits.values():
            submit.do_action("click")

        outcomes = {nickname: self.outcome(app) for nickname, (app, _) in submits.items()}
        self.assertEqual(sorted(outcomes.values()), sorted(["注册成功", TAKEN]), outcomes)
        winner = next(nickname for nickname, text in outcomes.items() if text == "注册成功")
        self.assertEqual(self.dir.read("User/Nickname/%s.jvo" % ACCOUNT), winner.encode("gb18030"))
        record = self.dir.read("User/Password/%s.jvey" % ACCOUNT)
        self.assertTrue(record.startswith(b"$argon2id$"), record[:20])
        self.app = first


if __name__ == "__main__":
    main()
