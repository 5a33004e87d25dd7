// Any bytes as settings.ini: every line is either kept or counted as dropped, the dropped ones'
// numbers are told in order and within the file, what is kept GKeyFile reads as a whole, and the
// settings load from such a file without a crash.

#include "platform/key_file_text.h"
#include "platform/settings.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::string file_path;

std::size_t lines_in(std::string_view text)
{
    return std::count(text.begin(), text.end(), '\n') + (!text.empty() && text.back() != '\n');
}

void remove_file() { std::remove(file_path.c_str()); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    file_path = "/tmp/zeph-settings-fuzz-" + std::to_string(getpid()) + ".ini";
    std::atexit(remove_file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t told = 3;
    const zeph::KeyFileLines lines = zeph::readable_key_file_lines(text, told);
    const std::size_t total = lines_in(text);
    if (lines_in(lines.kept) + lines.dropped != total)
        std::abort();
    if (lines.first_dropped.size() != std::min(told, lines.dropped)
        || !std::is_sorted(lines.first_dropped.begin(), lines.first_dropped.end())
        || (!lines.first_dropped.empty()
            && (lines.first_dropped.front() < 1 || lines.first_dropped.back() > total)))
        std::abort();
    GKeyFile* file = g_key_file_new();
    const bool read
        = g_key_file_load_from_data(file, lines.kept.data(), lines.kept.size(), G_KEY_FILE_NONE, nullptr);
    g_key_file_free(file);
    if (!read)
        std::abort();

    std::ofstream(file_path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(size));
    std::ostringstream warnings;
    zeph::load_settings(file_path, warnings);
    return 0;
}
