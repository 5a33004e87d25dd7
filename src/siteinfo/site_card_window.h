#pragma once

// 网站名片窗口: the card under the nameplate that tells who runs the page being shown. It is
// filled afresh at every opening from the nameplate's badge, the view's current address and the
// site-card table, and it closes as soon as it loses activation.

#include "context.h"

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
