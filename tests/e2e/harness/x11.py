"""Closing a window as its title bar's close button does (WM_DELETE_WINDOW), found by the process
that owns it, on a bare X server or under a window manager, which keeps its clients inside frames
of its own and lists them on the root window."""

import ctypes
import ctypes.util

_x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XDefaultRootWindow.restype = ctypes.c_ulong
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XInternAtom.restype = ctypes.c_ulong
_x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                          ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                          ctypes.POINTER(ctypes.c_uint)]
_x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                  ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                  ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                  ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
_x.XFlush.argtypes = [ctypes.c_void_p]
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
_x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
_x.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]


# Windows come and go between listing and reading them; Xlib's default handler would end the
# test on the first BadWindow, so errors only make the read come back empty.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERROR_HANDLER(lambda display, event: 0)
_x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_x.XSetErrorHandler.restype = ctypes.c_void_p
_x.XSetErrorHandler(_ignore_errors)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


class _Attributes(ctypes.Structure):
    # Only map_state is read; the rest of XWindowAttributes is padding here.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("pad", ctypes.c_long * 16)]


_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)  # SubstructureNotify | SubstructureRedirect
_IS_VIEWABLE = 2


class Display:
    def __init__(self):
        self._d = _x.XOpenDisplay(None)
        if not self._d:
            raise RuntimeError("cannot open the X display")

    def close(self):
        _x.XCloseDisplay(self._d)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def atom(self, name):
        return _x.XInternAtom(self._d, name.encode(), 0)

    def _property(self, window, name, length, decode):
        """decode(data, count) of a window property, or None when it is not set."""
        kind, fmt, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = _x.XGetWindowProperty(self._d, window, self.atom(name), 0, length, 0, 0, ctypes.byref(kind),
                                       ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after),
                                       ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            return decode(data, count.value)
        finally:
            _x.XFree(data)

    def _cardinal(self, window, name):
        return self._property(window, name, 1,
                              lambda data, n: ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if n else None)

    def title(self, window):
        text = self._property(window, "_NET_WM_NAME", 1024,
                              lambda data, n: ctypes.string_at(data, n).decode("utf-8", "replace"))
        return text if text is not None else ""

    def wm_class(self, window):
        """WM_CLASS as (instance, class), or None when it is not set."""
        text = self._property(window, "WM_CLASS", 256, lambda data, n: ctypes.string_at(data, n).decode("utf-8"))
        return tuple(text.split("\0")[:2]) if text else None

    def _viewable(self, window):
        attributes = _Attributes()
        if not _x.XGetWindowAttributes(self._d, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == _IS_VIEWABLE

    def _windows(self, window, name):
        """A property of `window` that lists windows, or None when it is not set."""
        def listed(data, n):
            ids = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
            return [ids[i] for i in range(n)]
        return self._property(window, name, 4096, listed)

    def _root_children(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        _x.XQueryTree(self._d, _x.XDefaultRootWindow(self._d), ctypes.byref(root), ctypes.byref(parent),
                      ctypes.byref(children), ctypes.byref(count))
        windows = [children[i] for i in range(count.value)]
        if children:
            _x.XFree(children)
        return windows

    def toplevels_of(self, pid):
        """The mapped top-level windows whose _NET_WM_PID is `pid`."""
        managed = self._windows(_x.XDefaultRootWindow(self._d), "_NET_CLIENT_LIST")
        windows = managed if managed is not None else self._root_children()
        return [w for w in windows if self._cardinal(w, "_NET_WM_PID") == pid and self._viewable(w)]

    def _send_message(self, window, message_type, first, to, mask):
        """A 32-bit client message about `window` with data [first, CurrentTime], sent to `to`."""
        event = _Event()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.atom(message_type)
        event.client.format = 32
        event.client.data[0] = first
        event.client.data[1] = 0  # CurrentTime
        _x.XSendEvent(self._d, to, 0, mask, ctypes.byref(event))
        _x.XFlush(self._d)

    def request_activation(self, window):
        """Ask the window manager to activate `window`, as a task bar does (source 2: a pager)."""
        self._send_message(window, "_NET_ACTIVE_WINDOW", 2, _x.XDefaultRootWindow(self._d), _SUBSTRUCTURE_MASKS)

    def request_close(self, window):
        self._send_message(window, "WM_PROTOCOLS", self.atom("WM_DELETE_WINDOW"), window, 0)


def resize_windows_of(pid, title, width, height):
    """Ask for a new client size of the mapped top-level windows of `pid` titled `title`, as a
    drag of their edge does; a window manager applies the windows' size hints. Returns how many
    there were."""
    with Display() as display:
        windows = [w for w in display.toplevels_of(pid) if display.title(w) == title]
        for window in windows:
            _x.XResizeWindow(display._d, window, width, height)
        _x.XFlush(display._d)
        return len(windows)


def move_windows_of(pid, x, y):
    """Ask for the mapped top-level windows of `pid` to be moved to x, y, as a drag of their
    title bar does; returns how many there were."""
    with Display() as display:
        windows = display.toplevels_of(pid)
        for window in windows:
            _x.XMoveWindow(display._d, window, x, y)
        _x.XFlush(display._d)
        return len(windows)


def activate_windows_of(pid, title):
    """Ask for the mapped top-level windows of `pid` titled `title` to be activated, as a click on
    their task bar entries does; returns how many there were."""
    with Display() as display:
        windows = [w for w in display.toplevels_of(pid) if display.title(w) == title]
        for window in windows:
            display.request_activation(window)
        return len(windows)


def is_active(pid, title):
    """Whether the window manager names a window of `pid` titled `title` as the active one."""
    with Display() as display:
        active = display._windows(_x.XDefaultRootWindow(display._d), "_NET_ACTIVE_WINDOW")
        return bool(active) and active[0] in display.toplevels_of(pid) and display.title(active[0]) == title


def close_windows_of(pid, title=None):
    """Ask the mapped top-level windows of `pid` (those with this title, if given) to close, as
    their close buttons would; returns how many there were."""
    with Display() as display:
        windows = [w for w in display.toplevels_of(pid) if title is None or display.title(w) == title]
        for window in windows:
            display.request_close(window)
        return len(windows)
