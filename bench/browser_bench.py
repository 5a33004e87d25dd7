"""The browser against the engine's own floor (bench/bare_view), side by side in one run, on the
display and session bus it is given (scripts/bench provides both). Everything it loads comes from
a local proxy on 127.0.0.1.

Measured, as medians of alternating runs in fresh program directories:
  start      process start to the page's load beacon (small and heavy page), and the PSS and USS
             of the whole process tree (web, network and helper processes included) two seconds
             later; both programs run with ZEPH_TIMING=1 and print their own start marks, which
             are shown on one time axis (ms after the bench started the process);
  navigate   in a warm window, Enter in the address bar (a new address on stdin for the floor) to
             the page's load beacon;
  stall      the longest main-loop stall while pages of listed sites load through a slow proxy
             (every answer delayed) and a dead one (never answers), seen as the longest round trip
             of accessibility requests, which both programs answer on their main loop.
"""

import argparse
import atexit
import math
import os
import random
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from harness import CannedProxy, ProgramDir, Response, a11y, x11  # noqa: E402
from harness.proxy import WELL_KNOWN_HOSTS, canned_page  # noqa: E402

HOST = "bench.test"
STALL_SITES = ["www.baidu.com", "www.so.com", "www.sogou.com", "cn.bing.com", "www.hao123.com",
               "www.qq.com", "www.163.com", "www.sina.com.cn", "www.taobao.com", "www.jd.com"]
# The online check's probe in the stall runs: a host of its own, so that it can be made to never answer.
STALL_PROBE = "http://probe.zeph.test/"

BEACON_SCRIPT = (
    "<script>addEventListener('load', function () {"
    " fetch('/beacon' + location.search, {cache: 'no-store'}); });</script>")


