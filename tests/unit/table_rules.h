#pragma once

// The order rule of the built-in site tables, checked under the simplest reading of a fragment:
// kept apart from the program's matcher on purpose, so a table cannot pass by the matcher's grace.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

namespace zeph::siteinfo::table_rules {

inline std::string_view strip_scheme_and_slash(std::string_view fragment)
{
    if (fragment.starts_with("http://"))
        fragment.remove_prefix(7);
    if (fragment.ends_with("/"))
        fragment.remove_suffix(1);
    return fragment;
}

// Whether a row's fragment covers `host` by a plain host-suffix rule.
inline bool claims(std::string_view fragment, std::string_view host)
{
    fragment = strip_scheme_and_slash(fragment);
    if (fragment.starts_with("."))
        return host.size() > fragment.size() && host.ends_with(fragment);
    if (fragment.find('.') == std::string_view::npos) {
        std::string labelled = "." + std::string(host) + ".";
        return labelled.find("." + std::string(fragment) + ".") != std::string::npos;
    }
    return host == fragment
        || (host.size() > fragment.size() && host.ends_with(fragment)
            && host[host.size() - fragment.size() - 1] == '.');
}

// A host the row is meant for: a leading dot gets a label in front of it.
inline std::string host_for(std::string_view fragment)
{
    fragment = strip_scheme_and_slash(fragment);
    return fragment.starts_with(".") ? "www" + std::string(fragment) : std::string(fragment);
}

// First match wins, so no row may be claimed by an earlier one.
template <typename Row> void expect_no_row_shadowed(std::span<const Row> table)
{
    for (size_t i = 0; i < table.size(); ++i) {
        std::string host = host_for(table[i].fragment);
        ASSERT_TRUE(claims(table[i].fragment, host)) << table[i].fragment;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(claims(table[j].fragment, host))
                << table[i].fragment << " (row " << i << ") is shadowed by " << table[j].fragment << " (row "
                << j << ")";
        }
    }
}

} // namespace zeph::siteinfo::table_rules
