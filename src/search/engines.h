#pragma once

// The engine table: one row per engine, in the order of the option-centre buttons and of the
// picker's entries. A prefix is the endpoint from settings.ini followed by the row's path and key.

#include "main_window_controls.h"
#include "platform/settings.h"
#include "search/engine_picker.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zeph {
class Desktop;
}

namespace zeph::search {

struct EngineRow {
    ControlName<SuperButton> option_button; // check-style button of the option centre
    ControlName<SuperButton> picker_button; // entry of 引擎选择窗口
    const char* caption;
    const char* path_and_key; // path, "?", the query key and "="
    const char* logo; // resource path, 20 × 21
    std::string Settings::*endpoint;
};

inline constexpr int engine_count = 4;

// clang-format off
inline const std::array<EngineRow, engine_count> engine_rows = { {
    // option button       picker button           caption     path and key   logo                endpoint
    { 主窗口::选择百度,    引擎选择窗口::百度引擎, "百度搜索", "/s?wd=",      "search/baidu.png", &Settings::search_baidu },
    { 主窗口::选择360搜索, 引擎选择窗口::好搜引擎, "360好搜",  "/s?q=",       "search/360.png",   &Settings::search_360 },
    { 主窗口::选择搜狗,    引擎选择窗口::搜狗引擎, "搜狗搜索", "/web?query=", "search/sogou.png", &Settings::search_sogou },
    { 主窗口::选择必应,    引擎选择窗口::必应引擎, "必应搜索", "/search?q=",  "search/bing.png",  &Settings::search_bing },
} };
// clang-format on

// The search prefix of row `row`, the same bytes wherever it is written or compared.
std::string engine_prefix(const Settings&, int row);

// The row whose prefix `text` is, byte for byte. A file written when the endpoints were plain
// HTTP still names its engine: the http:// form of an https:// endpoint's prefix counts too.
std::optional<int> engine_of_prefix(const Settings&, std::string_view text);

// The logo's bytes, and the row whose logo `picture` is (equal length and bytes).
std::string engine_logo(const Desktop&, int row);
std::optional<int> engine_of_logo(const Desktop&, std::string_view picture);

} // namespace zeph::search
