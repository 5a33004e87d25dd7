/*
 * Maps badge kinds to their built-in pictures and back, keeping no state; the way back fetches the
 * pictures again on each call.
 */
#include "siteinfo/badges.h"

#include "toolkit/desktop.h"

namespace zeph::siteinfo {

std::string badge_picture(const Desktop& desktop, Badge badge)
{
    switch (badge) {
    case Badge::Certified:
        return desktop.resource(certified_badge_path);
    case Badge::Institution:
        return desktop.resource(institution_badge_path);
    case Badge::Globe:
        return desktop.resource(globe_icon_path);
    case Badge::None:
        break;
    }
    return {};
}

Badge badge_of(const Desktop& desktop, const std::string& picture)
{
    // Without this, a badge whose resource came back empty would match a nameplate with no
    // picture.
    if (picture.empty())
        return Badge::None;
    for (Badge badge : { Badge::Certified, Badge::Institution, Badge::Globe }) {
        if (picture == badge_picture(desktop, badge))
            return badge;
    }
    return Badge::None;
}

} // namespace zeph::siteinfo
