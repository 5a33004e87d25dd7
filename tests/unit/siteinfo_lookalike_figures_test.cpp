// The look-alike figures over tables of their own (tests/unit/lookalike/): how many forgeries
// pass silently and how many real, unrelated hosts warn, against the goals of at most 5 % and
// 1 %, decided as the browser decides before a main-frame navigation. The rates and every miss
// are printed, so that a run shows where they stand.

#include "siteinfo/host_match.h"
#include "siteinfo/lookalike_warning.h"
#include "siteinfo/nameplate_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zeph::siteinfo {
namespace {

constexpr double most_missed = 0.05;
constexpr double most_false_warnings = 0.01;

struct Row {
    std::string address; // a host as typed, or a whole address
    std::string genuine; // the registrable domain imitated; empty for an unrelated host
};

// One a line; "#" starts a comment line; fields apart by tabs.
std::vector<Row> read_table(const std::string& name)
{
    std::ifstream file(std::string(ZEPH_TEST_SOURCE_DIR) + "/unit/lookalike/" + name);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.starts_with('#'))
            continue;
        const size_t tab = line.find('\t');
        Row row { line.substr(0, tab), {} };
        if (tab != std::string::npos)
            row.genuine = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A bare host reads as the browser reads a typed one.
std::optional<Imitation> decide(const std::string& text)
{
    return find_imitation(text.find("://") == std::string::npos ? "http://" + text : text);
}

TEST(LookalikeFigures, FewForgeriesPassSilently)
{
    const std::vector<Row> forgeries = read_table("forgeries.txt");
    ASSERT_GE(forgeries.size(), 400u) << "the forgeries table was not read whole";
    size_t missed = 0;
    for (const Row& row : forgeries) {
        std::optional<Imitation> found = decide(row.address);
        if (!found) {
            ++missed;
            std::printf("  missed: %s (imitates %s)\n", row.address.c_str(), row.genuine.c_str());
            continue;
        }
        // The warning may name a sibling domain of the same owner; it must name a listed site.
        EXPECT_NE(found->row, nullptr) << row.address;
    }
    const double rate = static_cast<double>(missed) / static_cast<double>(forgeries.size());
    std::printf("look-alikes passing silently: %zu of %zu (%.1f %%)\n", missed, forgeries.size(), rate * 100);
    EXPECT_LE(rate, most_missed);
}

TEST(LookalikeFigures, UnrelatedHostsRarelyWarn)
{
    const std::vector<Row> hosts = read_table("unrelated_hosts.txt");
    ASSERT_GE(hosts.size(), 500u) << "the unrelated hosts table was not read whole";
    size_t warned = 0;
    for (const Row& row : hosts) {
        if (std::optional<Imitation> found = decide(row.address)) {
            ++warned;
            std::printf(
                "  false warning: %s taken for %s\n", row.address.c_str(), found->genuine_domain.c_str());
        }
    }
    const double rate = static_cast<double>(warned) / static_cast<double>(hosts.size());
    std::printf("unrelated hosts warning: %zu of %zu (%.2f %%)\n", warned, hosts.size(), rate * 100);
    EXPECT_LE(rate, most_false_warnings);
}

// No listed host, nor the subdomains users meet most on it, ever warns.
TEST(LookalikeFigures, ListedHostsAndTheirCommonSubdomainsNeverWarn)
{
    for (const NameplateRow& row : nameplate_table()) {
        const std::string domain = row_domain(row);
        if (domain.empty())
            continue;
        for (const char* sub : { "", "www.", "m.", "mail.", "login." }) {
            const std::string address = "https://" + std::string(sub) + domain + "/";
            std::optional<Imitation> found = find_imitation(address);
            EXPECT_FALSE(found) << address << " taken for " << found->genuine_domain;
        }
    }
}

} // namespace
} // namespace zeph::siteinfo
