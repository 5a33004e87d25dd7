#pragma once

// The address bar 地址栏 starts right of the nameplate 铭牌标识, whose left edge is fixed and whose
// width follows the recognised site. It is re-placed at every download-progress event.

#include "toolkit/window.h"

#include <array>
#include <optional>

namespace zeph::siteinfo {

struct Placement {
    int nameplate_width;
    int address_bar_left;
};

// From 65 on the bar starts 3 pixels after the nameplate (233 + width + 3); the two narrow looks
// keep a wider gap. Widths the table does not know leave the bar where it is.
inline constexpr std::array<Placement, 24> placement_table = { {
    { 34, 275 },
    { 60, 297 },
    { 65, 301 },
    { 70, 306 },
    { 75, 311 },
    { 80, 316 },
    { 85, 321 },
    { 90, 326 },
    { 95, 331 },
    { 100, 336 },
    { 105, 341 },
    { 110, 346 },
    { 115, 351 },
    { 120, 356 },
    { 130, 366 },
    { 140, 376 },
    { 150, 386 },
    { 160, 396 },
    { 170, 406 },
    { 175, 411 },
    { 180, 416 },
    { 185, 421 },
    { 190, 426 },
    { 200, 436 },
} };

// The left edge of the address bar for a nameplate of that width, if the table has one.
std::optional<int> address_bar_left(int nameplate_width);

// Download progress: moves only the left edge of the bar, and shows the load in it.
void on_download_progress(Window& main, int percent);

} // namespace zeph::siteinfo
