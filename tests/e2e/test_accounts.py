"""Local accounts as a user meets them: registering from the menu, logging in, the nickname in the
menu's account strip, the user centre, and logging out by closing it with 关闭并注销 chosen; after
that session every file the program and its engine wrote is the user's alone. Screenshots of the
registration and login windows."""

import os
import stat

from flow_support import FlowCase, click_showing, settled_screenshot, type_into, wait_name, wait_showing, wait_text
from harness import CannedProxy, Response, a11y, main

Atspi = a11y.Atspi

ACCOUNT = "zephuser7"
NICKNAME = "小青鸢"
PASSWORD = "Qy7-xw.pass"

LOGIN_MARKER = "User/dlz/name.ini"
KEEP_LOGIN_FLAG = "User/dlz/mls.dll"


def enabled(node):
    return node.has_state(Atspi.StateType.SENSITIVE)


# A start page that leaves a signed-in session's traces: a cookie and local storage.
START_HOST = "session.example"
START_PAGE = Response(
    body=b"<title>signed in</title><script>localStorage.setItem('who', 'zephuser7')</script>",
    headers={"Set-Cookie": "session=s3cr3t; Max-Age=86400; Path=/"})

# Written by the test harness, not by the program.
HARNESS_FILES = {"ZephBrowser", "settings.ini"}


