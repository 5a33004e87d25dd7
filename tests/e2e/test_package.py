"""The Debian package made by scripts/package from the built tree: its entry and metainfo pass the
desktop's validators, its dependencies come from the linked libraries, and the copy unpacked into
a scratch root starts, keeps its data in the user's folders and shows 主窗口."""

import configparser
import os
import shutil
import stat
import subprocess
import tempfile

from harness import ProgramTestCase, a11y, main
from harness.program import Program, built_program, settings_text, user_environment

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DESKTOP_ID = "org.example.ZephBrowser"


class UnpackedCopy:
    """The package unpacked with dpkg -x, and the user's folders for it, in one temporary folder."""

    def __init__(self, deb):
        self.root = tempfile.mkdtemp(prefix="zeph-package-")
        self.tree = os.path.join(self.root, "tree")
        subprocess.run(["dpkg-deb", "-x", deb, self.tree], check=True, timeout=60)
        self.executable = os.path.join(self.tree, "usr/bin/ZephBrowser")
        self.homes = {name: os.path.join(self.root, name) for name in ("data", "config", "cache")}

    def path(self, relative):
        return os.path.join(self.tree, relative)

    def environment(self):
        return user_environment(self.homes["config"], self.homes["cache"], self.homes["data"])

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Package(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        build = os.path.dirname(os.path.dirname(built_program()))
        cls.out = tempfile.mkdtemp(prefix="zeph-deb-")
        made = subprocess.run([os.path.join(REPO, "scripts/package"), "--no-build", build, cls.out],
                              capture_output=True, text=True, timeout=300)
        if made.returncode != 0:
            raise AssertionError("scripts/package failed:\n" + made.stdout + made.stderr)
        debs = [f for f in os.listdir(cls.out) if f.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(cls.out, debs[0])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def unpacked(self):
        copy = UnpackedCopy(self.deb)
        self.addCleanup(copy.remove)
        return copy

    def test_entry_and_metainfo_pass_the_validators(self):
        copy = self.unpacked()
        entry = copy.path("usr/share/applications/%s.desktop" % DESKTOP_ID)
        checked = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((checked.returncode, checked.stdout), (0, ""), checked.stderr)
        checked = subprocess.run(["appstreamcli", "validate", "--no-net",
                                  copy.path("usr/share/metainfo/%s.metainfo.xml" % DESKTOP_ID)],
                                 capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str  # keys are case-sensitive
        parser.read(entry, encoding="utf-8")
        lines = parser["Desktop Entry"]
        self.assertEqual(lines["Name[zh_CN]"], "青鸢安全浏览器")
        self.assertIn("%u", lines["Exec"].split())
        self.assertEqual(set(lines["Categories"].strip(";").split(";")), {"Network", "WebBrowser"})
        self.assertLessEqual({"text/html", "x-scheme-handler/http", "x-scheme-handler/https"},
                             set(lines["MimeType"].strip(";").split(";")))
        for size in (16, 24, 32, 48, 64, 128, 256):
            self.assertTrue(os.path.isfile(copy.path("usr/share/icons/hicolor/%dx%d/apps/%s.png"
                                                     % (size, size, DESKTOP_ID))), size)

    def test_dependencies_come_from_the_linked_libraries(self):
        fields = subprocess.run(["dpkg-deb", "-f", self.deb, "Package", "Depends"], capture_output=True,
                                text=True, check=True).stdout
        for library in ("libwebkit2gtk-4.1-0", "libgtkmm-3.0-1v5", "libsodium23", "libc6"):
            self.assertIn(library, fields)

    def test_installed_copy_starts_with_its_data_in_the_user_folder(self):
        copy = self.unpacked()
        # As an administrator would set it: the installed defaults, read when the user has none.
        with open(copy.path("usr/share/ZephBrowser/settings.ini"), "w", encoding="utf-8") as f:
            f.write(settings_text(self.default_settings()))
        data = os.path.join(copy.homes["data"], "ZephBrowser")  # made by the program, with its parent

        self.program = Program(copy, copy.environment(), ["http://www.qq.com/"])
        self.addCleanup(self.program.stop)
        self.app = a11y.application(self.program.pid)
        window = self.window("主窗口")
        window.wait_for("青鸢浏览框").wait_for_document("腾讯网")

        self.assertEqual(stat.S_IMODE(os.stat(data).st_mode), 0o700)
        for folder in ("Account", "Password", "Nickname", "Head", "dlz"):
            self.assertTrue(os.path.isdir(os.path.join(data, "User", folder)), folder)
        # Nothing beside the installed executable, though root could write there.
        self.assertEqual(os.listdir(copy.path("usr/bin")), ["ZephBrowser"])

    def test_unusable_data_folder_is_reported_and_the_program_runs_on(self):
        copy = self.unpacked()
        with open(copy.homes["data"], "w") as f:
            f.write("a file where the data home should be")
        self.program = Program(copy, copy.environment(), [])
        self.addCleanup(self.program.stop)
        self.app = a11y.application(self.program.pid)
        self.window("主窗口")

        def reported():
            return "cannot create the data folder" in self.program.error_text()

        a11y.wait_until(reported, 10, "no message about the data folder")
        self.assertTrue(self.program.running(), self.program.output())


if __name__ == "__main__":
    main()
