"""End-to-end harness: the built program in a fresh directory, driven through AT-SPI against
local servers only.

    from harness import ProgramTestCase, main, a11y

    class Start(ProgramTestCase):
        files = {"home.htl": "http://www.hao123.com/"}

        def test_window(self):
            self.start()
            main = self.window("主窗口")
            bar = main.wait_for("地址栏")

ProgramTestCase.start() writes settings.ini with the canned proxy (self.proxy) and the probe,
copies the executable and the User folders into a temporary program directory (self.dir), starts
the program (self.program) and finds it on the accessibility bus (self.app).
"""

from . import a11y  # noqa: F401
from .case import ProgramTestCase, main, screenshot  # noqa: F401
from .program import ProgramDir  # noqa: F401
from .proxy import WELL_KNOWN_HOSTS, CannedProxy, Response, canned_page, make_favicon  # noqa: F401
from .tls import TestCA  # noqa: F401
