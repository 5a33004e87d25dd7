#pragma once

// Hand-edited key files (settings.ini, the registry stand-in) with lines GKeyFile refuses: such a
// line would make it refuse the whole file, so the readable lines are kept and the rest dropped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zeph {

struct KeyFileLines {
    std::string kept; // the readable lines, each ending in a line feed
    std::size_t dropped = 0;
    std::vector<std::size_t> first_dropped; // numbers (from 1) of the first few dropped lines
};

// Every line that GKeyFile accepts where it stands: comments, blank lines, group headers, and
// key lines inside a readable group. Keeps the numbers of up to `numbers_kept` dropped lines.
KeyFileLines readable_key_file_lines(std::string_view text, std::size_t numbers_kept);

} // namespace zeph
