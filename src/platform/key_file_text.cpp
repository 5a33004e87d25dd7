/*
 * Loads a key file whole when GKeyFile takes it, and otherwise filters its text line by line and
 * loads what is left. The filter tries headers and key lines in a scratch GKeyFile, a key line
 * beneath the header of its group, so a bad key line costs only itself while a bad header also
 * costs the keys under it.
 */
#include "platform/key_file_text.h"

#include "platform/file_system.h"

#include <algorithm>
#include <optional>

namespace zeph {

namespace {

// GKeyFile itself is the judge of a line, so that nothing it would refuse is kept.
bool parses(const std::string& text)
{
    GKeyFile* file = g_key_file_new();
    bool ok = g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_NONE, nullptr);
    g_key_file_free(file);
    return ok;
}

bool is_blank_or_comment(std::string_view line)
{
    // The carriage return counts as blank, so an empty line of a CR LF file is kept.
    size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

KeyFileLines readable_key_file_lines(std::string_view text, std::size_t numbers_kept)
{
    KeyFileLines lines;
    std::string group; // the header of the group being read; empty before the first good one
    std::size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        // Without a final line feed, find() gives npos and min() the text's size; start then
        // passes the end and the loop stops.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++number;
        bool readable = false;
        if (line.find('\0') != std::string::npos)
            readable = false;
        else if (is_blank_or_comment(line))
            readable = true;
        else if (line[line.find_first_not_of(" \t")] == '[') {
            readable = parses(line + '\n');
            // Keys under a refused header would land in the group before it.
            group = readable ? line : std::string();
        } else
            readable = !group.empty() && parses(group + '\n' + line + '\n');
        // For the lines x=1, [a], y=2, junk, [b and z=3, the second and third are kept and dropped
        // reaches 4; with numbers_kept at 2, first_dropped holds 1 and 4.
        if (readable) {
            lines.kept += line;
            lines.kept += '\n';
            continue;
        }
        ++lines.dropped;
        if (lines.first_dropped.size() < numbers_kept)
            lines.first_dropped.push_back(number);
    }
    return lines;
}

KeyFileLoad load_readable_key_file(GKeyFile* file, const std::string& path, std::size_t max_bytes,
    GKeyFileFlags flags, std::size_t numbers_kept)
{
    KeyFileLoad load;
    std::optional<std::string> text = read_regular_file(path, max_bytes);
    if (!text) {
        // KeyFileRegistry writes a new file where one is missing but leaves an unreadable one
        // alone, so the two states must stay apart.
        load.state = g_file_test(path.c_str(), G_FILE_TEST_EXISTS) ? KeyFileLoad::State::unreadable
                                                                   : KeyFileLoad::State::missing;
        return load;
    }
    load.state = KeyFileLoad::State::loaded;
    if (g_key_file_load_from_data(file, text->data(), text->size(), flags, nullptr))
        return load;
    load.dropped = readable_key_file_lines(*text, numbers_kept);
    // The lines passed one at a time and without flags; this loads them together with the caller's
    // flags, so it can still fail.
    if (!g_key_file_load_from_data(file, load.dropped.kept.data(), load.dropped.kept.size(), flags, nullptr))
        load.state = KeyFileLoad::State::refused;
    return load;
}

} // namespace zeph
