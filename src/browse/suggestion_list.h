#pragma once

// The list under 地址栏 while the user types: up to eight favourites and visited pages, the
// typed part marked. Up and Down choose, Enter opens the one chosen, Delete removes a chosen
// visit from the history, Escape closes; a click opens. It reads only what the box holds, so
// an input method's composition, which the box does not hold yet, is left alone.

#include "context.h"

namespace zeph::browse {

void declare_suggestion_list(WindowDecl&);
// After 地址栏's own handlers are bound: it chains to them.
void bind_suggestion_list(Window& main, Context&);

} // namespace zeph::browse
