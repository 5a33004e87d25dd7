#include "siteinfo/lookalike_suffixes.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace zeph::siteinfo {

namespace {

// Enough to tell registrable domains apart for the listed sites and the hosts that imitate
// them when the system list is missing: every suffix the nameplate table uses, the generic
// ones and the second-level forms of the neighbouring country domains.
constexpr std::string_view built_in_rules = R"(
com
net
org
edu
gov
info
biz
cc
co
io
me
tv
top
xyz
vip
site
online
shop
club
app
dev
cn
com.cn
net.cn
org.cn
gov.cn
edu.cn
ac.cn
hk
com.hk
tw
com.tw
mo
jp
co.jp
kr
co.kr
uk
co.uk
ru
de
fr
github.io
)";

size_t count_labels(std::string_view rule) { return std::count(rule.begin(), rule.end(), '.') + 1; }

std::string join_tail(std::span<const std::string> labels, size_t count)
{
    std::string joined;
    for (size_t i = labels.size() - count; i < labels.size(); ++i) {
        if (!joined.empty())
            joined += '.';
        joined += labels[i];
    }
    return joined;
}

} // namespace

PublicSuffixList PublicSuffixList::parse(std::string_view text)
{
    PublicSuffixList list;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A rule ends at the first white space; the rest of the line is ignored.
        line = line.substr(0, line.find_first_of(" \t\r"));
        if (line.empty() || line.starts_with("//"))
            continue;
        std::string rule;
        std::transform(line.begin(), line.end(), std::back_inserter(rule),
            [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        list.m_longest = std::max(list.m_longest, count_labels(rule));
        if (rule.starts_with("!"))
            list.m_exceptions.insert(rule.substr(1));
        else if (rule.starts_with("*."))
            list.m_wildcards.insert(rule.substr(2));
        else
            list.m_rules.insert(std::move(rule));
    }
    return list;
}

PublicSuffixList PublicSuffixList::built_in() { return parse(built_in_rules); }

size_t PublicSuffixList::suffix_labels(std::span<const std::string> labels) const
{
    // The longest matching rule prevails; an exception rule beats every other and gives up its
    // own first label.
    size_t suffix = 1;
    const size_t deepest = std::min(labels.size(), m_longest);
    std::string tail;
    for (size_t count = 1; count <= deepest; ++count) {
        std::string shorter = std::move(tail);
        tail = join_tail(labels, count);
        if (m_exceptions.contains(tail))
            return count - 1;
        if (m_rules.contains(tail) || (count >= 2 && m_wildcards.contains(shorter)))
            suffix = count;
    }
    return suffix;
}

const PublicSuffixList& system_public_suffixes()
{
    static const PublicSuffixList list = [] {
        std::ifstream file(system_suffix_list_path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        PublicSuffixList read = PublicSuffixList::parse(text.str());
        if (read.rule_count() > 0)
            return read;
        std::cerr << "lookalike: " << system_suffix_list_path << " missing; using the built-in suffixes\n";
        return PublicSuffixList::built_in();
    }();
    return list;
}

} // namespace zeph::siteinfo
