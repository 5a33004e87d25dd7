// Names proposed for files that are saved: they must fit the file system, whatever the page's
// title or the server's name for the file.

#include "toolkit/gtk/web_dialogs.h"

#include <glib.h>
#include <gtest/gtest.h>

namespace zeph::gtk {
namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(FileName, ProposedNamesFitTheFileSystem)
{
    struct Case {
        const char* name;
        std::string given;
        std::string kept_end; // what the name still ends with
        bool unchanged;
    };
    const Case cases[] = {
        { "short", "第一页.mht", ".mht", true },
        { "exactly the longest", repeated("a", 251) + ".mht", ".mht", true },
        { "long ASCII title", repeated("a", 300) + ".mht", ".mht", false },
        { "long Chinese title (three bytes a character)", repeated("中", 100) + ".mht", "中.mht", false },
        { "four-byte characters", repeated("😀", 80) + ".mht", "😀.mht", false },
        { "no extension", repeated("文", 120), "文", false },
        { "a dot far back is no extension", "a." + repeated("文", 120), "文", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fitted = fitting_file_name(c.given);
        EXPECT_LE(fitted.size(), longest_file_name);
        EXPECT_TRUE(g_utf8_validate(fitted.data(), fitted.size(), nullptr)) << "no half character";
        EXPECT_TRUE(fitted.ends_with(c.kept_end)) << fitted;
        if (c.unchanged)
            EXPECT_EQ(fitted, c.given);
        else
            EXPECT_GT(fitted.size(), longest_file_name - 4) << "cut no more than a character needs";
    }
}

} // namespace
} // namespace zeph::gtk
