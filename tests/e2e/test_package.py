"""The Debian package made by scripts/package from the built tree: lintian finds nothing to
fault, its entry and metainfo pass the desktop's validators, its dependencies come from the linked
libraries, dpkg installs, upgrades and removes it in a scratch root with its alternatives and its
conffile, and the copy unpacked into a scratch root starts, keeps its data and cache in the user's
folders, reads the administrator's defaults beneath the user's settings and shows 主窗口."""

import configparser
import gzip
import os
import shutil
import socket
import stat
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

from harness import CannedProxy, ProgramTestCase, Response, a11y, main, x11  # noqa: E402
from harness.program import Program, built_program, settings_text, user_environment  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DESKTOP_ID = "org.example.ZephBrowser"
BROWSER_ALTERNATIVES = {"x-www-browser", "gnome-www-browser"}
ADMIN_DEFAULTS = "/etc/ZephBrowser/settings.ini"


def refused_address():
    """An http://127.0.0.1 address where nothing listens."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return "http://127.0.0.1:%d" % s.getsockname()[1]


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


class ScratchSystem:
    """An empty dpkg database in a temporary root. The package's scripts run outside it (DPKG_ROOT
    tells update-alternatives where to work), and its dependencies are not asked for."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="zeph-dpkg-")
        for folder in ("var/lib/dpkg/updates", "var/lib/dpkg/info", "var/lib/dpkg/alternatives", "var/log"):
            os.makedirs(os.path.join(self.root, folder))
        open(os.path.join(self.root, "var/lib/dpkg/status"), "w").close()

    def dpkg(self, *args):
        done = subprocess.run(["dpkg", "--root=" + self.root, "--force-script-chrootless", "--force-depends",
                               "--log=/dev/null", *args], capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=60)
        assert done.returncode == 0, (args, done.stdout, done.stderr)

    def path(self, absolute):
        return os.path.join(self.root, absolute.lstrip("/"))

    def alternative(self, name):
        """Where /usr/bin/<name> leads, or None when no alternative of that name is registered."""
        link = self.path("/usr/bin/" + name)
        if not os.path.islink(link):
            return None
        return os.readlink(self.path(os.readlink(link)))

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class UnpackedCopy:
    """The package unpacked with dpkg -x, and the user's folders for it, in one temporary folder."""

    def __init__(self, deb):
        self.root = tempfile.mkdtemp(prefix="zeph-package-")
        self.tree = os.path.join(self.root, "tree")
        subprocess.run(["dpkg-deb", "-x", deb, self.tree], check=True, timeout=60)
        self.executable = os.path.join(self.tree, "usr/bin/ZephBrowser")
        self.homes = {name: os.path.join(self.root, name) for name in ("data", "config", "cache")}

    def path(self, relative):
        return os.path.join(self.tree, relative.lstrip("/"))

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

    def make_proxy(self):
        return CannedProxy(routes={("probe.admin.test", "/"): Response(200, b"online")})

    def unpacked(self):
        copy = UnpackedCopy(self.deb)
        self.addCleanup(copy.remove)
        return copy

    def test_lintian_finds_no_errors_or_warnings(self):
        checked = subprocess.run(["lintian", "--tag-display-limit", "0", self.deb], capture_output=True,
                                 text=True, timeout=120)
        faults = [line for line in checked.stdout.splitlines() if line.startswith(("E:", "W:"))]
        self.assertEqual(faults, [], checked.stdout + checked.stderr)
        self.assertIn(checked.returncode, (0, 2), checked.stderr)  # 2: only lesser tags

    def test_dpkg_installs_upgrades_and_removes_it_with_its_alternatives_and_conffile(self):
        system = ScratchSystem()
        self.addCleanup(system.remove)
        system.dpkg("-i", self.deb)
        for name in BROWSER_ALTERNATIVES:
            self.assertEqual(system.alternative(name), "/usr/bin/ZephBrowser", name)

        # The administrator's change survives an upgrade, and the alternatives stay registered.
        with open(system.path(ADMIN_DEFAULTS), "a", encoding="utf-8") as f:
            f.write("[network]\nproxy=http://proxy.admin.test:3128\n")
        system.dpkg("-i", self.newer_version())
        with open(system.path(ADMIN_DEFAULTS), encoding="utf-8") as f:
            self.assertIn("proxy=http://proxy.admin.test:3128", f.read())
        for name in BROWSER_ALTERNATIVES:
            self.assertEqual(system.alternative(name), "/usr/bin/ZephBrowser", name)

        system.dpkg("-r", "zephbrowser")
        for name in BROWSER_ALTERNATIVES:
            self.assertIsNone(system.alternative(name), name)
        self.assertFalse(os.path.exists(system.path("/usr/bin/ZephBrowser")))
        self.assertTrue(os.path.isfile(system.path(ADMIN_DEFAULTS)), "removal keeps a conffile")
        system.dpkg("--purge", "zephbrowser")
        self.assertFalse(os.path.exists(system.path(ADMIN_DEFAULTS)), "purging takes it")

    def newer_version(self):
        """The same package as version 7.0.1."""
        tree = tempfile.mkdtemp(prefix="zeph-deb-tree-")
        self.addCleanup(shutil.rmtree, tree, True)
        subprocess.run(["dpkg-deb", "-R", self.deb, tree], check=True, timeout=60)
        control = os.path.join(tree, "DEBIAN/control")
        with open(control, encoding="utf-8") as f:
            text = f.read().replace("\nVersion: 7.0\n", "\nVersion: 7.0.1\n")
        with open(control, "w", encoding="utf-8") as f:
            f.write(text)
        newer = os.path.join(tree + ".deb")
        self.addCleanup(os.remove, newer)
        subprocess.run(["dpkg-deb", "--root-owner-group", "-b", tree, newer], check=True, capture_output=True,
                       timeout=60)
        return newer

    def test_documents_travel_with_it(self):
        copy = self.unpacked()
        version = subprocess.run(["dpkg-deb", "-f", self.deb, "Version"], capture_output=True, text=True,
                                 check=True).stdout.strip()
        with gzip.open(copy.path("usr/share/doc/zephbrowser/changelog.gz"), "rt", encoding="utf-8") as f:
            self.assertTrue(f.readline().startswith("zephbrowser (%s) " % version))
        with open(copy.path("usr/share/doc/zephbrowser/copyright"), encoding="utf-8") as f:
            self.assertTrue(f.readline().startswith("Format: https://www.debian.org/doc/packaging-manuals/"))
        shown = subprocess.run(["man", "-l", copy.path("usr/share/man/man1/ZephBrowser.1.gz")],
                               capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        self.assertEqual(shown.returncode, 0, shown.stderr)
        for option in ("--new-window", "--help", "--version", ADMIN_DEFAULTS):
            self.assertIn(option, shown.stdout)
        # The shipped defaults are the administrator's starting point: the same keys, all unset.
        with open(copy.path(ADMIN_DEFAULTS), "rb") as admin, \
                open(copy.path("usr/share/ZephBrowser/settings.ini"), "rb") as listed:
            self.assertEqual(admin.read(), listed.read())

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
        # The desktop matches windows to the entry by their class.
        self.assertEqual(lines["StartupWMClass"], DESKTOP_ID)
        for size in (16, 24, 32, 48, 64, 128, 256):
            self.assertTrue(os.path.isfile(copy.path("usr/share/icons/hicolor/%dx%d/apps/%s.png"
                                                     % (size, size, DESKTOP_ID))), size)
        for icon in ("scalable/apps/%s.svg" % DESKTOP_ID, "symbolic/apps/%s-symbolic.svg" % DESKTOP_ID):
            drawn = GdkPixbuf.Pixbuf.new_from_file_at_size(copy.path("usr/share/icons/hicolor/" + icon), 64, 64)
            self.assertEqual((drawn.get_width(), drawn.get_height()), (64, 64), icon)

        metainfo = ElementTree.parse(copy.path("usr/share/metainfo/%s.metainfo.xml" % DESKTOP_ID)).getroot()
        self.assertTrue(metainfo.findtext("url[@type='bugtracker']", "").startswith("https://"))
        image = metainfo.find("screenshots/screenshot[@type='default']/image")
        self.assertIsNotNone(image)
        # The picture the address names is kept in the tree, at the size the metainfo states.
        kept = os.path.join(REPO, "resources/desktop/screenshots", os.path.basename(image.text))
        self.assertEqual(png_size(kept), (int(image.get("width")), int(image.get("height"))))

    def test_dependencies_come_from_the_linked_libraries(self):
        fields = subprocess.run(["dpkg-deb", "-f", self.deb, "Package", "Depends"], capture_output=True,
                                text=True, check=True).stdout
        for library in ("libwebkit2gtk-4.1-0", "libgtkmm-3.0-1v5", "libsodium23", "libc6"):
            self.assertIn(library, fields)

    def test_installed_copy_starts_with_its_data_in_the_user_folder(self):
        copy = self.unpacked()
        # The administrator's proxy cannot be reached and the user's can: the page loads only if
        # the user's wins. The probe is set by the administrator alone.
        admin = {"network": {"proxy": refused_address(), "probe": "http://probe.admin.test/"}}
        with open(copy.path(ADMIN_DEFAULTS), "w", encoding="utf-8") as f:
            f.write(settings_text(admin))
        user_settings = os.path.join(copy.homes["config"], "ZephBrowser", "settings.ini")
        os.makedirs(os.path.dirname(user_settings))
        with open(user_settings, "w", encoding="utf-8") as f:
            f.write(settings_text({"network": {"proxy": self.proxy.address}}))
        data = os.path.join(copy.homes["data"], "ZephBrowser")  # made by the program, with its parent

        self.program = Program(copy, copy.environment(), ["http://www.qq.com/"])
        self.addCleanup(self.program.stop)
        self.app = a11y.application(self.program.pid)
        window = self.window("主窗口")
        window.wait_for("青鸢浏览框").wait_for_document("腾讯网")
        self.proxy.wait_for_request("probe.admin.test")

        self.assertEqual(stat.S_IMODE(os.stat(data).st_mode), 0o700)
        for folder in ("Account", "Password", "Nickname", "Head", "dlz"):
            self.assertTrue(os.path.isdir(os.path.join(data, "User", folder)), folder)
        # Nothing beside the installed executable, though root could write there.
        self.assertEqual(os.listdir(copy.path("usr/bin")), ["ZephBrowser"])
        # The engine's cache is in the user's cache folder; its cookies stay with the data.
        cache = os.path.join(copy.homes["cache"], "ZephBrowser", "WebKitCache")
        a11y.wait_until(lambda: os.path.isdir(cache), 10, "no engine cache in " + cache)
        self.assertFalse(os.path.exists(os.path.join(data, "WebData", "cache")))
        self.assertTrue(os.path.isdir(os.path.join(data, "WebData")))

        with x11.Display() as display:
            windows = a11y.wait_until(lambda: display.toplevels_of(self.program.pid), 10, "no X window")
            self.assertEqual({display.wm_class(w) for w in windows}, {(DESKTOP_ID, DESKTOP_ID)})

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
