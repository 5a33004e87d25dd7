#pragma once

// Names for the rows of table tests, so that each row runs, and fails, as a test of its own.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zeph::test {

// `description` as a test name: ASCII letters and digits kept, every run of anything else one
// "_" (at either end too, so "host.", ".host" and "host" stay apart). A description that loses
// letters on the way (Chinese, say) gets its row number after it, so rows that differ only there
// keep names of their own.
inline std::string case_name(std::string_view description, std::size_t index)
{
    std::string name;
    bool dropped_letters = false;
    for (char c : description) {
        bool ascii_alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (ascii_alnum)
            name += c;
        else {
            dropped_letters |= static_cast<unsigned char>(c) >= 0x80;
            if (name.empty() || name.back() != '_')
                name += '_';
        }
    }
    if (name.empty() || name == "_")
        return "row_" + std::to_string(index);
    if (!dropped_letters)
        return name;
    return name + (name.back() == '_' ? "" : "_") + std::to_string(index);
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases that carry a `why` or a `name`, and
// for cases that are a plain text (a host, say), named by that text. `why` comes first: a case
// may carry a `name` that is what it tests (an account name, say) and no description.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        if constexpr (requires { info.param.why; })
            return case_name(info.param.why, info.index);
        else if constexpr (requires { info.param.name; })
            return case_name(info.param.name, info.index);
        else
            return case_name(info.param, info.index);
    }
};

} // namespace zeph::test
