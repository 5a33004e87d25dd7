#pragma once

// Options answered on the terminal, before any window or running copy is involved.

#include <optional>
#include <string>
#include <vector>

namespace zeph::app {

// The text --help or --version prints, when one of them is among `arguments` (without the
// program name); the program then prints it and ends with status 0.
std::optional<std::string> answer_without_window(const std::vector<std::string>& arguments);

} // namespace zeph::app
