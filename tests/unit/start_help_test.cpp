// --help and --version are answered on the terminal; anything else goes on to the window.

#include "app/command_line_help.h"
#include "pages.h"

#include <gtest/gtest.h>

namespace {

using zeph::app::answer_without_window;

TEST(StartHelp, HelpAndVersionAnswerOtherArgumentsDoNot)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* expected; // a piece of the answer, nullptr: no answer
    };
    const Case cases[] = {
        { { "--help" }, "用法：ZephBrowser" },
        { { "-h" }, "--new-window" },
        { { "https://example.org/", "--help" }, "用法" },
        { { "--version" }, zeph::program_version },
        { {}, nullptr },
        { { "https://example.org/" }, nullptr },
        { { "--new-window" }, nullptr },
        // After "--" it is a file that happens to be called so.
        { { "--", "--help" }, nullptr },
        { { "--helpful" }, nullptr },
    };
    for (const Case& c : cases) {
        std::optional<std::string> answer = answer_without_window(c.arguments);
        std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        if (!c.expected) {
            EXPECT_FALSE(answer) << shown;
            continue;
        }
        ASSERT_TRUE(answer) << shown;
        EXPECT_NE(answer->find(c.expected), std::string::npos) << shown << ": " << *answer;
    }
}

} // namespace
