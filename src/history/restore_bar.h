#pragma once

// The bar above the page that offers the page of a run that did not end normally.

#include "context.h"

namespace zeph::history {

void declare_restore_bar(WindowDecl&);
void bind_restore_bar(Window& main, Context&);

// Reads the store on its thread; once read, tells of a damaged store and offers the last page.
void load_history(Window& main, Context&);

} // namespace zeph::history