class Accounts(FlowCase):
    files = {"home.htl": "http://%s/" % START_HOST}

    def make_proxy(self):
        return CannedProxy(routes={(START_HOST, "/"): START_PAGE})

    def assert_everything_private(self):
        """Every file under the program directory and the program's config folder 0600, every
        folder 0700 (the program directory itself is the portable copy's own)."""
        roots = [self.dir.dir, os.path.join(self.dir.config_home, "ZephBrowser")]
        wrong = []
        seen = 0
        for root in roots:
            for folder, folders, files in os.walk(root):
                for name in folders:
                    mode = stat.S_IMODE(os.lstat(os.path.join(folder, name)).st_mode)
                    if mode != 0o700:
                        wrong.append("%s/ %o" % (os.path.relpath(os.path.join(folder, name), root), mode))
                for name in files:
                    path = os.path.join(folder, name)
                    if folder == self.dir.dir and name in HARNESS_FILES:
                        continue
                    seen += 1
                    mode = stat.S_IMODE(os.lstat(path).st_mode)
                    if mode != 0o600:
                        wrong.append("%s %o" % (os.path.relpath(path, root), mode))
        self.assertEqual(wrong, [], "readable by others after a session")
        # The walk saw the session's files, the engine's among them.
        for name in ("WebData", "User/Head/%s.png" % ACCOUNT, "User/dlz/%s.dll" % ACCOUNT, "URL_data.dll"):
            self.assertTrue(os.path.exists(self.dir.path(name)), name)
        self.assertGreater(seen, 8)

    def open_from_menu(self, main_window, entry, window):
        self.menu_entry(main_window, entry)
        return self.window(window, 15)

    def log_in(self, login, account, password):
        type_into(login.wait_for("帐号输入框"), account)
        type_into(login.wait_for("密码输入框"), password, secret=True)

    def assert_strip_logged_in(self, main_window, nickname):
        menu = self.open_menu(main_window)
        name = menu.wait_for("用户名称")
        wait_showing(name)
        wait_name(name, nickname, what="the menu's 用户名称")
        for covered in ("登录按钮", "注册按钮"):
            self.assertFalse(menu.wait_for(covered).showing, "%s shows beside the nickname" % covered)
        return menu

    def test_register_log_in_then_log_out_by_closing_the_user_centre(self):
        self.start()
        main_window = self.window("主窗口")

        registration = self.open_from_menu(main_window, "注册按钮", "注册窗口")
        self.assertEqual(registration.name, "注册帐户")
        agree = registration.wait_for("选择同意")
        submit = registration.wait_for("提交注册表单")
        self.assertIn("checked", agree.states())
        agree.click()
        a11y.wait_until(lambda: not enabled(submit), 10, "unticking 选择同意 left 提交注册表单 enabled")
        agree.click()
        a11y.wait_until(lambda: enabled(submit), 10, "ticking 选择同意 left 提交注册表单 disabled")
        type_into(registration.wait_for("昵称注册框"), NICKNAME)
        type_into(registration.wait_for("帐号注册框"), ACCOUNT)
        type_into(registration.wait_for("密码注册框1"), PASSWORD, secret=True)
        type_into(registration.wait_for("密码注册框2"), PASSWORD, secret=True)
        settled_screenshot("registration_window")
        submit.click()
        self.dismiss(self.message_box("注册成功"))

        login = self.window("登录窗口", 15)
        self.wait_window_gone("注册窗口")
        self.assertEqual(login.name, "登录浏览器")
        record = self.dir.read("User/Password/%s.jvey" % ACCOUNT)
        self.assertIsNotNone(record, "registration wrote no password file")
        self.assertTrue(record.startswith(b"$argon2id$"), record[:20])
        self.assertNotIn(PASSWORD.encode(), record)
        self.assertEqual(self.dir.read("User/Nickname/%s.jvo" % ACCOUNT), NICKNAME.encode("gb18030"))

        self.log_in(login, ACCOUNT, PASSWORD)
        settled_screenshot("login_window")
        a11y.press_key(a11y.KEY_ENTER)  # in 密码输入框
        self.wait_window_gone("登录窗口")
        self.assertEqual(self.dir.read(LOGIN_MARKER), NICKNAME.encode("gb18030"))
        menu = self.assert_strip_logged_in(main_window, NICKNAME)
        settled_screenshot("menu_logged_in")

        # The login habit: closing the user centre logs out.
        click_showing(menu, "选项设置")
        self.wait_current_page(main_window, "选项设置")
        habit = click_showing(main_window, "关闭并注销")
        a11y.wait_until(lambda: "checked" in habit.states() or "pressed" in habit.states(), 10,
                        "关闭并注销 is not marked after choosing it")
        self.assertIsNone(self.dir.read(KEEP_LOGIN_FLAG))

        self.menu_entry(main_window, "用户名称")
        self.wait_current_page(main_window, "用户中心")
        wait_text(main_window.wait_for("帐号显示标签"), ACCOUNT, what="帐号显示标签")
        click_showing(main_window, "关闭页面按钮")
        self.wait_current_page(main_window, "当前浏览页")
        a11y.wait_until(lambda: self.page_tab(main_window, "用户中心") is None, 10, "the user centre's tab stayed")
        self.assertIsNone(self.dir.read(LOGIN_MARKER), "closing the user centre left the login marker")

        menu = self.open_menu(main_window)
        button = menu.wait_for("登录按钮")
        wait_showing(button)
        self.assertEqual(button.name, "登 录")
        self.assertFalse(menu.wait_for("用户名称").showing, "the nickname still shows after logging out")
        self.assert_everything_private()

    def test_account_from_before_hashing_logs_in_and_its_record_is_hashed(self):
        self.start(files={
            "User/Account/olduser.zl": "olduser",
            "User/Password/olduser.jvey": "oldpass1",
            "User/Nickname/olduser.jvo": "老用户",
        })
        main_window = self.window("主窗口")
        login = self.open_from_menu(main_window, "登录按钮", "登录窗口")

        self.log_in(login, "olduser", "oldpass2")
        click_showing(login, "登录按钮")
        box = self.message_box("您输入的密码错误！")
        self.dismiss(box)
        self.assertEqual(self.dir.read("User/Password/olduser.jvey"), b"oldpass1", "a refused login changed the record")

        type_into(login.wait_for("密码输入框"), "oldpass1", secret=True)
        click_showing(login, "登录按钮")
        self.wait_window_gone("登录窗口")
        record = self.dir.read("User/Password/olduser.jvey")
        self.assertTrue(record.startswith(b"$argon2id$"), record[:20])
        self.assertNotIn(b"oldpass1", record)
        self.assert_strip_logged_in(main_window, "老用户")


if __name__ == "__main__":
    main()
