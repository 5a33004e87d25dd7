#include "feedback/share_window.h"

#include "feedback/share_request.h"
#include "main_window_controls.h"
#include "platform/online_check.h"
#include "platform/qr_image.h"
#include "toolkit/controls.h"
#include "toolkit/latest_request.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zeph::feedback {

namespace {

constexpr const char* loading_text = "别急,草料君正在加载";
constexpr const char* offline_text = "哎呀，网络出了点状况，请检查您的网络！";
constexpr const char* ready_text = "二维码生成完毕，请您开扫吧！";
constexpr const char* local_credit = "二维码由本机生成，网址没有发送到任何地方";
constexpr const char* cannot_draw_text = "无法为当前地址生成二维码";
constexpr const char* too_long_text = "当前地址太长，无法生成可以扫描的二维码";

// The opening between the panels: 88 to 423 across, 0 to 229 down.
constexpr int local_code_size = 205;
constexpr int local_code_left = 88 + (335 - local_code_size) / 2;
constexpr int local_code_top = (229 - local_code_size) / 2;

bool uses_service(const Settings& settings) { return !settings.qr_endpoint.empty(); }

WindowDecl declare_share(const Settings& settings)
{
    WindowDecl decl = window(share_window, 510, 340).caption("分享网页").background_colour(0xFFFFFF);
    constexpr int panel = 0xFFFFFF;
    auto view = html_view(分享窗口::二维码浏览框, -5, -85, 536, 399);
    // Without a service the view loads nothing at all: no request leaves for the search site.
    if (uses_service(settings))
        view.start_address(settings.search_baidu + "/");
    else
        view.visible(false);
    decl.add({
        view,
        picture_box(分享窗口::图片框1, 0, 0, 88, 312).background_colour(panel),
        picture_box(分享窗口::图片框2, 423, 0, 92, 315).background_colour(panel),
        picture_box(分享窗口::图片框3, 80, 229, 368, 104).background_colour(panel),
        label(分享窗口::透明标签1, -40, 2, 432, 33)
            .in(分享窗口::图片框3.name())
            .centred()
            .text_colour(0x555555),
        label(分享窗口::透明标签2, 34, 37, 288, 33)
            .in(分享窗口::图片框3.name())
            .caption(ready_text)
            .centred()
            .font("微软雅黑")
            .font_size(11)
            .bold()
            .text_colour(0x00A653)
            .visible(false),
        picture_box(分享窗口::二维码图片, local_code_left, local_code_top, local_code_size, local_code_size)
            .visible(false),
    });
    return decl;
}

std::string address_bar_text(Context& context)
{
    Window* main = context.main_window();
    return main ? main->get(主窗口::地址栏).content() : std::string();
}

// Runs `then` with the check's answer: at once, or once a probe on its way has answered, while
// `ticket` is still wanted. The window keeps its texts and takes input meanwhile.
void after_online_check(Context& context, RequestTicket ticket, std::function<void(bool)> then)
{
    context.services.online.when_known(
        [ticket, then = std::move(then)](bool online) {
            Window* share = ticket.window();
            if (!share)
                return;
            EventScope scope(*share);
            then(online);
        },
        user_step_deadline);
}

void request_code(Window& share, Context& context, const std::shared_ptr<LatestRequest>& documents)
{
    share.get(分享窗口::透明标签1).set_caption(loading_text);
    after_online_check(context, RequestTicket::while_open(share),
        [&share, &context, weak = std::weak_ptr<LatestRequest>(documents)](bool online) {
            auto documents = weak.lock();
            if (!online || !documents)
                return;
            // The start page is replaced: an answer still due for its document is no longer wanted.
            documents->forget_earlier();
            const Settings& settings = context.services.settings;
            auto& view = share.get(分享窗口::二维码浏览框);
            view.set_address(
                qr_request_address(settings.qr_endpoint, settings.qr_token, address_bar_text(context)));
            // The service's page is for looking at only.
            view.set_disabled(true);
        });
}

void show_service_answer(Window& share, Context& context, bool online)
{
    auto& status = share.get(分享窗口::透明标签1);
    auto& ready = share.get(分享窗口::透明标签2);
    status.set_visible(true);
    status.set_caption(
        "技术支持：草料二维码（官网：" + qr_service_home(context.services.settings.qr_endpoint) + "）");
    ready.set_visible(true);
    if (!online) {
        status.set_visible(true);
        status.set_caption(offline_text);
        ready.set_visible(false);
    }
}

// The three steps run together once the check has answered, so that the ready line is never
// shown for a page while the connection is still unproven.
void on_service_document_ready(Window& share, Context& context, LatestRequest& documents)
{
    after_online_check(context, documents.next(),
        [&share, &context](bool online) { show_service_answer(share, context, online); });
}

void draw_code(Window& share, Context& context)
{
    auto& code = share.get(分享窗口::二维码图片);
    auto& status = share.get(分享窗口::透明标签1);
    const std::string text = address_bar_text(context);
    // An empty bar has nothing to share. A code too fine to scan in this box is not shown at all,
    // so that the ready line is never claimed for it.
    if (text.empty()) {
        status.set_caption(cannot_draw_text);
        return;
    }
    std::string picture = qr_png(text, local_code_size);
    if (picture.empty()) {
        status.set_caption(too_long_text);
        return;
    }
    code.set_picture(picture);
    code.set_visible(true);
    status.set_caption(local_credit);
    share.get(分享窗口::透明标签2).set_visible(true);
}

void bind_share(Window& share, Context& context)
{
    if (!uses_service(context.services.settings)) {
        share.on_created = [&share, &context] { draw_code(share, context); };
        return;
    }
    // Each document of the view asks the check once; only the newest one's answer is shown.
    // Owned by the window's handlers: it goes with the window.
    auto documents = std::make_shared<LatestRequest>(share);
    share.on_created = [&share, &context, documents] { request_code(share, context, documents); };
    auto& view = share.get(分享窗口::二维码浏览框);
    view.on_document_ready
        = [&share, &context, documents] { on_service_document_ready(share, context, *documents); };
    view.on_about_to_navigate = [] { return Answer::None; };
}

} // namespace

WindowRecipe share_window_recipe(Context& context)
{
    return {
        [&context] { return declare_share(context.services.settings); },
        [&context](Window& share) { bind_share(share, context); },
    };
}

} // namespace zeph::feedback
