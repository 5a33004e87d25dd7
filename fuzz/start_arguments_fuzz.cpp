// Any bytes as a command line, arguments split at zero bytes: reading them answers without a
// crash, and the early look for the new-window flag agrees with the full reading.

#include "platform/start_arguments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && arguments.size() < 16) {
        const size_t end = std::min(rest.find('\0'), rest.size());
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    const zeph::StartRequest request = zeph::read_start_arguments(arguments, "/nonexistent/zeph-fuzz");

    std::vector<char*> argv { const_cast<char*>("ZephBrowser") };
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    if (zeph::wants_new_window(static_cast<int>(argv.size()), argv.data()) != request.new_window)
        std::abort();
    return 0;
}
