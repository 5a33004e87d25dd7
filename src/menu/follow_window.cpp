#include "menu/follow_window.h"

#include "platform/qr_image.h"

namespace zeph::menu {

namespace {

// The code is drawn at the size of its box: scaled on screen its modules would no longer be
// whole pixels, and a phone would misread it.
constexpr int qr_size = 140;
constexpr const char* no_website_text = "没有设置官网地址";
constexpr const char* too_long_text = "官网地址太长，无法生成可以扫描的二维码";

constexpr const char* letter
    = "       为了给您带来更好的体验，我们专们为您开辟了微信新航道，您可以通过关注我们的方式，"
      "详细地了解到我们的动态，以及产品在研发设计期间内测版的内测情况。换一句话来说，"
      "您可以为我们提供一下意见或建议，一旦我们采用，我们会以微信红包的方式感谢您的进言。";

WindowDecl declare_follow_window()
{
    WindowDecl decl = window("关注窗口", 459, 283)
                          .caption("关注我们")
                          .icon("menu/follow32.png")
                          .background_colour(0xFFFFFF);
    decl.add({
        label(关注窗口::透明标签3, 24, 32, 216, 22).caption("致用户：").bold(),
        label(关注窗口::透明标签4, 24, 69, 216, 152).caption(letter).multiline(),
        picture_box(关注窗口::图片框1, 277, 32, 140, 140),
        label(关注窗口::透明标签1, 250, 184, 200, 18).caption("请使用微信【扫一扫】").centred(),
        label(关注窗口::透明标签2, 271, 206, 152, 18).caption("关注我们的微信公众号").centred(),
    });
    return decl;
}

// The code leads to the publisher's site, which is a setting: it is drawn as the window is built
// rather than shipped as a picture. Without a readable code the window says why instead of
// asking the user to scan.
void show_code(Window& follow, const std::string& website)
{
    std::string picture = website.empty() ? std::string() : qr_png(website, qr_size);
    follow.get(关注窗口::图片框1).set_picture(picture);
    if (!picture.empty())
        return;
    follow.get(关注窗口::透明标签1).set_caption(website.empty() ? no_website_text : too_long_text);
    follow.get(关注窗口::透明标签2).set_visible(false);
}

} // namespace

WindowRecipe follow_window_recipe(Context& context)
{
    return {
        declare_follow_window,
        [&context](Window& follow) { show_code(follow, context.services.settings.website); },
    };
}

} // namespace zeph::menu
