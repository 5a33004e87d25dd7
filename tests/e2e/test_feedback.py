"""The site card under the nameplate (green and blue), the review window mailing a local SMTP
server (and refusing to send when TLS is refused or the connection drops), and the share window with the code drawn here or asked of a fake QR
service behind the canned proxy. Screenshots of each go to build/screenshots/."""

import email
import email.policy
import os
import shutil
import subprocess
import tempfile
import urllib.parse

from flow_support import settled_screenshot
from harness import WELL_KNOWN_HOSTS, CannedProxy, ProgramTestCase, TestCA, a11y, canned_page, main, screenshot

HERE = os.path.dirname(os.path.abspath(__file__))
SMTP_SERVER = os.path.join(HERE, "..", "support", "smtp_server.py")
MAIL_USER = "reviewer@example.org"
MAIL_PASSWORD = "k2m9x4q7w1e5r"
QR_HOST = "qr.example.test"
QR_TOKEN = "Ab3dEf6hIj9kLm2nOp5qRs8"

# A page that the fake QR service answers with: a dark square where the window's opening is.
QR_PAGE = (
    "<!DOCTYPE html><html><head><meta charset='utf-8'><title>草料二维码</title></head>"
    "<body style='margin:0'><div style='position:absolute; left:190px; top:100px; width:200px; "
    "height:200px; background:repeating-conic-gradient(#111 0 25%, #fff 0 50%) 0 0 / 40px 40px'>"
    "</div></body></html>"
)


def pages():
    served = {host: canned_page(title) for host, title in WELL_KNOWN_HOSTS.items()}
    served["www.tianya.cn"] = canned_page("天涯社区")
    served[QR_HOST] = QR_PAGE
    return served


class SmtpServer:
    """tests/support/smtp_server.py as a child, each mail kept as files. `args` choose AUTH, TLS
    and faults (see that script)."""

    def __init__(self, *args):
        self.dir = tempfile.mkdtemp(prefix="zeph-smtp-")
        command = ["/usr/bin/python3", SMTP_SERVER, "--dir", self.dir, *args]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        self.port = int(self.process.stdout.readline())

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def mails(self):
        found = []
        for name in sorted(os.listdir(self.dir)):
            if name.endswith(".eml"):
                with open(os.path.join(self.dir, name), "rb") as f:
                    found.append(email.message_from_bytes(f.read(), policy=email.policy.default))
        return found

    def auth_attempts(self):
        path = os.path.join(self.dir, "auth.log")
        return open(path).read().split() if os.path.exists(path) else []


class FeedbackCase(ProgramTestCase):
    def make_proxy(self):
        return CannedProxy(pages=pages())

    def open_page(self, address, title, settings=None):
        self.start(settings=settings or {}, files={"home.htl": address})
        window = self.window("主窗口")
        window.wait_for("青鸢浏览框").wait_for_document(title)
        return window

    def open_card(self, main_window, caption):
        plate = main_window.wait_for("铭牌标识")
        # Read out with what its badge says after the caption.
        a11y.wait_until(lambda: plate.name.startswith(caption + "，"), 20, "the nameplate never read %r" % caption)
        plate.click()
        return self.window("网站名片窗口")

    def text_of(self, window, control):
        return window.wait_for(control).text()

    def message_box(self, text):
        """The message box showing `text`. (An error box is named after its kind, not its title,
        on the accessibility bus; its text tells them apart.)"""
        def find():
            for node in self.app.children():
                if node.id == "消息框" and node.showing:
                    labels = node.find_all(lambda n: n.role_is(a11y.Atspi.Role.LABEL))
                    if any(label.text() == text for label in labels):
                        return node
            return None
        return a11y.wait_until(find, 30, "no message box saying %r" % text)


