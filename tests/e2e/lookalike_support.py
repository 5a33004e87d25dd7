"""What the look-alike tests share: the main window started on the canned proxy, an address typed
into 地址栏 up to the page it shows, and the text of a page with its frames."""

from flow_support import FlowCase
from harness import a11y


class BrowsingCase(FlowCase):
    def setUp(self):
        super().setUp()
        self.start()
        self.main = self.window("主窗口")
        self.view = self.main.wait_for("青鸢浏览框")
        self.proxy.wait_for_request("www.baidu.com", "/")

    def visit(self, address, title):
        shown = self.view.document()
        self.main.wait_for("地址栏").type_into(address, then=a11y.KEY_ENTER)
        return self.view.wait_for_document(title, replacing=shown)

    def page_text(self, document):
        return "\n".join(
            node.text() for node in document.descendants(into_documents=True) if "Text" in node.acc.get_interfaces()
        )