def png(width, height, seed):
    """An RGB picture of noise over a gradient: it compresses badly and decodes to full size."""
    rng = random.Random(seed)
    rows = []
    for y in range(height):
        noise = rng.randbytes(width * 3)
        rows.append(b"\x00" + bytes((n & 0x3F) + (y * 191 // height) for n in noise))
    raw = zlib.compress(b"".join(rows), 6)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


TITLES = {"small": "小页面", "heavy": "大页面"}


def bench_routes():
    small = canned_page(TITLES["small"], "<p>一段文字。</p>" + BEACON_SCRIPT)
    images = "".join("<img src='/img%d.png' width='600' height='400'>" % i for i in range(6))
    rows = "".join("<tr><td>%d</td><td>第%d行的内容</td><td style='background:hsl(%d,60%%,80%%)'>%s</td></tr>"
                   % (i, i, i % 360, "数据" * 8) for i in range(3000))
    heavy = canned_page(TITLES["heavy"], images + "<table>" + rows + "</table>" + BEACON_SCRIPT)
    routes = {
        (HOST, "/small.html"): Response(200, small.encode("utf-8")),
        (HOST, "/heavy.html"): Response(200, heavy.encode("utf-8")),
        (HOST, "/beacon"): Response(204, b"", "text/plain"),
    }
    for i in range(6):
        routes[(HOST, "/img%d.png" % i)] = Response(200, png(1200, 800, i), "image/png")
    return routes


def bench_pages():
    return {h: canned_page(t, "<p>%s</p>" % ("内容 " * 400)) for h, t in WELL_KNOWN_HOSTS.items()}


# The whole process tree, from /proc.

def process_tree(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat[stat.rfind(")") + 2:].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    tree, queue = [], [root]
    while queue:
        pid = queue.pop()
        tree.append(pid)
        queue.extend(children.get(pid, []))
    return tree


def pss_kib(pid):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def memory_kib(pid):
    """(PSS, USS) of one process; USS is what would be freed if it alone went away."""
    pss = uss = 0
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
                elif line.startswith(("Private_Clean:", "Private_Dirty:")):
                    uss += int(line.split()[1])
    except OSError:
        pass
    return pss, uss


def tree_memory_mib(root):
    sizes = [memory_kib(p) for p in process_tree(root)]
    return sum(p for p, _ in sizes) / 1024.0, sum(u for _, u in sizes) / 1024.0


def tree_pss_mib(root):
    return tree_memory_mib(root)[0]


def stderr_records(path, kind):
    """The fields after `kind` of each stderr line "<kind> ... <number>", as (words, number)
    pairs; lines that do not end in a number are skipped."""
    records = []
    try:
        with open(path, errors="replace") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 3 and parts[0] == kind:
                    try:
                        records.append((parts[1:-1], float(parts[-1])))
                    except ValueError:
                        pass
    except OSError:
        pass
    return records


# The programs' own marks: "timing <name> <ms>" lines on stderr, ms on the monotonic clock.
def read_marks(path):
    return [(" ".join(words), ms / 1000.0) for words, ms in stderr_records(path, "timing")]


def first_marks(marks, since):
    """Each mark's first time, in seconds after `since`."""
    first = {}
    for name, at in marks:
        first.setdefault(name, at - since)
    return first


def load_spans(marks):
    """(started, finished) of each load, in order, from the recurring load marks."""
    spans, started = [], None
    for name, at in marks:
        if name == "each load started":
            started = at
        elif name == "each load finished" and started is not None:
            spans.append((started, at))
            started = None
    return spans


# The two programs, started the same way. Both share one set of user directories, warmed by a
# first run: the engine keeps caches there (fonts, media plugins) that a user's machine has warm.
USER_DIRS = {}


def user_environment():
    if not USER_DIRS:
        root = tempfile.mkdtemp(prefix="zeph-bench-user-")
        atexit.register(shutil.rmtree, root, True)
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            USER_DIRS[name] = os.path.join(root, name.lower())
            os.makedirs(USER_DIRS[name])
    return dict(USER_DIRS, NO_AT_BRIDGE="0", ZEPH_TIMING="1")


class Browser:
    name = "ZephBrowser"

    def __init__(self, executable, proxy, url, probe="http://www.baidu.com/"):
        files = {"home.htl": url} if url else {}
        settings = {"network": {"proxy": proxy.address, "probe": probe}}
        self.dir = ProgramDir(settings, files, executable=executable)
        self.started = time.monotonic()
        self.program = self.dir.start(user_environment())
        self.pid = self.program.pid
        self.stderr_path = self.program.stderr_path
        self._bar = None

    def window(self):
        app = a11y.application(self.pid, 60)
        return a11y.wait_until(lambda: next((n for n in app.children() if n.id == "主窗口" and n.showing), None), 60,
                               "主窗口 never showed")

    def navigate(self, url, check=True):
        """Put `url` into the address bar, then press Enter; returns the time of the key press.
        While pages are still arriving the title handler may rewrite the bar: `check` False
        presses Enter regardless."""
        if self._bar is None:
            self._bar = self.window().wait_for("地址栏")
        self._bar.click()
        a11y.wait_until(lambda: self._bar.has_state(a11y.Atspi.StateType.FOCUSED), 10, "地址栏 never took the focus")
        # The last page's late title may rewrite the bar just after we set it: set it again.
        for _ in range(5):
            self._bar.set_text(url)
            if not check:
                break
            try:
                a11y.wait_until(lambda: self._bar.text() == url, 1)
                break
            except AssertionError:
                continue
        else:
            raise AssertionError("地址栏 never kept %s" % url)
        pressed = time.monotonic()
        a11y.press_key(a11y.KEY_ENTER)
        return pressed

    def settle(self, title):
        """Wait for the page's title to reach the top bar: the title handler also rewrites the
        address bar, and may come after the load has finished."""
        label = self.window().wait_for("网页标题")
        a11y.wait_until(lambda: label.text() == title, 10, "网页标题 never showed %s" % title)

    def marks(self):
        return read_marks(self.stderr_path)

    def stop(self):
        self.program.stop()
        self.dir.remove()


class BareView:
    name = "bare view"

    def __init__(self, executable, proxy, url, probe=None):
        self.data = tempfile.mkdtemp(prefix="zeph-bench-bare-")
        self.stderr_path = os.path.join(self.data, "stderr.log")
        with open(self.stderr_path, "wb") as err:
            self.started = time.monotonic()
            self.process = subprocess.Popen(
                [executable, "--proxy", proxy.address, "--data-dir", self.data, url or "about:blank"],
                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=err,
                start_new_session=True, env=dict(os.environ, **user_environment()))
        self.pid = self.process.pid

    def window(self):
        app = a11y.application(self.pid, 60)
        return a11y.wait_until(lambda: next((n for n in app.children() if n.showing), None), 60,
                               "the bare view never showed")

    def navigate(self, url, check=True):
        pressed = time.monotonic()
        self.process.stdin.write((url + "\n").encode())
        self.process.stdin.flush()
        return pressed

    def settle(self, title):
        pass

    def marks(self):
        return read_marks(self.stderr_path)

    def stop(self):
        try:
            os.killpg(self.pid, 9)
        except ProcessLookupError:
            pass
        self.process.wait()
        shutil.rmtree(self.data, True)


def wait_mapped(pid, timeout=60):
    deadline = time.monotonic() + timeout
    with x11.Display() as display:
        while time.monotonic() < deadline:
            if display.toplevels_of(pid):
                return time.monotonic()
            time.sleep(0.005)
    return float("nan")


# The measures.

def start_run(kind, executable, proxy, page, run):
    tag = "?run=%s-%s-%d" % (kind.__name__, page, run)
    url = "http://%s/%s.html%s" % (HOST, page, tag)
    program = kind(executable, proxy, url)
    try:
        mapped = wait_mapped(program.pid)
        beacon = proxy.wait_for_request(HOST, "/beacon" + tag, timeout=60)
        requested = proxy.wait_for_request(HOST, "/%s.html%s" % (page, tag), timeout=1)
        time.sleep(2)
        pss, uss = tree_memory_mib(program.pid)
        ui_pss = memory_kib(program.pid)[0] / 1024.0
        return {
            "load": beacon.time - program.started,
            "mapped": mapped - program.started,
            "requested": requested.time - program.started,
            "pss": pss,
            "uss": uss,
            "ui_pss": ui_pss,
            "marks": first_marks(program.marks(), program.started),
        }
    finally:
        program.stop()


def navigation_runs(kind, executable, proxy, runs):
    """Enter (a line on stdin) to the beacon, seen from outside; and the program's own load
    started to load finished, from its marks."""
    warm = "?run=warm-%s" % kind.__name__
    program = kind(executable, proxy, "http://%s/small.html%s" % (HOST, warm))
    times = {"small": [], "heavy": [], "small inside": [], "heavy inside": []}
    order = []
    try:
        program.window()
        proxy.wait_for_request(HOST, "/beacon" + warm, timeout=60)
        program.settle(TITLES["small"])
        for run in range(runs):
            # Alternating pages, so that each load changes the title.
            for page in ("heavy", "small"):
                tag = "?run=nav-%s-%s-%d" % (kind.__name__, page, run)
                pressed = program.navigate("http://%s/%s.html%s" % (HOST, page, tag))
                beacon = proxy.wait_for_request(HOST, "/beacon" + tag, timeout=60)
                times[page].append(beacon.time - pressed)
                order.append(page)
                program.settle(TITLES[page])
        time.sleep(0.5)
        # The first load is the start page; the rest follow the navigations in order.
        for page, (started, finished) in zip(order, load_spans(program.marks())[1:]):
            times[page + " inside"].append(finished - started)
    finally:
        program.stop()
    return times


def read_lateness(path, since):
    """The longest "lateness <ms> <at ms>" the program noted after `since`, in seconds."""
    longest = 0.0
    for words, at in stderr_records(path, "lateness"):
        try:
            late = float(words[0]) / 1000.0
        except ValueError:
            continue
        if len(words) == 1 and at / 1000.0 >= since:
            longest = max(longest, late)
    return longest


def longest_stall(kind, executable, proxy, dwell):
    """(the longest round trip of an accessibility request, the longest lateness of the program's
    own 10 ms main-loop tick), both over the same visits."""
    program = kind(executable, proxy, "", probe=STALL_PROBE)
    try:
        window = program.window()
        longest = 0.0
        since = time.monotonic()
        for host in STALL_SITES:
            program.navigate("http://%s/" % host, check=False)
            end = time.monotonic() + dwell
            while time.monotonic() < end:
                longest = max(longest, a11y.main_loop_latency(window))
                time.sleep(0.01)
        return longest, read_lateness(program.stderr_path, since)
    finally:
        program.stop()


def start_and_navigation_runs(programs, runs, pages, navigate):
    results = {}
    with CannedProxy(pages=bench_pages(), routes=bench_routes()) as proxy:
        for kind, exe in programs:
            start_run(kind, exe, proxy, "small", -1)
        for run in range(runs):
            for page in pages:
                # Which program goes first alternates too: the second start of a pair finds
                # the page cache and the CPU as the first one left them.
                for kind, exe in (programs if run % 2 == 0 else programs[::-1]):
                    results.setdefault((kind, page), []).append(start_run(kind, exe, proxy, page, run))
        navigation = {kind: navigation_runs(kind, exe, proxy, runs) for kind, exe in programs} if navigate else {}
    return results, navigation


MARK_ORDER = ["main entered", "toolkit started", "window declared", "web context made", "backend built",
              "widgets built", "start page requested", "request returned", "start state entered",
              "shown controls built", "window shown", "window mapped", "each load started", "load committed",
              "first paint", "load finished", "every control built"]


def print_marks(results, programs, page):
    """Both programs' marks on one axis: median ms after the process was started."""
    print("\nmarks, %s page (median ms after process start; '-' where a program has no such mark)" % page)
    print("%-28s %s" % ("mark", " ".join("%10s" % kind.name[:10] for kind, _ in programs)))
    names = [n for n in MARK_ORDER]
    for kind, _ in programs:
        for r in results.get((kind, page), []):
            names.extend(n for n in r["marks"] if n not in names and not n.startswith("each load finished"))
    outside = [("window mapped (X11)", "mapped"), ("page requested (proxy)", "requested"), ("beacon (proxy)", "load")]
    for name in names:
        cells = []
        for kind, _ in programs:
            values = [r["marks"][name] for r in results.get((kind, page), []) if name in r["marks"]]
            cells.append("%10.1f" % (median(values) * 1000) if values else "%10s" % "-")
        print("%-28s %s" % (name, " ".join(cells)))
    for label, key in outside:
        cells = ["%10.1f" % (median([r[key] for r in results.get((kind, page), [])]) * 1000) for kind, _ in programs]
        print("%-28s %s" % (label, " ".join(cells)))


def median(values):
    return statistics.median(values) if values else float("nan")


def row(label, ours, floor, unit, goal=None, scale=1.0):
    ratio = ours / floor if floor else float("nan")
    goal_text = "" if goal is None else ("≤ %.2f %s" % (goal, "ok" if ratio <= goal else "missed"))
    print("%-50s %10.1f %10.1f %-4s %6.2f  %s" % (label, ours * scale, floor * scale, unit, ratio, goal_text))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build directory")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--dwell", type=float, default=4.0, help="seconds per site in the stall runs")
    parser.add_argument("--stall-only", action="store_true", help="measure only the main-loop stalls")
    parser.add_argument("--detail", action="store_true", help="print every start run")
    parser.add_argument("--pages", default="small,heavy", help="start pages to measure: small, heavy or both")
    parser.add_argument("--no-navigation", action="store_true", help="skip the navigation runs")
    parser.add_argument("--no-stall", action="store_true", help="skip the stall runs")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=EXECUTABLE",
                        help="another ZephBrowser to measure in the same alternation (a change against its parent)")
    args = parser.parse_args()

    browser = os.path.join(args.build, "program", "ZephBrowser")
    bare = os.path.join(args.build, "bench", "bare_view")
    for path in (browser, bare):
        if not os.path.isfile(path):
            sys.exit("bench: %s is not built" % path)
    a11y.ensure_accessibility_bus()
    programs = [(Browser, browser), (BareView, bare)]
    for extra in args.also:
        name, _, executable = extra.partition("=")
        if not os.path.isfile(executable):
            sys.exit("bench: %s is not built" % executable)
        programs.append((type("Browser_" + name, (Browser,), {"name": name}), executable))
    browsers = [kind for kind, _ in programs if kind is not BareView]

    pages = [p for p in args.pages.split(",") if p]
    results, navigation = ({}, {}) if args.stall_only else start_and_navigation_runs(
        programs, args.runs, pages, not args.no_navigation)

    stalls = {}
    probe_host = urllib.parse.urlsplit(STALL_PROBE).hostname

    def favicons_late_probe_dead(host, path):
        if host == probe_host:
            return math.inf
        return 5.0 if path.startswith("/favicon.ico") else 0.0

    networks = (("slow", {"delay": 2.0}), ("dead", {"dead": True}),
                ("favicons 5 s, probe dead", {"hold_for": favicons_late_probe_dead}))
    for network, settings in networks if not args.no_stall else ():
        for kind, exe in programs:
            with CannedProxy(pages=bench_pages(), **settings) as proxy:
                stalls[(kind, network)] = longest_stall(kind, exe, proxy, args.dwell)

    if args.detail:
        for (kind, page), runs in results.items():
            for r in runs:
                print("%-12s %-5s load %6.0f  mapped %6.0f  requested %6.0f ms  pss %6.1f  uss %6.1f MiB"
                      % (kind.name, page, r["load"] * 1000, r["mapped"] * 1000, r["requested"] * 1000, r["pss"],
                         r["uss"]))
    print()
    print("%d runs each, medians; %s; load average %s" % (args.runs, time.strftime("%Y-%m-%d %H:%M"),
                                                        " ".join("%.1f" % l for l in os.getloadavg())))
    for kind in browsers:
        report(kind, results, navigation, stalls, pages, networks if not args.no_stall else ())
    for page in pages if results else ():
        print_marks(results, programs, page)


def report(kind, results, navigation, stalls, pages, networks):
    print()
    print("%-50s %10s %10s %-4s %6s  %s" % ("measure", kind.name[:10], "bare", "", "ratio", "goal"))
    start_goal = {"small": 0.93, "heavy": 0.90}
    keys = ("load", "mapped", "requested", "pss", "uss", "ui_pss")
    for page in pages if results else ():
        ours = {k: median([r[k] for r in results[(kind, page)]]) for k in keys}
        floor = {k: median([r[k] for r in results[(BareView, page)]]) for k in keys}
        row("start to page loaded, %s" % page, ours["load"], floor["load"], "ms", start_goal.get(page), 1000)
        row("  of which: window mapped", ours["mapped"], floor["mapped"], "ms", None, 1000)
        row("  of which: page requested", ours["requested"], floor["requested"], "ms", None, 1000)
        row("PSS 2 s after load, %s" % page, ours["pss"], floor["pss"], "MiB", 0.80)
        row("USS 2 s after load, %s" % page, ours["uss"], floor["uss"], "MiB", None)
        row("  PSS of the UI process alone", ours["ui_pss"], floor["ui_pss"], "MiB", None)
    nav_goal = {"small": 1.10, "heavy": 0.90}
    for page in ("small", "heavy") if navigation else ():
        ours, floor = median(navigation[kind][page]), median(navigation[BareView][page])
        row("navigation to page loaded, %s" % page, ours, floor, "ms", None, 1000)
        print("%-50s %10.1f ms" % ("  overhead", (ours - floor) * 1000))
        ours, floor = median(navigation[kind][page + " inside"]), median(navigation[BareView][page + " inside"])
        row("  load started to load finished (marks)", ours, floor, "ms", nav_goal[page], 1000)
    for network, _ in networks:
        (probe, tick), (probe_floor, tick_floor) = stalls[(kind, network)], stalls[(BareView, network)]
        row("longest main-loop stall: %s" % network, probe, probe_floor, "ms", None, 1000)
        if probe > 0.050:
            print("%-50s over the 50 ms goal" % "")
        row("  the program's own tick, longest lateness", tick, tick_floor, "ms", None, 1000)
        if tick > 0.050:
            print("%-50s over the 50 ms goal" % "")


if __name__ == "__main__":
    main()