class SiteCard(FeedbackCase):
    def make_proxy(self):
        # Listed sites over https with certificates the program trusts: a certified page.
        return CannedProxy(pages=pages(), tls=TestCA())

    def test_certified_site_shows_the_green_card_with_its_organiser(self):
        window = self.open_page("http://www.qq.com/", "腾讯网")
        card = self.open_card(window, "腾讯网")
        a11y.wait_until(lambda: self.text_of(card, "网站等级") == "品牌官网", 10, "the card was not filled")
        self.assertEqual(card.wait_for("品牌名称").name, "腾讯网")
        self.assertEqual(self.text_of(card, "网站域名"), "qq.com")
        self.assertEqual(self.text_of(card, "主办者"), "深圳市腾讯计算机系统有限公司")
        self.assertEqual(self.text_of(card, "备案证书"), "粤B2-20090059")
        # Typed over http, asked for over https first.
        self.assertEqual(self.text_of(card, "其它说明"), "您与该网站之间的链接已加密")
        self.assertTrue(card.wait_for("认证机构").showing)
        self.assertEqual(card.wait_for("认证单位").name, "安全中心【已认证】")
        # Placed from the main window's outer edges (its frame's, under a window manager): the
        # nameplate's place in the window plus 4 across and 52 down.
        plate_left, plate_top, _, _ = window.wait_for("铭牌标识").geometry_in(window)
        frame_x, frame_y, _, _ = window.extents()
        card_x, card_y, _, _ = card.extents()
        self.assertEqual((card_x - frame_x, card_y - frame_y), (plate_left + 4, plate_top + 52))
        screenshot("site_card_green")

    def test_site_without_certification_shows_the_blue_card(self):
        window = self.open_page("http://www.tianya.cn/", "天涯社区")
        card = self.open_card(window, "天涯社区")
        a11y.wait_until(lambda: card.wait_for("认证单位").name == "安全中心【未认证】", 10,
                        "the card was not filled")
        self.assertEqual(self.text_of(card, "网站等级"), "未认证网站")
        self.assertFalse(card.wait_for("认证机构").showing)
        screenshot("site_card_blue")

    def test_security_button_opens_the_security_centre_and_closes_the_card(self):
        window = self.open_page("http://www.qq.com/", "腾讯网")
        card = self.open_card(window, "腾讯网")
        card.wait_for("认证单位").click()
        tabs = window.wait_for("浏览选择夹")

        def security_tab():
            for tab in tabs.children():
                if tab.role_is(a11y.Atspi.Role.PAGE_TAB) and tab.name == "安全中心" and tab.showing:
                    return "selected" in tab.states()
            return False
        a11y.wait_until(security_tab, 10, "the security centre never became the current page")
        a11y.wait_until(lambda: not any(n.id == "网站名片窗口" and n.showing for n in self.app.children()), 10,
                        "the card stayed open")


class Review(FeedbackCase):
    def make_proxy(self):
        # Only a certified page, over https, offers a review of its site.
        return CannedProxy(pages=pages(), tls=TestCA())

    def serve_mail(self, *args):
        self.smtp = SmtpServer(*args)
        self.addCleanup(self.smtp.stop)

    def mail_settings(self, password=MAIL_PASSWORD):
        return {"mail": {"server": "127.0.0.1", "port": str(self.smtp.port), "account": MAIL_USER,
                         "password": password, "recipient": "publisher@example.org"}}

    def open_review(self, settings):
        window = self.open_page("https://www.qq.com/", "腾讯网", settings)
        card = self.open_card(window, "腾讯网")
        a11y.wait_until(lambda: card.wait_for("认证机构").showing, 10, "the brand button never showed")
        card.wait_for("认证机构").click()
        return self.window("点评窗口")

    def submit(self, review, stars, comment):
        review.wait_for("星%d" % stars).click()
        a11y.wait_until(lambda: self.text_of(review, "星星显示") != "", 10, "the stars gave no level")
        review.wait_for("点评内容").type_into(comment)
        review.wait_for("点评提交").click()

    def logged(self):
        return self.program.error_text()

    def test_review_is_mailed_once_and_thanked_for(self):
        # No password to protect and no TLS offered: the one case a mail may go in clear.
        self.serve_mail()
        review = self.open_review(self.mail_settings(password=""))
        self.assertEqual(review.name, "名片识别 - 网站点评")
        self.submit(review, 4, "nice and fast")
        box = self.message_box("感谢您的点评")
        self.assertEqual(box.name, "已提交点评")
        settled_screenshot("review_window_thanks")
        mails = self.smtp.mails()
        self.assertEqual(len(mails), 1)
        self.assertEqual(str(mails[0]["subject"]), "主人，有人来点评网站啦")
        self.assertEqual(mails[0].get_payload(decode=True).decode("utf-8"),
                         "点评窗口的标题是：名片识别 - 网站点评\r\n"
                         "网站名称：腾讯网\r\n网站地址：https://www.qq.com/\r\n"
                         "星星等级评价：感觉良好，不错！\r\n"
                         "点评内容：nice and fast")

    def test_refused_starttls_sends_nothing_in_clear_and_says_so(self):
        self.serve_mail("--user", MAIL_USER, "--password", MAIL_PASSWORD, "--tls", "refuse-starttls")
        review = self.open_review(self.mail_settings())
        self.submit(review, 2, "meh")
        self.message_box("您的点评没有发送出去：邮件服务器不提供加密连接，为保护邮箱密码，浏览器没有发送。")
        self.assertEqual(self.smtp.mails(), [])
        self.assertEqual(self.smtp.auth_attempts(), [])
        a11y.wait_until(lambda: "offered STARTTLS and then refused it" in self.logged(), 10, "no cause logged")
        self.assertNotIn(MAIL_PASSWORD, self.logged())

    def test_dropped_connection_says_the_review_was_not_sent(self):
        self.serve_mail("--drop-at", "DATA")
        review = self.open_review(self.mail_settings(password=""))
        self.submit(review, 3, "so so")
        self.message_box("您的点评没有发送出去，请稍后再试。")
        self.assertEqual(self.smtp.mails(), [])
        a11y.wait_until(lambda: "closed the connection" in self.logged(), 10, "no cause logged")

    def test_review_window_as_opened(self):
        self.serve_mail()
        review = self.open_review(self.mail_settings())
        review.wait_for("星3").click()
        a11y.wait_until(lambda: self.text_of(review, "星星显示") == "还一般哦，加油！", 10, "no level text")
        # The model answers before the screen is repainted.
        path = settled_screenshot("review_window")
        # The stars are pictures without a button frame: the corners of each star's box show
        # the window's white, where a frame would draw its border.
        from PIL import Image

        shot = Image.open(path).convert("RGB")
        for star in ("星1", "星4", "星5"):
            x, y, w, h = review.wait_for(star).extents()
            corners = [(x + dx, y + dy) for dx in (0, 1, w - 2, w - 1) for dy in (0, 1, h - 2, h - 1)]
            darkest = min(min(shot.getpixel(corner)) for corner in corners)
            self.assertGreaterEqual(darkest, 240, "%s has a frame" % star)


