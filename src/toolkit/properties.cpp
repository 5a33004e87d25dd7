/*
 * Expands the property table into rows of kinds and notices, and filters them for one kind.
 */
#include "toolkit/properties.h"

#include <algorithm>

namespace zeph {

std::vector<Property> notices_of(ControlKind kind)
{
    struct Row {
        KindSet kinds;
        std::optional<Property> notice;
    };
    static const Row rows[] = {
#define ZEPH_ROW(name, kind_set, type, note, fresh, use) { kind_set, notice::note },
        ZEPH_CONTROL_PROPERTIES(ZEPH_ROW)
#undef ZEPH_ROW
    };
    std::vector<Property> notices;
    for (const Row& row : rows) {
        // Several rows can share a notice: font, font_size, bold and text_colour all give Font,
        // which is listed once.
        if (has_kind(row.kinds, kind) && row.notice
            && std::find(notices.begin(), notices.end(), *row.notice) == notices.end())
            notices.push_back(*row.notice);
    }
    return notices;
}

} // namespace zeph
