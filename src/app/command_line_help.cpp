#include "app/command_line_help.h"

#include "pages.h"
#include "platform/start_arguments.h"

#include <algorithm>

namespace zeph::app {

namespace {

bool given(const std::vector<std::string>& arguments, std::initializer_list<const char*> spellings)
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return std::find(spellings.begin(), spellings.end(), argument) != spellings.end();
    });
}

std::string version_line() { return std::string("青鸢安全浏览器 (ZephBrowser) ") + program_version + "\n"; }

} // namespace

std::optional<std::string> answer_without_window(const std::vector<std::string>& arguments)
{
    // Options end at "--": what follows is an address or a file, even if it is called --help.
    std::vector<std::string> options(arguments.begin(), std::find(arguments.begin(), arguments.end(), "--"));
    if (given(options, { "--help", "-h" })) {
        return version_line() + "\n用法：ZephBrowser [选项] [网址或文件]\n\n"
            + "  网址或文件        本次启动打开它，而不是保存的主页；浏览器已在运行时交给它的窗口\n" + "  "
            + new_window_flag + "      另开一个独立的浏览器窗口\n" + "  -h, --help        显示本帮助并退出\n"
            + "  --version         显示版本并退出\n";
    }
    if (given(options, { "--version" }))
        return version_line();
    return std::nullopt;
}

} // namespace zeph::app