class Share(FeedbackCase):
    def open_share(self, settings=None):
        window = self.open_page("http://www.qq.com/", "腾讯网", settings)
        window.wait_for("选项中心").click()
        menu = self.window("菜单窗口")
        menu.wait_for("分享按钮").click()
        return self.window("分享窗口")

    def test_without_service_the_code_is_drawn_here(self):
        share = self.open_share()
        a11y.wait_until(lambda: self.text_of(share, "透明标签1") == "二维码由本机生成，网址没有发送到任何地方", 10,
                        "no local credit line")
        code = share.wait_for("二维码图片")
        path = settled_screenshot("share_window_local")
        self.assertEqual(scan_region(path, code.extents()), "http://www.qq.com/")
        self.assertEqual(self.proxy.requests(QR_HOST), [])

    def test_a_long_address_reads_back_off_the_screen(self):
        window = self.open_page("http://www.qq.com/", "腾讯网")
        address = "http://www.qq.com/search?q=" + "&".join("k%d=v%d" % (i, i * 37 % 100) for i in range(80))
        address = address[:500]
        window.wait_for("地址栏").set_text(address)
        a11y.wait_until(lambda: window.wait_for("地址栏").text() == address, 10, "the address bar kept its text")
        window.wait_for("选项中心").click()
        self.window("菜单窗口").wait_for("分享按钮").click()
        share = self.window("分享窗口")
        a11y.wait_until(lambda: share.wait_for("透明标签2").showing, 10, "the ready line never showed")
        code = share.wait_for("二维码图片")
        path = settled_screenshot("share_window_long_address")
        self.assertEqual(scan_region(path, code.extents()), address)

    def test_with_service_the_view_asks_for_the_code_of_the_address(self):
        share = self.open_share({"qr": {"endpoint": "http://" + QR_HOST, "token": QR_TOKEN}})
        request = self.proxy.wait_for_request(QR_HOST)
        query = urllib.parse.parse_qsl(urllib.parse.urlsplit(request.path).query, keep_blank_values=True)
        self.assertEqual(urllib.parse.urlsplit(request.path).path, "/api/qrcode/code")
        self.assertEqual(query, [("text", "http://www.qq.com/"), ("mhid", QR_TOKEN)])
        a11y.wait_until(lambda: share.wait_for("透明标签2").showing, 20, "the ready line never showed")
        self.assertEqual(self.text_of(share, "透明标签1"), "技术支持：草料二维码（官网：http://%s）" % QR_HOST)
        settled_screenshot("share_window_service")


def scan_region(screenshot_path, extents):
    """The text zbarimg reads in that part of the screenshot."""
    from PIL import Image

    x, y, w, h = extents
    crop = screenshot_path + ".code.png"
    Image.open(screenshot_path).crop((x - 10, y - 10, x + w + 10, y + h + 10)).save(crop)
    try:
        out = subprocess.run(["zbarimg", "--raw", "-q", crop], capture_output=True, timeout=30)
    finally:
        os.remove(crop)
    return out.stdout.decode("utf-8").rstrip("\n")


if __name__ == "__main__":
    main()
