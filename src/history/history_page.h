#pragma once

// The history side page of 浏览选择夹: visits by day, narrowed as the user types, each opened,
// deleted or cleared with its day; or everything cleared at once.

#include "context.h"

namespace zeph::history {

void declare_history_page(WindowDecl&);
void bind_history_page(Window& main, Context&);
void open_history_page(Window& main);
// Shows the history as it is now, when the page is open.
void refresh_history_page(Window& main);

} // namespace zeph::history
