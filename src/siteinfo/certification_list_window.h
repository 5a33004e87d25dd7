#pragma once

// 认证网站列表窗口: every row of the nameplate table, so that a user can see which sites are
// certified and why a page is or is not. Opened from the security centre; filtered by typing
// into 筛选框; a page of rows at a time.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::siteinfo {

inline constexpr const char* certification_list_window = "认证网站列表窗口";
inline constexpr int certification_rows_per_page = 12;

void register_certification_list_window(Desktop&, Context&);
// Loads the window unless it is open already (then it keeps its filter and page).
void open_certification_list(Context&);

} // namespace zeph::siteinfo

// The controls of 认证网站列表窗口, by name and kind.
namespace zeph::认证网站列表窗口 {

ZEPH_CONTROL(Label, 筛选说明);
ZEPH_CONTROL(EditBox, 筛选框);
ZEPH_CONTROL(Label, 表格版本);
ZEPH_CONTROL(Label, 列表条数);
ZEPH_CONTROL_ROWS(Label, 列表行);
ZEPH_CONTROL_ROWS(SuperButton, 备案查询);
ZEPH_CONTROL(Label, 页码);
ZEPH_CONTROL(SuperButton, 上一页);
ZEPH_CONTROL(SuperButton, 下一页);

} // namespace zeph::认证网站列表窗口
