#pragma once

// The pages of 浏览选择夹, by index.

namespace zeph::page {

constexpr int Navigation = 0;
constexpr int Browsing = 1;
constexpr int UserCentre = 2;
constexpr int OptionCentre = 3;
constexpr int SecurityCentre = 4;

} // namespace zeph::page
