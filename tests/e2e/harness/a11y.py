"""Finding and driving the program's widgets through AT-SPI.

The GTK backend gives every widget its control name as accessible id ("地址栏") and every window
its window name ("主窗口"); accessible names stay the visible captions. Input is synthesised the
way a user's would arrive (XTest through the registry daemon), so handlers see real user input.
"""

import os
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

KEY_ENTER = 0xFF0D
KEY_ESCAPE = 0xFF1B
KEY_TAB = 0xFF09
KEY_BACKSPACE = 0xFF08

# A busy program may take a while to answer; the library's default gives up after 0.8 s.
Atspi.set_timeout(10000, 30000)

# Web content can hold thousands of nodes; control searches never need to look inside it.
_OPAQUE_ROLES = {Atspi.Role.DOCUMENT_WEB, Atspi.Role.DOCUMENT_FRAME}


class NoDisplay(Exception):
    """No display or session bus: the end-to-end tests cannot run here."""


def ensure_accessibility_bus():
    """Make sure the session has its accessibility bus (started once per session, then shared)."""
    if not os.environ.get("DISPLAY"):
        raise NoDisplay("DISPLAY is not set; run under xvfb-run")
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise NoDisplay("no session bus; run under dbus-run-session")
    if _bus_address():
        return
    # Activation normally starts it; start it by hand where the session has no service files.
    subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     start_new_session=True)
    wait_until(_bus_address, 10, "the accessibility bus did not start")


def _bus_address():
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0]
    except GLib.Error:
        return None


