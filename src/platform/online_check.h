#pragma once

namespace zeph {

// Is the computer connected to the Internet? Answers at once, on the UI thread, from the last
// known state; never blocks.
class OnlineCheck {
public:
    virtual ~OnlineCheck() = default;
    virtual bool is_online() = 0;
};

} // namespace zeph
