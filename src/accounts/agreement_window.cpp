/*
 * Supplies the recipe for a window that shows the agreement text and closes with one button. The
 * recipe's first function loads the text and converts its line ends each time it runs; the second
 * binds the button.
 */
#include "accounts/pictures.h"
#include "accounts/registration_window.h"

namespace zeph::accounts {

namespace {

constexpr const char* agreement_text = "texts/agreement.txt";

// The text is kept with plain line ends in the source tree; the box shows it with CR LF.
std::string with_crlf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (char c : text) {
        // Existing CRs are dropped so that CR LF input does not become CR CR LF.
        if (c == '\r')
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
    // Trailing line ends go too: "a\n\n" becomes "a\r\n\r\n", then "a".
    while (out.ends_with("\r\n"))
        out.resize(out.size() - 2);
    return out;
}

WindowDecl declare_agreement_window(const Desktop& desktop)
{
    WindowDecl decl = window("协议窗口", 804, 613)
                          .caption("用户使用与注册协议")
                          .icon(picture::agreement_icon)
                          .background_colour(0xFFFFFF);
    // The disabled box reaches 2 pixels beyond the text box on each side and serves as its frame.
    decl.add({
        label(协议窗口::透明标签1, 0, 10, 804, 30)
            .caption("《用户使用与注册协议》")
            .centred()
            .font("微软雅黑")
            .font_size(14)
            .bold(),
        edit(协议窗口::编辑框1, 5, 48, 795, 514).disabled(),
        edit(协议窗口::编辑框2, 7, 50, 791, 510)
            .multiline()
            .framed(false)
            .content(with_crlf(desktop.resource(agreement_text))),
        label(协议窗口::透明标签2, 10, 574, 240, 24).caption("修订日期：2016年6月27日"),
        button(协议窗口::好的OK, 674, 570, 116, 32).caption("好的【OK】"),
    });
    return decl;
}

} // namespace

WindowRecipe agreement_window_recipe(Context& context)
{
    // Both functions hold the context by reference, so it must outlive the recipe.
    return {
        [&context] { return declare_agreement_window(context.desktop); },
        [&context](Window& agreement) {
            agreement.get(协议窗口::好的OK).on_click
                = [&agreement, &context] { context.desktop.destroy_window(agreement); };
        },
    };
}

} // namespace zeph::accounts
