#pragma once

// The option centre's boxes that the program keeps between runs. Each is one line "key=on" or
// "key=off" of browsing.ini in the program directory, written when its box is clicked; a missing
// file or line gives the option's default.

#include "context.h"

#include <array>
#include <string_view>

namespace zeph::settings {

inline constexpr const char* browsing_options_file = "/browsing.ini";

enum class BrowsingOption {
    KeepsHistory,
};

struct BrowsingOptionRow {
    BrowsingOption option;
    const char* control; // the check box of the option centre
    const char* key; // its line in browsing.ini
    bool by_default;
};

// clang-format off
inline constexpr std::array<BrowsingOptionRow, 1> browsing_option_rows = { {
    // option                         control   key              default
    { BrowsingOption::KeepsHistory,   "插件5",  "keep_history",  true },
} };
// clang-format on

bool option_on(const Context&, BrowsingOption);
// False when browsing.ini cannot be written; the stored value is then unchanged.
bool store_option(Context&, BrowsingOption, bool on);

// Off: no address record, no history, and the engine keeps nothing on disk.
inline bool keeps_history(const Context& context) { return option_on(context, BrowsingOption::KeepsHistory); }

// Shows every stored option in its box and stores each click.
void bind_browsing_options(Window& main, Context&);

} // namespace zeph::settings
