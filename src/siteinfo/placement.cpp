/*
 * Looks up the address bar's left edge by exact nameplate width and applies it along with the load
 * progress: width 70 gives 306, while 72 gives nothing and leaves the edge alone.
 */
#include "siteinfo/placement.h"

#include "main_window_controls.h"
#include "toolkit/controls.h"

namespace zeph::siteinfo {

std::optional<int> address_bar_left(int nameplate_width)
{
    for (const Placement& row : placement_table) {
        if (row.nameplate_width == nameplate_width)
            return row.address_bar_left;
    }
    return std::nullopt;
}

void on_download_progress(Window& main, int percent)
{
    auto& address_bar = main.get(主窗口::地址栏);
    if (std::optional<int> left = address_bar_left(main.get(主窗口::铭牌标识).width()))
        address_bar.set_left(*left);
    // Dividing by 100.0 keeps the fraction, so 45 gives 0.45; integer division would give 0 up to
    // 99.
    address_bar.set_progress(percent / 100.0);
}

} // namespace zeph::siteinfo
