// The text dump of a window, and the main window as it stands after start-up against its golden
// copy, so that a change anywhere in its declaration shows up in one reviewable diff.

#include "platform/file_system.h"
#include "support/headless_app.h"
#include "toolkit/desktop.h"
#include "toolkit/dump.h"
#include "toolkit/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zeph {
namespace {

std::string png_header(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t value : { width, height }) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes + std::string(5, '\0');
}

TEST(WindowDump, PicturesAreDescribedByFormatSizeAndHash)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string starts_with;
    };
    const Case cases[] = {
        { "no picture", "", "none" },
        { "png size from its header", png_header(1250, 67), "png 1250x67 " },
        { "icon of 256 is written as 0", std::string("\0\0\1\0\1\0\0\0", 8) + std::string(14, '\0'),
            "ico 256x256 " },
        { "icon of 16", std::string("\0\0\1\0\1\0\x10\x10", 8) + std::string(14, '\0'), "ico 16x16 " },
        { "not a picture", "bytes of x.png", "bytes 0x0 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string described = describe_picture(c.bytes);
        EXPECT_EQ(described.substr(0, c.starts_with.size()), c.starts_with) << described;
    }
    // The hash tells pictures of one size apart.
    EXPECT_NE(describe_picture(png_header(16, 16) + "a"), describe_picture(png_header(16, 16) + "b"));
}

TEST(WindowDump, SortedLinesOfWhatDiffersFromANewControl)
{
    HeadlessBackend backend;
    Desktop desktop(backend, [](const std::string& path) { return "bytes of " + path; });
    desktop.register_window("w",
        { [] {
             WindowDecl decl = window("w", 300, 200).caption("标题");
             decl.add({
                 label("乙", 1, 2, 30, 40).caption("两\n行").bold(),
                 edit("甲", 5, 6, 70, 80).content("内容").visible(false),
             });
             return decl;
         },
            nullptr });
    Window* w = desktop.load_window("w");
    ASSERT_NE(w, nullptr);
    w->get<EditBox>("甲").set_max_bytes(12);
    const std::string expected = "w.caption=标题\n"
                                 "w.height=200\n"
                                 "w.kind=window\n"
                                 "w.left=50\n"
                                 "w.top=50\n"
                                 "w.width=300\n"
                                 "乙.bold=true\n"
                                 "乙.caption=两\\n行\n"
                                 "乙.height=40\n"
                                 "乙.kind=label\n"
                                 "乙.left=1\n"
                                 "乙.top=2\n"
                                 "乙.width=30\n"
                                 "甲.content=内容\n"
                                 "甲.height=80\n"
                                 "甲.kind=edit\n"
                                 "甲.left=5\n"
                                 "甲.max_bytes=12\n"
                                 "甲.top=6\n"
                                 "甲.visible=false\n"
                                 "甲.width=70\n";
    EXPECT_EQ(dump_window(*w), expected);
}

// Each declared property, copied into the new control and read back by the dump.
TEST(WindowDump, DeclaredPropertiesReachTheControlAndItsLines)
{
    struct Case {
        const char* name;
        ControlDecl control;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "edit box choices",
            edit("c", 0, 0, 9, 9).password().multiline().max_bytes(4).framed(false).content("x"),
            { "c.password=true", "c.multiline=true", "c.max_bytes=4", "c.framed=false", "c.content=x" } },
        { "edit filter", edit("c", 0, 0, 9, 9).filter(EditFilter::DigitsAndMinus),
            { "c.filter=digits_and_minus" } },
        { "label layout", label("c", 0, 0, 9, 9).multiline().centred().caption("a"),
            { "c.multiline=true", "c.centred=true", "c.caption=a" } },
        { "button pictures from resources",
            button("c", 0, 0, 9, 9)
                .picture("a.png")
                .checked_picture("b.png")
                .style(ButtonStyle::FlatCheck)
                .checked(),
            { "c.picture=" + describe_picture("bytes of a.png"),
                "c.checked_picture=" + describe_picture("bytes of b.png"), "c.style=flat_check",
                "c.checked=true" } },
        { "combo items before the current one", combo("c", 0, 0, 9, 9).items({ "a", "b" }).current_item(1),
            { "c.items=a|b", "c.current_item=1" } },
        { "pages before the current page",
            pages("c", 0, 0, 9, 9).page_captions({ "a", "b" }).current_page(1).tabs_visible(false),
            { "c.page_captions=a|b", "c.current_page=1", "c.tabs_visible=false" } },
        { "splitter colour", splitter("c", 0, 0, 9, 9).background_colour(0x102030),
            { "c.background_colour=#102030" } },
        { "what every kind has",
            html_view("c", 0, 0, 9, 9).disabled().tooltip("t").font("宋体").font_size(9).text_colour(0xff),
            { "c.disabled=true", "c.tooltip=t", "c.font=宋体", "c.font_size=9", "c.text_colour=#0000ff" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend backend;
        Desktop desktop(backend, [](const std::string& path) { return "bytes of " + path; });
        desktop.register_window("w",
            { [&c] {
                 WindowDecl decl = window("w", 100, 100);
                 decl.add(c.control);
                 return decl;
             },
                nullptr });
        Window* w = desktop.load_window("w");
        ASSERT_NE(w, nullptr);
        const std::string dump = "\n" + dump_window(*w);
        for (const std::string& line : c.lines)
            EXPECT_NE(dump.find("\n" + line + "\n"), std::string::npos) << line << " not in\n" << dump;
    }
}

// A choice made once that the dump does not show still reaches the control.
TEST(WindowDump, UndumpedChoicesStillReachTheControl)
{
    HeadlessBackend backend;
    Desktop desktop(backend, [](const std::string&) { return std::string(); });
    desktop.register_window("w",
        { [] {
             WindowDecl decl = window("w", 100, 100);
             decl.add(edit("地址", 0, 0, 9, 9).selects_all_on_click());
             return decl;
         },
            nullptr });
    Window* w = desktop.load_window("w");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->get<EditBox>("地址").selects_all_on_click());
    EXPECT_EQ(dump_window(*w).find("selects_all"), std::string::npos);
}

// The program directory is new for every run; the dump names it by a placeholder.
std::string without(std::string text, const std::string& path)
{
    for (size_t at; !path.empty() && (at = text.find(path)) != std::string::npos;)
        text.replace(at, path.size(), "<program dir>");
    return text;
}

TEST(WindowDump, MainWindowAfterStartUpMatchesItsGoldenCopy)
{
    const std::filesystem::path golden
        = std::filesystem::path(ZEPH_TEST_SOURCE_DIR) / "unit/golden/main_window.txt";
    test::HeadlessApp app;
    const std::string dump = without(dump_window(app.start()), app.dir.path());
    if (std::getenv("ZEPH_UPDATE_GOLDEN")) {
        LocalFileSystem().write(golden, dump);
        GTEST_SKIP() << "rewrote " << golden;
    }
    const std::string expected = LocalFileSystem().read(golden);
    if (dump == expected)
        return;
    const std::filesystem::path fresh = std::filesystem::absolute("main_window.txt");
    LocalFileSystem().write(fresh, dump);
    ADD_FAILURE() << "主窗口 differs from " << golden << ".\nThe new dump is " << fresh
                  << "; compare them with\n"
                  << "  diff " << golden << " " << fresh
                  << "\nIf the change is meant, rewrite the golden copy with\n"
                  << "  ZEPH_UPDATE_GOLDEN=1 <build>/tests/zeph_unit_tests --gtest_filter=WindowDump.*";
}

} // namespace
} // namespace zeph
