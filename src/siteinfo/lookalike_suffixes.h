#pragma once

// Where a host's registrable domain begins, by the public suffix list: "www.icbc.com.cn" belongs
// to "icbc.com.cn", "a.b.github.io" to "b.github.io". The list is Debian's publicsuffix file,
// read once; without it a short built-in list of the suffixes users here meet most stands in.

#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zeph::siteinfo {

inline constexpr const char* system_suffix_list_path = "/usr/share/publicsuffix/public_suffix_list.dat";

class PublicSuffixList {
public:
    // Rules in the list's own format: one a line, "//" comments, "*." wildcards, "!" exceptions.
    static PublicSuffixList parse(std::string_view text);
    static PublicSuffixList built_in();

    // How many of the trailing labels form the public suffix (at least 1: an unknown top-level
    // label is a suffix of its own). Labels are lower case, in UTF-8.
    size_t suffix_labels(std::span<const std::string> labels) const;
    size_t rule_count() const { return m_rules.size() + m_wildcards.size() + m_exceptions.size(); }

private:
    std::unordered_set<std::string> m_rules;
    std::unordered_set<std::string> m_wildcards; // the part after "*."
    std::unordered_set<std::string> m_exceptions; // the part after "!"
    size_t m_longest = 1; // labels in the longest rule
};

// The system list, read at the first call; the built-in one when the file is missing or empty.
const PublicSuffixList& system_public_suffixes();

} // namespace zeph::siteinfo
