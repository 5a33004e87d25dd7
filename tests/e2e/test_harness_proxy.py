"""The canned proxy every end-to-end test relies on: it answers from its tables, refuses tunnels
and unknown hosts, and logs what it saw, so that nothing a test does leaves the machine."""

import http.client
import socket
import unittest

from harness import CannedProxy, Response, canned_page


class CannedProxyServes(unittest.TestCase):
    def setUp(self):
        self.proxy = CannedProxy(
            pages={"www.qq.com": canned_page("腾讯网")},
            routes={("www.qq.com", "/api?x=1"): Response(200, b"{}", "application/json")},
        ).start()
        self.addCleanup(self.proxy.stop)

    def get(self, target, host=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.proxy.port, timeout=5)
        connection.putrequest("GET", target, skip_host=host is not None)
        if host is not None:
            connection.putheader("Host", host)
        connection.endheaders()
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, response.getheader("Content-Type"), body

    def test_answers_by_host_and_route(self):
        cases = [
            # name, target, Host header, status, content type start, body part
            ("page, as a proxy is asked", "http://www.qq.com/", None, 200, "text/html", "<title>腾讯网</title>"),
            ("page at any path", "http://www.qq.com/news/1.html", None, 200, "text/html", "腾讯网"),
            ("page, origin form", "/", "www.qq.com", 200, "text/html", "腾讯网"),
            ("favicon", "http://www.qq.com/favicon.ico", None, 200, "image/x-icon", ""),
            ("route with query", "http://www.qq.com/api?x=1", None, 200, "application/json", "{}"),
            ("unknown host", "http://example.com/", None, 404, "text/plain", ""),
        ]
        for name, target, host, status, kind, part in cases:
            with self.subTest(name):
                seen_status, seen_kind, body = self.get(target, host)
                self.assertEqual(seen_status, status)
                self.assertTrue(seen_kind.startswith(kind), seen_kind)
                self.assertIn(part, body.decode("utf-8", "replace"))

    def test_favicon_is_an_icon_file(self):
        _, _, body = self.get("http://www.qq.com/favicon.ico")
        self.assertEqual(body[:4], b"\x00\x00\x01\x00")

    def test_refuses_tunnels(self):
        with socket.create_connection(("127.0.0.1", self.proxy.port), timeout=5) as s:
            s.sendall(b"CONNECT www.qq.com:443 HTTP/1.1\r\nHost: www.qq.com:443\r\n\r\n")
            reply = s.recv(4096)
        self.assertTrue(reply.startswith(b"HTTP/1.1 403"), reply)
        self.assertEqual([(r.method, r.host) for r in self.proxy.requests()], [("CONNECT", "www.qq.com")])

    def test_logs_every_request(self):
        self.get("http://www.qq.com/a")
        self.get("http://example.com/b")
        self.assertEqual([(r.host, r.path) for r in self.proxy.requests()],
                         [("www.qq.com", "/a"), ("example.com", "/b")])
        self.assertEqual(self.proxy.wait_for_request("example.com", timeout=1).path, "/b")
        with self.assertRaises(AssertionError):
            self.proxy.wait_for_request("www.baidu.com", timeout=0.2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
