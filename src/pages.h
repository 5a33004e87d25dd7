#pragma once

// The pages of 浏览选择夹, by index, and how a side page is opened.

namespace zeph {
class Window;
}

namespace zeph::page {

constexpr int Navigation = 0;
constexpr int Browsing = 1;
constexpr int UserCentre = 2;
constexpr int OptionCentre = 3;
constexpr int SecurityCentre = 4;
constexpr int History = 5;
constexpr int Favourites = 6;

} // namespace zeph::page

namespace zeph {

// As the option centre's about page, the menu and the certification list show it.
inline constexpr const char* program_version = "7.0.106.2016";

// Shows the page, then makes it current. Closers differ in the order of their two steps, so each
// closer writes its own; opening is always the same.
void open_side_page(Window& main, int page);

} // namespace zeph
