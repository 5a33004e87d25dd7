#pragma once

#include "context.h"

namespace zeph::app {

// Registers the recipe of every window of the program.
void register_program_windows(Desktop&, Context&);

} // namespace zeph::app
