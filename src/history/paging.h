#pragma once

// The history and favourites pages list their lines a page at a time, from `first`.

#include "toolkit/controls.h"

#include <algorithm>
#include <vector>

namespace zeph::history {

// The line shown in `row`, or null past the end.
template <typename Line> const Line* line_at(const std::vector<Line>& lines, int first, int row)
{
    const size_t index = static_cast<size_t>(first + row);
    return index < lines.size() ? &lines[index] : nullptr;
}

// Where the page holding `first` starts: a line that has gone takes the listing back a page.
inline int page_start(int first, int count, int rows)
{
    return std::max(0, std::min(first, (count - 1) / rows * rows));
}

inline void enable_page_buttons(SuperButton& previous, SuperButton& next, int first, int count, int rows)
{
    previous.set_disabled(first == 0);
    next.set_disabled(first + rows >= count);
}

} // namespace zeph::history
