#pragma once

// The default engine: the option centre's four engine buttons and soy.dll, which keeps the choice
// between runs. The current engine is the pair (content of 搜索引擎核心, picture of 我的搜索引擎).

#include "context.h"

namespace zeph::search {

inline constexpr const char* engine_file = "/soy.dll";

// Click on the option-centre button of `row`.
void choose_default_engine(Window& main, Context&, int row);

// The two steps of the restore at start: the prefix from soy.dll (the first engine's while
// nothing is saved), then its engine shown.
void load_saved_prefix(Window& main, Context&);
void show_saved_engine(Window& main, Context&);

} // namespace zeph::search
