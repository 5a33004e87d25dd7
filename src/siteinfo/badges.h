#pragma once

// The nameplate's badge pictures. The kind a nameplate shows is found by comparing its picture
// with each built-in badge, byte for byte, so the picture alone carries it.

#include <string>

namespace zeph {
class Window;
class Desktop;
}

namespace zeph::siteinfo {

enum class Badge { None, Certified, Institution, Globe };

// Resource paths under resources/.
inline constexpr const char* certified_badge_path = "siteinfo/badge_certified.png";
inline constexpr const char* institution_badge_path = "siteinfo/badge_institution.png";
inline constexpr const char* globe_icon_path = "siteinfo/globe.ico";
inline constexpr const char* light_globe_path = "siteinfo/globe_light.ico"; // the built look

// The bytes of a badge's picture (empty for None).
std::string badge_picture(const Desktop&, Badge);
// Which badge `picture` is.
Badge badge_of(const Desktop&, const std::string& picture);

} // namespace zeph::siteinfo
