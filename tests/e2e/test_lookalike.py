"""Look-alike sites through the canned proxy: a typed look-alike address shows the warning page and
nothing is asked of its host; "返回安全页面" goes back to the page before; "我了解风险，继续访问" loads
the site, which is then not warned about again in this run; the genuine site never warns, and a
server redirect from an unlisted page to a look-alike is held too. The warning's links are
pressed through their accessible objects, as a screen reader presses them."""

import time

from lookalike_support import BrowsingCase
from harness import WELL_KNOWN_HOSTS, CannedProxy, Response, a11y, canned_page, main, screenshot

Atspi = a11y.Atspi

GENUINE = ("www.taobao.com", WELL_KNOWN_HOSTS["www.taobao.com"])
FAKE = ("www.ta0bao.com", "假淘宝")  # a digit for a letter
SUBDOMAIN = ("login.taobao.com", "淘宝登录")
JOINED = "www.icbc-login.com"  # the genuine name with a word joined on
REDIRECTING = "www.plain-portal.test"  # unlisted, sends its visitors on to JOINED
WARNING_TITLE = "警告：仿冒网站"
GO_BACK = "返回安全页面"
GO_ON = "我了解风险，继续访问"


def pages():
    served = {host: canned_page(title) for host, title in WELL_KNOWN_HOSTS.items()}
    served[FAKE[0]] = canned_page(FAKE[1])
    served[JOINED] = canned_page("假工行")
    served[SUBDOMAIN[0]] = canned_page(SUBDOMAIN[1])
    return served


def routes():
    moved = Response(302, b"", "text/plain", {"Location": "http://%s/login" % JOINED})
    return {(REDIRECTING, "/"): moved}


class LookalikeWarning(BrowsingCase):
    def make_proxy(self):
        return CannedProxy(pages=pages(), routes=routes())

    def link(self, document, caption):
        def find():
            for node in document.descendants(into_documents=True):
                if node.role_is(Atspi.Role.LINK) and node.name == caption:
                    return node
            return None
        return a11y.wait_until(find, 10, "the warning has no link %r" % caption)

    def press(self, link):
        """A link's own accessible action, the one a screen reader uses."""
        names = link.action_names()
        self.assertTrue(names, "%r offers no action" % link)
        link.do_action(names[0])

    def asked_for(self, host, since=0.0):
        return [r for r in self.proxy.requests(host) if r.time >= since]

    def test_warns_goes_back_and_goes_on_once(self):
        self.visit("http://%s/" % GENUINE[0], GENUINE[1])

        since = time.monotonic()
        warning = self.visit("http://%s/" % FAKE[0], WARNING_TITLE)
        text = self.page_text(warning)
        self.assertIn("淘宝", text)
        self.assertIn("taobao.com", text)
        self.assertIn("http://%s/" % FAKE[0], text)
        screenshot("lookalike-warning")
        self.assertEqual(self.asked_for(FAKE[0], since), [], "the look-alike's host was asked")

        self.press(self.link(warning, GO_BACK))
        self.view.wait_for_document(GENUINE[1])

        warning = self.visit("http://%s/" % FAKE[0], WARNING_TITLE)
        self.press(self.link(warning, GO_ON))
        self.view.wait_for_document(FAKE[1])
        self.proxy.wait_for_request(FAKE[0], "/", since=since)

        # Allowed for the rest of the run: straight to the site, the host asked at once.
        self.visit("http://%s/" % GENUINE[0], GENUINE[1])
        again = time.monotonic()
        self.visit("http://%s/" % FAKE[0], FAKE[1])
        self.proxy.wait_for_request(FAKE[0], "/", since=again)

    def test_a_redirect_to_a_look_alike_is_held(self):
        since = time.monotonic()
        warning = self.visit("http://%s/" % REDIRECTING, WARNING_TITLE)
        self.proxy.wait_for_request(REDIRECTING, "/", since=since)
        text = self.page_text(warning)
        self.assertIn("icbc.com.cn", text)
        self.assertIn("http://%s/login" % JOINED, text)
        screenshot("lookalike-redirect-warning")
        self.assertEqual(self.asked_for(JOINED, since), [], "the look-alike's host was asked")

        # Going on goes where the redirect pointed.
        self.press(self.link(warning, GO_ON))
        self.view.wait_for_document("假工行")
        self.proxy.wait_for_request(JOINED, "/login", since=since)

    def test_the_genuine_site_and_its_subdomains_never_warn(self):
        for host, title in (GENUINE, SUBDOMAIN, ("www.jd.com", WELL_KNOWN_HOSTS["www.jd.com"])):
            since = time.monotonic()
            self.visit("http://%s/" % host, title)
            self.proxy.wait_for_request(host, "/", since=since)

if __name__ == "__main__":
    main()
