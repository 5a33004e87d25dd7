"""GDK_SCALE=2: 主窗口 keeps its layout in logical pixels (the same extents as at scale 1), the
web view renders at the device scale and pictures are drawn with pixels of their own."""

from flow_support import settled_screenshot
from harness import ProgramTestCase, a11y, main
from harness.proxy import CannedProxy, WELL_KNOWN_HOSTS, canned_page

CONTROLS = ("地址栏", "搜索栏", "选项中心", "铭牌标识", "浏览选择夹", "青鸢浏览框")
# Picture buttons whose device pixels are looked at: a built-in picture with a copy drawn at twice
# the size, and the nameplate's globe, an icon file.
PICTURES = ("后退", "铭牌标识")
# The page names itself after the scale it is drawn at.
RATIO_PAGE = "<script>document.title = 'ratio ' + window.devicePixelRatio</script>"


class Scale(ProgramTestCase):
    def make_proxy(self):
        pages = {h: canned_page(t) for h, t in WELL_KNOWN_HOSTS.items()}
        pages["ratio.example"] = RATIO_PAGE
        return CannedProxy(pages=pages)

    def layout_at(self, scale):
        """(window size, {control: geometry in the window}, page title) at GDK_SCALE=scale."""
        self.start(files={"home.htl": "http://ratio.example/"}, env={"GDK_SCALE": str(scale)})
        window = self.window("主窗口")
        document = window.wait_for("青鸢浏览框").wait_for_document("ratio %d" % scale)
        controls = {name: window.wait_for(name) for name in CONTROLS}
        # The size-changed layout runs once the window is mapped.
        a11y.wait_until(lambda: controls["地址栏"].geometry_in(window)[2] == 620, 10, "layout never settled")
        # The page's host is not listed and came in clear: the nameplate says so, 70 wide, and the
        # address bar moves beside it; read the extents only once both have come.
        a11y.wait_until(lambda: controls["铭牌标识"].geometry_in(window)[2] == 70, 10, "nameplate never settled")
        seen = {name: node.geometry_in(window) for name, node in controls.items()}
        result = window.client_size(), seen, document.name
        if scale == 2:
            self.check_pictures_have_device_pixels(window, scale)
        self.program.stop()
        return result

    def check_pictures_have_device_pixels(self, window, scale):
        """A picture merely enlarged by whole pixels is made of blocks of scale × scale equal
        pixels; one drawn at the device scale is not."""
        from PIL import Image

        # The model answers before the screen is repainted.
        shot = Image.open(settled_screenshot("main_window_scale%d" % scale)).convert("RGB")
        for name in PICTURES:
            # The accessibility tree counts in logical pixels, the screenshot in device pixels.
            x, y, w, h = (v * scale for v in window.wait_for(name).extents())
            uneven = 0
            for top in range(y, y + h - 1, scale):
                for left in range(x, x + w - 1, scale):
                    block = {shot.getpixel((left + dx, top + dy)) for dx in range(scale) for dy in range(scale)}
                    uneven += len(block) > 1
            self.assertGreater(uneven, 10, "%s is drawn in blocks of %d × %d pixels" % (name, scale, scale))

    def test_layout_is_kept_in_logical_pixels_and_the_page_drawn_at_device_scale(self):
        size_1, layout_1, title_1 = self.layout_at(1)
        size_2, layout_2, title_2 = self.layout_at(2)
        self.assertEqual(size_1, (1250, 740))
        self.assertEqual(size_2, size_1)
        self.assertEqual(layout_2, layout_1)
        self.assertEqual((title_1, title_2), ("ratio 1", "ratio 2"))


if __name__ == "__main__":
    main()
