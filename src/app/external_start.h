#pragma once

// A start of the program handed over by a later copy (a link clicked in another program).

#include "context.h"

#include <optional>
#include <string>

namespace zeph::app {

// Opens the address, if any, in the running main window and brings that window to the front.
void take_over_start(Context&, const std::optional<std::string>& address);

} // namespace zeph::app