def wait_until(condition, timeout=20.0, message="condition not met", interval=0.1):
    """Poll `condition` until it returns something truthy; return that. AT-SPI errors while the
    program is busy count as not yet."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = condition()
            if last:
                return last
        except GLib.Error as error:
            last = error
        if time.monotonic() >= deadline:
            raise AssertionError("%s (after %.0f s; last: %r)" % (message, timeout, last))
        time.sleep(interval)


def application(pid, timeout=30.0):
    """The accessible application of process `pid`, once it has registered."""
    def find():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            # The library's cache stays on: with it off, its handling of the program's events
            # makes nested calls that deadlock.
            if app is not None and app.get_process_id() == pid:
                return Node(app)
        return None
    return wait_until(find, timeout, "process %d never appeared on the accessibility bus" % pid)


class Node:
    """One accessible object: a window, a control, a tab, a web document."""

    def __init__(self, accessible):
        self.acc = accessible

    def __repr__(self):
        return "<%s id=%r name=%r>" % (self.role, self.id, self.name)

    def __eq__(self, other):
        return isinstance(other, Node) and self.acc == other.acc

    # What it is
    @property
    def id(self):
        return self.acc.get_accessible_id() or ""

    @property
    def name(self):
        return self.acc.get_name() or ""

    @property
    def role(self):
        return self.acc.get_role_name()

    def role_is(self, role):
        return self.acc.get_role() == role

    def states(self):
        state_set = self.acc.get_state_set()
        return {s.value_nick for s in state_set.get_states()}

    def has_state(self, state):
        return self.acc.get_state_set().contains(state)

    @property
    def showing(self):
        return self.has_state(Atspi.StateType.SHOWING)

    # Its tree
    def children(self):
        kids = []
        for i in range(self.acc.get_child_count()):
            child = self.acc.get_child_at_index(i)
            if child is not None:
                kids.append(Node(child))
        return kids

    def descendants(self, into_documents=False):
        queue = [self]
        while queue:
            node = queue.pop(0)
            for child in node.children():
                yield child
                if into_documents or child.acc.get_role() not in _OPAQUE_ROLES:
                    queue.append(child)

    def find(self, accessible_id):
        """The descendant with this accessible id, or None."""
        for node in self.descendants():
            if node.id == accessible_id:
                return node
        return None

    def find_all(self, predicate, into_documents=False):
        return [n for n in self.descendants(into_documents) if predicate(n)]

    def document(self):
        """The web document shown inside this node (an HTML view), or None."""
        for node in self.descendants():
            if node.acc.get_role() in _OPAQUE_ROLES:
                return node
        return None

    def wait_for_document(self, title, timeout=20.0, replacing=None):
        """The web document inside this node once its title is `title` and it has loaded; with
        `replacing`, a document shown before, only a later one counts (pages in a row may share
        a title)."""
        def titled():
            doc = self.document()
            if doc is None or doc == replacing or doc.name != title or doc.has_state(Atspi.StateType.BUSY):
                return None
            return doc
        return wait_until(titled, timeout, "no page titled %r in %r" % (title, self))

    def wait_for(self, accessible_id, timeout=20.0):
        return wait_until(lambda: self.find(accessible_id), timeout,
                          "no accessible with id %r under %r" % (accessible_id, self))

    # What it shows
    def text(self):
        """The text of an edit box or label; the name for everything else."""
        if "Text" in self.acc.get_interfaces():
            return Atspi.Text.get_text(self.acc, 0, Atspi.Text.get_character_count(self.acc))
        return self.name

    def extents(self):
        """(x, y, width, height) on the screen."""
        r = self.acc.get_extents(Atspi.CoordType.SCREEN)
        return (r.x, r.y, r.width, r.height)

    def client_extents(self):
        """(x, y, width, height) of a window's client area on the screen. A window's own extents
        take in the frame that a window manager draws; the client area is the window's one child,
        the layout that holds its controls."""
        children = self.children()
        return children[0].extents() if children else self.extents()

    def geometry_in(self, window):
        """(left, top, width, height) relative to `window`'s client area."""
        x, y, w, h = self.extents()
        wx, wy, _, _ = window.client_extents()
        return (x - wx, y - wy, w, h)

    def size(self):
        _, _, w, h = self.extents()
        return (w, h)

    def client_size(self):
        _, _, w, h = self.client_extents()
        return (w, h)

    # Input, as a user gives it
    def action_names(self):
        if "Action" not in self.acc.get_interfaces():
            return []
        return [Atspi.Action.get_action_name(self.acc, i) for i in range(Atspi.Action.get_n_actions(self.acc))]

    def do_action(self, name):
        names = self.action_names()
        if name not in names:
            raise AssertionError("%r has no action %r (it has %r)" % (self, name, names))
        Atspi.Action.do_action(self.acc, names.index(name))

    def toplevel(self):
        """The top-level window this node is in (itself for a window)."""
        node = self.acc
        while True:
            parent = node.get_parent()
            if parent is None or parent.get_role() == Atspi.Role.APPLICATION:
                return Node(node)
            node = parent

    def bring_forward(self, timeout=3.0):
        """Activate the node's window, if another is active, as a user who turns to a window before
        clicking in it. A click that also activates its window races the window manager: on a busy
        machine it may hand the focus back to that window after the click opened another, and a
        popup opened so closes at once. Where the window cannot be activated (a dialog holds its
        owner), the click goes ahead as before."""
        window = self.toplevel()
        pid, title = self.acc.get_process_id(), window.name
        # The window manager's word, not the accessibility cache's, which may lag behind it.
        from . import x11
        if x11.is_active(pid, title) or not x11.activate_windows_of(pid, title):
            return
        try:
            wait_until(lambda: x11.is_active(pid, title), timeout, "")
        except AssertionError:
            pass

    def click(self):
        """A left click at the middle of the widget, through the pointer, its window active."""
        self.bring_forward()
        x, y, w, h = self.extents()
        if w <= 0 or h <= 0:
            raise AssertionError("%r is not on screen (extents %r)" % (self, (x, y, w, h)))
        Atspi.generate_mouse_event(x + w // 2, y + h // 2, "b1c")

    def click_into(self):
        """Give an edit box the focus with a click, as a user does; a box that has it already, in
        the active window, is typed into as it is. Such a click goes by the window manager and can
        reach the program after the first keys typed next, which it then selects, as a click that
        brings the focus does, for the next key to replace (seen: 'ttp://…' for 'http://…')."""
        self.bring_forward()
        if self.has_state(Atspi.StateType.FOCUSED) and self.toplevel().has_state(Atspi.StateType.ACTIVE):
            return
        self.click()
        wait_until(lambda: self.has_state(Atspi.StateType.FOCUSED), 10, "%r never took the focus" % self)

    def focus(self):
        Atspi.Component.grab_focus(self.acc)

    def set_text(self, text):
        """Replace an edit box's content at once (not typed)."""
        Atspi.EditableText.set_text_contents(self.acc, text)

    def type_into(self, text, then=None):
        """Click into an edit box, empty it and type `text` key by key; then press `then`."""
        self.click_into()
        self.set_text("")
        type_text(text)
        try:
            wait_until(lambda: self.text() == text, 10)
        except AssertionError:
            raise AssertionError("%r never showed %r; it shows %r" % (self, text, self.text())) from None
        if then is not None:
            press_key(then)


def type_text(text):
    Atspi.generate_keyboard_event(0, text, Atspi.KeySynthType.STRING)


def press_key(keysym):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)


def main_loop_latency(node):
    """Seconds one round trip to the program's main loop takes (it answers AT-SPI there)."""
    start = time.monotonic()
    node.extents()
    return time.monotonic() - start
