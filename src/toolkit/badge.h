#pragma once

namespace zeph {

// A parameter only T can make. A setter that takes Badge<Desktop> can be called only while
// Desktop builds the window from its declaration: the backend shapes its widgets from that
// property once, so a later change would not show.
template <typename T> class Badge {
    friend T;
    Badge() = default;
};

} // namespace zeph
