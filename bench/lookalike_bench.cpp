// The look-alike check runs before every main-frame navigation to an unlisted host, so it must
// stay far below what a user could notice (20 µs). Measured per host for the genuine and the
// unrelated hosts that make up most navigations, for each kind of forgery, and for hostile names.

#include "siteinfo/lookalike.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using zeph::siteinfo::lookalike_matcher;

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct Case {
    const char* name;
    std::string host;
    bool warns;
};

std::vector<Case> cases()
{
    return {
        { "listed host", "www.icbc.com.cn", false },
        { "listed subdomain", "a.b.c.news.sina.com.cn", false },
        { "unrelated host", "www.washingtonpost.com", false },
        { "unrelated Chinese host", "www.jianshu.com", false },
        { "look-alike letters", "ta0bao.com", true },
        { "punycode homograph", "xn--l-7sba6dbr.com", true },
        { "typing slip", "xiaohongsu.com", true },
        { "joined word", "icbc-login.com", true },
        { "name as label", "secure-alipay.example.com", true },
        { "domain inside", "www.icbc.com.cn.example.net", true },
        { "127 labels", repeated("a.", 126) + "com", false },
        { "63-letter labels", repeated(std::string(63, 'q') + ".", 3) + "com", false },
        { "invalid punycode", "xn--99999999999999999.xn--zz-.com", false },
        { "oversized text", std::string(100000, 'b') + ".com", false },
        { "IPv4 address", "192.168.100.200", false },
    };
}

void check(benchmark::State& state, std::string host, bool warns)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lookalike_matcher().find(host));
    if (lookalike_matcher().find(host).has_value() != warns)
        state.SkipWithError("unexpected answer");
}

} // namespace

int main(int argc, char** argv)
{
    lookalike_matcher(); // the suffix list is read once at start, not per navigation
    for (auto& c : cases())
        benchmark::RegisterBenchmark((std::string("lookalike/") + c.name).c_str(), check, c.host, c.warns);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
