"""Steps that the user-flow tests share: the menu, side pages, message boxes, typed fields, a
restart on the same program directory, and reading colours off a screenshot."""

import urllib.parse

from harness import ProgramTestCase, a11y, screenshot

Atspi = a11y.Atspi

CAPTION = "青鸢安全浏览器 7.0"


def wait_value(read, expected, timeout, what):
    """Wait until `read()` is `expected`; the failure names what was last seen."""
    try:
        return a11y.wait_until(lambda: read() == expected, timeout, "")
    except AssertionError:
        raise AssertionError("%s never became %r within %.0f s; it is %r" % (what, expected, timeout, read())) from None


def wait_name(node, expected, timeout=10.0, what=None):
    """Wait until `node`'s accessible name (a button's caption) is `expected`."""
    return wait_value(lambda: node.name, expected, timeout, what or "the name of %r" % node)


def wait_text(node, expected, timeout=10.0, what=None):
    """Wait until `node`'s text (an edit box or label) is `expected`."""
    return wait_value(node.text, expected, timeout, what or "the text of %r" % node)


def wait_showing(node, showing=True, timeout=10.0):
    state = "showing" if showing else "hidden"
    return a11y.wait_until(lambda: node.showing == showing, timeout, "%r never became %s" % (node, state))


def click_showing(window, control, timeout=10.0):
    """Click a control of `window` once it is on screen; fails naming the control otherwise."""
    node = window.wait_for(control, timeout)
    wait_showing(node, True, timeout)
    node.click()
    return node


def type_into(box, text, then=None, secret=False):
    """Click into an edit box, empty it and type `text` one character at a time, each seen in the
    box before the next; then press `then`. Characters missing from the keyboard map all go
    through one spare key that is remapped for each: typed in a burst, they arrive as the last
    mapping. A password box reads as bullets, so there only the count is followed."""
    def held():
        if secret:
            return "*" * Atspi.Text.get_character_count(box.acc)
        return box.text()

    box.click_into()
    box.set_text("")
    wait_value(held, "", 10, "%r after emptying it" % box)
    for i in range(1, len(text) + 1):
        a11y.type_text(text[i - 1])
        expected = "*" * i if secret else text[:i]
        wait_value(held, expected, 10, "what %r holds while %r is typed" % (box, text))
    if then is not None:
        a11y.press_key(then)


class FlowCase(ProgramTestCase):
    """A program test with the steps a user takes through the menu and the side pages."""

    def showing_windows(self, name):
        return [n for n in self.app.children() if n.id == name and n.showing]

    def wait_window_gone(self, name, timeout=15.0):
        a11y.wait_until(lambda: not self.showing_windows(name), timeout, "window %r stayed open" % name)

    def open_menu(self, main_window):
        """菜单窗口, opened by 选项中心 (a menu closing from before is waited out first)."""
        self.wait_window_gone("菜单窗口")
        click_showing(main_window, "选项中心")
        return self.window("菜单窗口", 15)

    def menu_entry(self, main_window, entry):
        """Open the menu and click one of its entries; the menu closes on its own."""
        menu = self.open_menu(main_window)
        click_showing(menu, entry)
        return menu

    def page_tab(self, main_window, caption):
        """The tab of 浏览选择夹 whose caption is `caption` (or starts with it and "："), if showing."""
        tabs = main_window.wait_for("浏览选择夹")
        for tab in tabs.children():
            if not tab.role_is(Atspi.Role.PAGE_TAB) or not tab.showing:
                continue
            if tab.name == caption or tab.name.startswith(caption + "："):
                return tab
        return None

    def wait_current_page(self, main_window, caption, timeout=10.0):
        def current():
            tab = self.page_tab(main_window, caption)
            return tab is not None and "selected" in tab.states() and tab
        return a11y.wait_until(current, timeout, "the page %r never became the current page" % caption)

    def message_box(self, text, timeout=30.0):
        """The message box showing `text`."""
        def find():
            for node in self.showing_windows("消息框"):
                labels = node.find_all(lambda n: n.role_is(Atspi.Role.LABEL))
                if any(label.text() == text for label in labels):
                    return node
            return None
        try:
            return a11y.wait_until(find, timeout, "")
        except AssertionError:
            raise AssertionError("no message box said %r within %.0f s; the boxes showing say %r"
                                 % (text, timeout, self.box_texts())) from None

    def box_texts(self):
        texts = []
        for node in self.showing_windows("消息框"):
            texts.append([n.text() for n in node.find_all(lambda n: n.role_is(Atspi.Role.LABEL))])
        return texts

    def dismiss(self, box):
        """Press the box's only button, as a user does."""
        buttons = [b for b in box.find_all(lambda n: n.role_is(Atspi.Role.PUSH_BUTTON)) if b.showing]
        self.assertEqual(len(buttons), 1, "expected one button in %r, found %r" % (box, buttons))
        buttons[0].click()
        a11y.wait_until(lambda: not box.showing, 10, "the message box stayed open")

    def restart(self):
        """Close 主窗口 as a user does, then start the program again on the same directory."""
        self.close_window(CAPTION)
        status = self.program.wait(30)
        self.assertEqual(status, 0, "the first run did not end cleanly:\n" + self.program.output())
        self.program = self.dir.start()
        self.app = a11y.application(self.program.pid)
        return self.app

    def wait_for_request(self, host, path_prefix, since, timeout=20.0):
        """The first request for `host` whose path starts with `path_prefix`, after `since`."""
        def find():
            for r in self.proxy.requests(host):
                if r.path.startswith(path_prefix) and r.time >= since:
                    return r
            return None
        try:
            return a11y.wait_until(find, timeout, "")
        except AssertionError:
            seen = ["%s %s%s" % (r.method, r.host, r.path) for r in self.proxy.requests()]
            raise AssertionError("the proxy saw no request for %s%s within %.0f s; it saw %s"
                                 % (host, path_prefix, timeout, seen)) from None


def percent_encoded(words):
    """The words as an address carries them: UTF-8, every byte but unreserved ones escaped."""
    return urllib.parse.quote(words, safe="")


def settled_screenshot(name, timeout=10.0):
    """A screenshot once the screen has caught up: the program draws a frame after its
    accessible state changes, so shots are taken until two in a row are the same."""
    from PIL import Image

    previous = [None]

    def settled():
        path = screenshot(name)
        with Image.open(path) as image:
            pixels = image.tobytes()
        same = pixels == previous[0]
        previous[0] = pixels
        return same and path
    return a11y.wait_until(settled, timeout, "the screen never settled for %r" % name, interval=0.2)


def colour_at(screenshot_path, point):
    """The (r, g, b) of one pixel of a screenshot."""
    from PIL import Image

    with Image.open(screenshot_path) as image:
        return image.convert("RGB").getpixel(point)


def centre(node):
    x, y, w, h = node.extents()
    return (x + w // 2, y + h // 2)
