#pragma once

// The option centre's boxes as they work here. The kept ones are each one line "key=on" or
// "key=off" of browsing.ini in the program directory, written when the box is clicked; a missing
// file or line gives the option's default. Boxes for what this program does not have are greyed,
// their tooltip saying why.

#include "context.h"
#include "main_window_controls.h"

#include <array>
#include <string_view>

namespace zeph::settings {

inline constexpr const char* browsing_options_file = "/browsing.ini";

enum class BrowsingOption {
    KeepsHistory,
    ClearsCacheAtExit,
    AllowsLocation,
    ChecksDefaultBrowser,
    HardwareAcceleration,
    SendsMail,
};

struct BrowsingOptionRow {
    BrowsingOption option;
    ControlName<Control> control; // a check box, or a check-style button of the option centre
    const char* key; // its line in browsing.ini
    bool by_default;
    const char* when_on; // what being on means, for 保存并应用's summary (may be empty)
};

// clang-format off
inline constexpr std::array<BrowsingOptionRow, 6> browsing_option_rows = { {
    // option                               control                    key                      default when on
    { BrowsingOption::KeepsHistory,         主窗口::插件5,             "keep_history",          true,  "" },
    { BrowsingOption::ClearsCacheAtExit,    主窗口::实验室功能选择框3, "clear_cache_at_exit",   false, "退出时清理网页缓存" },
    { BrowsingOption::AllowsLocation,       主窗口::GPS,               "allow_location",        false, "网站请求位置时先询问您" },
    { BrowsingOption::ChecksDefaultBrowser, 主窗口::插件8,             "check_default_browser", false, "" },
    { BrowsingOption::HardwareAcceleration, 主窗口::实验室功能选择框5, "hardware_acceleration", false, "网页由显卡绘制" },
    { BrowsingOption::SendsMail,            主窗口::插件6,             "send_mail",             true,  "" },
} };
// clang-format on

struct UnavailableRow {
    ControlName<Control> control;
    const char* why; // its tooltip
};

// clang-format off
inline constexpr std::array<UnavailableRow, 6> unavailable_rows = { {
    { 主窗口::GPS1,              "本浏览器不统计、不搜集您的任何使用情况。" },
    { 主窗口::插件7,             "本浏览器不统计、不上传任何使用数据。" },
    { 主窗口::插件4,             "本机的网页引擎不提供证书吊销检查，此项无法开启。" },
    { 主窗口::实验室功能选择框4, "本浏览器没有信息推荐功能。" },
    { 主窗口::实验室功能选择框2, "用户中心的浏览器名称不能修改。" },
    { 主窗口::打开Internet选项,  "本机没有 Internet Explorer，无法打开它的属性设置。" },
} };
// clang-format on

bool option_on(const DataFiles&, BrowsingOption);
inline bool option_on(const Context& context, BrowsingOption option)
{
    return option_on(context.services.files, option);
}
// False when browsing.ini cannot be written; the stored value is then unchanged.
bool store_option(Context&, BrowsingOption, bool on);

// Off: no address record, no history, and the engine keeps nothing on disk (from the next start).
inline bool keeps_history(const Context& context) { return option_on(context, BrowsingOption::KeepsHistory); }
// Off: the site review sends no mail.
inline bool sends_mail(const Context& context) { return option_on(context, BrowsingOption::SendsMail); }

// What the engine is to follow, from the stored options.
EngineOptions engine_options(const Context&);

// Shows every stored option in its box, greys the unavailable ones, stores each click and tells
// the engine.
void bind_browsing_options(Window& main, Context&);

// The text of 保存并应用's box: each option as it now stands.
std::string options_summary(const Window& main, const Context&);

} // namespace zeph::settings
