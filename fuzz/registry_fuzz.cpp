// Any bytes as the registry file: reading a value answers without a crash, and a value set
// afterwards reads back as set, whatever else the file held.

#include "platform/key_file_registry.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

std::string folder;

void remove_folder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/zeph-registry-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    folder = pattern;
    std::atexit(remove_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = folder + "/registry.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    zeph::KeyFileRegistry registry(path);
    const std::string key = "Software\\ZephBrowser\\Main";
    registry.dword(key, "ZephBrowser.exe");
    registry.dword("", "");
    const std::uint32_t value = static_cast<std::uint32_t>(size) * 2654435761u;
    if (!registry.set_dword(key, "ZephBrowser.exe", value) || registry.dword(key, "ZephBrowser.exe") != value)
        std::abort();
    return 0;
}
