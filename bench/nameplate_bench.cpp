// The nameplate lookup runs on every title change; this measures it per address, for a hit near
// the top of the table, a hit at its end, and the addresses that walk the whole table and miss.

#include "siteinfo/host_match.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using zeph::siteinfo::find_nameplate_row;
using zeph::siteinfo::nameplate_table;

// An address that the given row's fragment matches.
std::string address_for(std::string_view fragment)
{
    std::string host(fragment);
    if (host.starts_with("http://"))
        host.erase(0, 7);
    if (host.ends_with("/"))
        host.pop_back();
    if (host.starts_with("."))
        host = "www" + host;
    else if (host.find('.') == std::string::npos)
        host = "www." + host + ".com";
    return "http://" + host + "/index.html?from=bench";
}

struct Case {
    const char* name;
    std::string address;
};

std::vector<Case> cases()
{
    const auto table = nameplate_table();
    return {
        { "first row", address_for(table.front().fragment) },
        { "last row", address_for(table.back().fragment) },
        { "unlisted host", "https://www.example.org/some/long/path/page.html?q=a&r=b#top" },
        { "look-alike host", "http://www.baidu.com.evil.example/login" },
        { "listed name in the query", "http://unlisted.example/?next=http://www.qq.com/" },
        { "not an address", "about:blank" },
    };
}

void lookup(benchmark::State& state, std::string address, bool expect_hit)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(find_nameplate_row(address));
    if ((find_nameplate_row(address) != nullptr) != expect_hit)
        state.SkipWithError("unexpected lookup result");
}

} // namespace

int main(int argc, char** argv)
{
    for (auto& c : cases()) {
        const bool hit = std::string_view(c.name).ends_with("row");
        benchmark::RegisterBenchmark(
            (std::string("find_nameplate_row/") + c.name).c_str(), lookup, c.address, hit);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
