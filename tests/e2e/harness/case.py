"""The base of every end-to-end test: a canned proxy, a fresh program directory, the program
started from it and found on the accessibility bus, and everything torn down afterwards. On a
failure the program's output is printed."""

import os
import subprocess
import sys
import unittest

from . import a11y, x11
from .program import ProgramDir
from .proxy import CannedProxy
from .tls import TestCA, can_trust_privately  # noqa: F401

SKIP = 77  # ctest's SKIP_RETURN_CODE for a machine without a display


def screenshot(name):
    """The whole screen as <build>/screenshots/<name>.png; returns the path."""
    folder = os.environ.get("ZEPH_SCREENSHOT_DIR") or os.path.join(os.getcwd(), "screenshots")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
    return path


class ProgramTestCase(unittest.TestCase):
    """Subclasses set `settings` (merged over the proxy and probe keys) and `files` (data files
    beside the executable) or pass them to start()."""

    settings = {}
    files = {}

    def setUp(self):
        a11y.ensure_accessibility_bus()
        self.proxy = self.make_proxy().start()
        self.addCleanup(self.proxy.stop)
        if self.proxy.tls:
            self.addCleanup(self.proxy.tls.remove)
        self.program = None

    def make_proxy(self):
        return CannedProxy()

    def default_settings(self):
        return {"network": {"proxy": self.proxy.address, "probe": "http://www.baidu.com/"}}

    def start(self, settings=None, files=None, args=(), env=None):
        """Start the program in a fresh directory; returns its application node. `env`: variables
        set for the program beyond the test's user folders."""
        merged = self.default_settings()
        for group, keys in (self.settings if settings is None else settings).items():
            merged.setdefault(group, {}).update(keys)
        self.dir = ProgramDir(merged, self.files if files is None else files)
        self.addCleanup(self.dir.remove)
        trusted_ca = None
        if self.proxy.tls:
            # Pages over https need the proxy's CA trusted, which only root can do privately.
            if not can_trust_privately():
                self.skipTest("trusting the test CA needs root (a private mount namespace)")
            trusted_ca = self.proxy.tls.ca_path
        self.program = self.dir.start(extra_env=env, args=args, trusted_ca=trusted_ca)
        self.addCleanup(self._stop_program)
        self.app = a11y.application(self.program.pid)
        return self.app

    def window(self, name, timeout=30.0):
        """The program's top-level window with this window name, once it is showing."""
        def find():
            for node in self.app.children():
                if node.id == name and node.showing:
                    return node
            return None
        return a11y.wait_until(find, timeout, "window %r never showed" % name)

    def close_window(self, title):
        """Close a window of the program by its title bar's close button."""
        closed = x11.close_windows_of(self.program.pid, title)
        self.assertEqual(closed, 1, "expected one window titled %r" % title)

    def _stop_program(self):
        if self.program is None:
            return
        self.program.stop()
        if self._failed():
            sys.stderr.write(self.program.output() + "\n")

    def _failed(self):
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        if result is None:
            return False
        # A failed subtest is recorded under its own object, which names the test it is part of.
        return any(getattr(test, "test_case", test) is self for test, _ in result.errors + result.failures)


def main():
    """Run a test module; a machine without a display skips."""
    try:
        a11y.ensure_accessibility_bus()
    except a11y.NoDisplay as reason:
        print("skipped:", reason)
        sys.exit(SKIP)
    unittest.main(module="__main__", verbosity=2)
