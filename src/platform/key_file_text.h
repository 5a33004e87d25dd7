#pragma once

// Hand-edited key files (settings.ini, the registry stand-in) with lines GKeyFile refuses: such a
// line would make it refuse the whole file, so the readable lines are kept and the rest dropped.

#include <glib.h>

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

struct KeyFileLoad {
    enum class State {
        missing, // nothing at the path
        unreadable, // something there that is no regular file of at most the size allowed
        loaded, // perhaps without some lines; see `dropped`
        refused, // even the readable lines were refused
    };
    State state = State::missing;
    KeyFileLines dropped; // filled only when GKeyFile refused the file as it is
};

// Loads the file at `path` into `file`; when GKeyFile refuses it whole, loads its readable lines.
KeyFileLoad load_readable_key_file(GKeyFile* file, const std::string& path, std::size_t max_bytes,
    GKeyFileFlags flags, std::size_t numbers_kept);

} // namespace zeph
