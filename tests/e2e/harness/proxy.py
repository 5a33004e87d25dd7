"""A local HTTP proxy that serves canned pages for named hosts, so that no test leaves the machine.

The program is pointed at it through settings.ini ([network] proxy). It answers plain HTTP requests
(absolute-form as proxies receive them, or origin-form with a Host header) from its tables, refuses
CONNECT (no HTTPS tunnel, nothing goes out) unless it is given a test CA (tls.py), in which case it
ends each tunnel itself with a certificate that CA signed and answers from the same tables over
it, answers 404 for every host it does not know, and logs every request it sees.
"""

import http.server
import math
import socketserver
import ssl
import struct
import sys
import threading
import time
import urllib.parse
from dataclasses import dataclass, field


def canned_page(title, body=""):
    return (
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>%s</title></head>"
        "<body><h1>%s</h1>%s</body></html>" % (title, title, body)
    )


def make_favicon(rgb=(0x2E, 0x7D, 0xD2)):
    """A 16 x 16 32-bit ICO file in one colour."""
    size = 16
    r, g, b = rgb
    pixels = bytes([b, g, r, 0xFF]) * (size * size)
    mask = b"\x00" * (4 * size)  # one bit a pixel, rows padded to 32 bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


# Hosts the program reaches by default: the probe, the engines, the start-page sites, the publisher.
WELL_KNOWN_HOSTS = {
    "www.baidu.com": "百度一下",
    "www.so.com": "360搜索",
    "www.sogou.com": "搜狗搜索",
    "cn.bing.com": "必应",
    "www.uc123.com": "UC123导航",
    "hao.360.com": "360导航",
    "hao.qq.com": "QQ导航",
    "www.hao123.com": "hao123导航",
    "www.2345.com": "2345导航",
    "www.qq.com": "腾讯网",
    "www.163.com": "网易",
    "www.sina.com.cn": "新浪网",
    "www.taobao.com": "淘宝网",
    "www.jd.com": "京东",
    "zephbrowser.example.org": "青鸢浏览器官网",
}


@dataclass
class Response:
    status: int = 200
    body: bytes = b""
    content_type: str = "text/html; charset=utf-8"
    headers: dict = field(default_factory=dict)


@dataclass
class Request:
    method: str
    host: str
    path: str
    time: float  # time.monotonic() when the request line arrived
    headers: dict
    scheme: str = "http"  # "https" inside a tunnel


class CannedProxy:
    """Serve `pages` (host -> HTML, at every path of that host) and `routes` ((host, path) ->
    Response; a path without query answers with any query). Every known host also has /favicon.ico. `delay` holds each
    answer back by that many seconds (a slow network); `dead` never answers (a dead one). `hold_for(host, path)`
    chooses per request instead: seconds to hold the answer back, math.inf for never."""

    def __init__(self, pages=None, routes=None, favicon=None, delay=0.0, dead=False, hold_for=None, tls=None):
        self.pages = dict(pages if pages is not None else
                          {h: canned_page(t) for h, t in WELL_KNOWN_HOSTS.items()})
        self.routes = dict(routes or {})
        self.favicon = favicon if favicon is not None else make_favicon()
        self.delay = delay
        self.dead = dead
        self.hold_for = hold_for
        self.tls = tls
        self.log = []
        self._lock = threading.Lock()
        self._arrived = threading.Condition(self._lock)
        self._closing = threading.Event()
        self._server = _Server(("127.0.0.1", 0), _handler_for(self))
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    @property
    def port(self):
        return self._server.server_address[1]

    @property
    def address(self):
        return "http://127.0.0.1:%d" % self.port

    def start(self):
        self._thread.start()
        return self

    def stop(self):
        self._closing.set()
        self._server.shutdown()
        self._server.server_close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def answer(self, method, host, path):
        # A route for the bare path also answers that path with any query.
        route = self.routes.get((host, path)) or self.routes.get((host, urllib.parse.urlsplit(path).path))
        if route is not None:
            return route
        if host not in self.pages:
            return Response(404, b"not found", "text/plain")
        if urllib.parse.urlsplit(path).path == "/favicon.ico":
            return Response(200, self.favicon, "image/x-icon")
        return Response(200, self.pages[host].encode("utf-8"))

    def record(self, request):
        with self._arrived:
            self.log.append(request)
            self._arrived.notify_all()

    def requests(self, host=None, path=None):
        with self._lock:
            return [r for r in self.log if (host is None or r.host == host) and (path is None or r.path == path)]

    def wait_for_request(self, host, path=None, timeout=20.0, since=0.0):
        """The first request for `host` (and `path`) that arrived after `since`."""
        deadline = time.monotonic() + timeout
        with self._arrived:
            while True:
                for r in self.log:
                    if r.host == host and (path is None or r.path == path) and r.time >= since:
                        return r
                left = deadline - time.monotonic()
                if left <= 0:
                    seen = ["%s %s%s" % (r.method, r.host, r.path) for r in self.log]
                    raise AssertionError("proxy saw no request for %s%s; it saw %s" % (host, path or "", seen))
                self._arrived.wait(left)


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A program that is ended mid-answer drops its connections; that is no error here.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def _handler_for(proxy):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def _target(self):
            if self.path.startswith(("http://", "https://")):
                parts = urllib.parse.urlsplit(self.path)
                host = parts.hostname or ""
                path = parts.path or "/"
                if parts.query:
                    path += "?" + parts.query
                return host, path
            host = (self.headers.get("Host") or "").split(":")[0]
            return host, self.path

        def _hold(self, host="", path=""):
            delay = proxy.hold_for(host, path) if proxy.hold_for else (math.inf if proxy.dead else proxy.delay)
            if delay == math.inf:
                proxy._closing.wait()
                self.close_connection = True
                return False
            if delay:
                proxy._closing.wait(delay)
            return not proxy._closing.is_set()

        def do_CONNECT(self):
            host = self.path.split(":")[0]
            proxy.record(Request("CONNECT", host, "", time.monotonic(), dict(self.headers)))
            if not self._hold():
                return
            if proxy.tls:
                self.send_response(200, "Connection established")
                self.end_headers()
                self.close_connection = True
                try:
                    tunnel = proxy.tls.context_for(host).wrap_socket(self.connection, server_side=True)
                except (ssl.SSLError, OSError):
                    return  # the program refused the certificate
                Handler.over_tls(tunnel, self.client_address, self.server)
                return
            self.send_response(403, "Tunnels refused")
            self.send_header("Content-Length", "0")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True

        scheme = "http"

        @classmethod
        def over_tls(cls, connection, client_address, server):
            class Tunnelled(cls):
                scheme = "https"
            Tunnelled(connection, client_address, server)

        def _serve(self, send_body=True):
            host, path = self._target()
            proxy.record(Request(self.command, host, path, time.monotonic(), dict(self.headers), self.scheme))
            length = int(self.headers.get("Content-Length") or 0)
            if length:
                self.rfile.read(length)
            if not self._hold(host, path):
                return
            response = proxy.answer(self.command, host, path)
            self.send_response(response.status)
            self.send_header("Content-Type", response.content_type)
            self.send_header("Content-Length", str(len(response.body)))
            self.send_header("Cache-Control", "no-store")
            for name, value in response.headers.items():
                self.send_header(name, value)
            self.end_headers()
            if send_body:
                self.wfile.write(response.body)

        def do_GET(self):
            self._serve()

        def do_POST(self):
            self._serve()

        def do_HEAD(self):
            self._serve(send_body=False)

    return Handler
