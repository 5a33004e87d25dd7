#pragma once

// The pictures of the account windows and the user centre, by resource path. Drawn by
// resources/tools/accounts_pictures.py.

namespace zeph::accounts::picture {

// 420 x 420: the avatar of every account, in the login form, the user centre and User/Head/.
constexpr const char* default_avatar = "accounts/default_avatar.png";
constexpr const char* top_bar_avatar = "accounts/top_bar_avatar.png";
constexpr const char* login_banner = "accounts/login_banner.png";
constexpr const char* register_banner = "accounts/register_banner.png";
constexpr const char* user_icon = "accounts/user.png";
constexpr const char* strip_user = "accounts/strip_user.png";
constexpr const char* lock_icon = "accounts/lock.png";
constexpr const char* agreement_icon = "accounts/agreement48.png";
constexpr const char* vip = "accounts/vip.png";
constexpr const char* close_page = "accounts/close_page.png";

} // namespace zeph::accounts::picture
