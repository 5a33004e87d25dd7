#pragma once

// 认证网站列表窗口: every row of the nameplate table, so that a user can see which sites are
// certified and why a page is or is not. Opened from the security centre; filtered by typing
// into 筛选框; a page of rows at a time.

#include "context.h"

namespace zeph::siteinfo {

inline constexpr const char* certification_list_window = "认证网站列表窗口";
inline constexpr int certification_rows_per_page = 12;

void register_certification_list_window(Desktop&, Context&);
// Loads the window unless it is open already (then it keeps its filter and page).
void open_certification_list(Context&);

} // namespace zeph::siteinfo
