#pragma once

// 网站名片窗口: the card under the nameplate that tells who runs the page being shown. It is
// filled afresh at every opening from the nameplate's badge, the view's current address and the
// site-card table, and it closes as soon as it loses activation.

#include "context.h"
#include "toolkit/named_declaration.h"

namespace zeph::siteinfo {

inline constexpr const char* site_card_window = "网站名片窗口";
// The card's caption is never shown; the review window names itself after it.
inline constexpr const char* site_card_caption = "名片识别";

inline constexpr const char* green_card_path = "sitecard/card_green.png";
inline constexpr const char* blue_card_path = "sitecard/card_blue.png";
inline constexpr const char* card_mask_path = "sitecard/card_mask.png";
inline constexpr const char* green_padlock_path = "sitecard/padlock_green.png";
inline constexpr const char* grey_padlock_path = "sitecard/padlock_grey.png";
inline constexpr const char* check_disc_path = "sitecard/check_disc.png";

void register_site_card_window(Desktop&, Context&);
// Fills an open card again for the page now shown; it stays open.
void refill_site_card(Context&);

} // namespace zeph::siteinfo

// The controls of 网站名片窗口, by name and kind.
namespace zeph::网站名片窗口 {

ZEPH_CONTROL(Label, 网站等级);
ZEPH_CONTROL(SuperButton, 品牌名称);
ZEPH_CONTROL(SuperButton, 认证机构);
ZEPH_CONTROL(Label, 网站域名);
ZEPH_CONTROL(PictureBox, 安全状态);
ZEPH_CONTROL(Label, 其它说明);
ZEPH_CONTROL(Label, 主办方);
ZEPH_CONTROL(Label, 主办者);
ZEPH_CONTROL(Label, 网站ICP备案);
ZEPH_CONTROL(Label, 备案证书);
ZEPH_CONTROL(Label, 认证情况);
ZEPH_CONTROL(SuperButton, 认证单位);
ZEPH_CONTROL(Label, 证书信息);
ZEPH_CONTROL(Label, 匹配行);

} // namespace zeph::网站名片窗口
