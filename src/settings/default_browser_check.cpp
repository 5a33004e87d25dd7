/*
 * Offers to make the program the desktop's default browser, either unprompted at start or on a
 * button click. Both routes first test whether it already is, and both end in the same
 * registration step, which reports success or failure in a message box.
 */
#include "settings/default_browser_check.h"

#include "settings/browsing_options.h"

namespace zeph::settings {

namespace {

constexpr const char* title = "默认浏览器";

void become_default(Context& context)
{
    if (context.services.default_browser.make_default())
        context.desktop.message_box("已将青鸢安全浏览器设为默认浏览器。", MessageInformation, title);
    else
        context.desktop.message_box(
            "未能设为默认浏览器：桌面没有登记本浏览器，或拒绝了这项修改。", MessageError, title);
}

} // namespace

void check_default_browser_at_start(Context& context)
{
    if (context.default_browser_asked || !option_on(context, BrowsingOption::ChecksDefaultBrowser))
        return;
    // Set before the test and the question, so a No is not followed by another question from a
    // later window.
    context.default_browser_asked = true;
    if (context.services.default_browser.is_default())
        return;
    if (context.desktop.ask(
            "青鸢安全浏览器现在不是默认浏览器。要把它设为默认浏览器吗？", MessageQuestion, title)
        == MessageAnswer::Yes)
        become_default(context);
}

void make_default_browser(Context& context)
{
    if (context.services.default_browser.is_default()) {
        context.desktop.message_box("青鸢安全浏览器已经是默认浏览器。", MessageInformation, title);
        return;
    }
    become_default(context);
}

} // namespace zeph::settings
