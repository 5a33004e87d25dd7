#pragma once

// A window as text: one "control.property=value" line per property that differs from a new
// control's, sorted, so that a whole window reads (and compares) in one place. Property names
// are their getters'. Pictures show as their format, size and a short hash.

#include "toolkit/window.h"

#include <string>

namespace zeph {

std::string dump_window(const Window&);

// "png 24x20 1a2b3c4d": format, size and a hash of the bytes; "none" when empty.
std::string describe_picture(const std::string& bytes);

} // namespace zeph
