#pragma once

// Opening and closing the side pages of 浏览选择夹. Closers differ in the order of their two
// steps, so each closer writes its own; opening is always the same.

namespace zeph {
class Window;
}

namespace zeph::browse {

// Shows the page, then makes it current.
void open_side_page(Window& main, int page);

} // namespace zeph::browse
