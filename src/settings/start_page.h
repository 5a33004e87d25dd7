#pragma once

// The start-page group " 设置主页 " of the option centre. home.htl holds the start address that
// the start and the home button open; home.inf, by merely existing, marks the custom choice and
// holds the custom address.

#include "context.h"

#include <string>

namespace zeph::settings {

inline constexpr const char* start_address_file = "/home.htl";
inline constexpr const char* custom_address_file = "/home.inf";
inline constexpr int custom_item = 5;

// The start address of item `item` (0 to 4) of 主页设置.
std::string start_page_address(const Settings&, int item);

void declare_start_page_group(WindowDecl&);
void bind_start_page_group(Window& main, Context&);

// Selection of 主页设置 changed.
void choose_start_page(Window& main, Context&);
// Click on 保存修改1.
void save_custom_address(Window& main, Context&);
// At start, after the start page has been opened: show the custom choice when home.inf exists.
void restore_start_page_choice(Window& main, Context&);

} // namespace zeph::settings
