#pragma once

// Records each page the user saw in 青鸢浏览框: when the engine has committed it, and its title
// when that arrives. The program's own pages (errors, crashes, warnings) and pages other than
// http, https and file ones are left out, and nothing at all while `keeps_history` says no.

#include "context.h"

#include <functional>
#include <string>

namespace zeph::history {

bool recordable_address(const std::string& address);

// Chains to the handlers bound before, so other subsystems keep theirs.
void bind_recorder(Window& main, Context&, std::function<bool()> keeps_history);

} // namespace zeph::history
