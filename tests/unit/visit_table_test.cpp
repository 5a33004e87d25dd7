#include "platform/visit_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace zeph {
namespace {

// The table's indexes against a plain look at every visit, after a long run of random changes
// (long titles, so that old texts are written anew more than once on the way).
class VisitTableAgainstPlainLook : public ::testing::Test {
protected:
    std::vector<std::string> plain_by_host(
        const std::string& prefix, size_t most, const VisitTable::Accept& accept)
    {
        std::vector<const HistoryEntry*> kept;
        for (const HistoryEntry& e : table.entries())
            if (table.host(e).starts_with(prefix) && accept(e))
                kept.push_back(&e);
        return best_of(kept, most);
    }
    std::vector<std::string> plain_holding(
        const std::string& text, size_t most, const VisitTable::Accept& accept)
    {
        std::vector<const HistoryEntry*> kept;
        for (const HistoryEntry& e : table.entries()) {
            const std::string whole = folded_text(e.visit.address + " " + e.visit.title);
            EXPECT_EQ(table.folded(e), whole);
            if (whole.find(text) != std::string::npos && accept(e))
                kept.push_back(&e);
        }
        return best_of(kept, most);
    }
    static std::vector<std::string> best_of(std::vector<const HistoryEntry*> kept, size_t most)
    {
        std::sort(kept.begin(), kept.end(), [](const HistoryEntry* a, const HistoryEntry* b) {
            const Visit& x = a->visit;
            const Visit& y = b->visit;
            if (x.visit_count != y.visit_count)
                return x.visit_count > y.visit_count;
            if (x.last_visit != y.last_visit)
                return x.last_visit > y.last_visit;
            return x.address < y.address;
        });
        return addresses(std::vector(kept.begin(), kept.begin() + std::min(most, kept.size())));
    }
    static std::vector<std::string> addresses(const std::vector<const HistoryEntry*>& found)
    {
        std::vector<std::string> out;
        for (const HistoryEntry* e : found)
            out.push_back(e->visit.address);
        return out;
    }
    VisitTable table;
};

TEST_F(VisitTableAgainstPlainLook, EveryAnswerMatchesAfterRandomChanges)
{
    std::mt19937 random(11);
    const std::vector<std::string> hosts = { "www.news.example", "newsletter.example", "NEWS.cn",
        "bank.example", "b.example", "shop.test:8080" };
    auto address
        = [&] { return "https://" + hosts[random() % hosts.size()] + "/" + std::to_string(random() % 60); };
    std::vector<Visit> first;
    for (int i = 0; i < 40; ++i)
        first.push_back({ address(), "Loaded " + std::to_string(i), i, 1 + i % 3 });
    table.load(first);
    std::int64_t time = 100;
    const std::string padding(3000, 'p');
    const std::vector<std::string> typed = { "n", "news", "new", "b", "bank.", "shop", "1", "loaded",
        "title 3", "zz", "https://", "example/2" };
    for (int round = 0; round < 1500; ++round) {
        const unsigned what = random() % 10;
        const std::string at = address();
        if (what < 6) {
            const HistoryEntry* known = table.find(at);
            table.put({ at, "Title " + std::to_string(random() % 50) + padding, ++time,
                known ? known->visit.visit_count + 1 : 1 });
        } else if (what < 9) {
            table.erase(at);
        } else {
            table.erase_between(time - 5, time);
        }
        if (round % 100 != 0)
            continue;
        auto odd_only = [](const HistoryEntry& e) { return e.visit.address.back() % 2 == 1; };
        auto any = [](const HistoryEntry&) { return true; };
        for (const std::string& text : typed) {
            for (size_t most : { size_t(1), size_t(8), size_t(100) }) {
                EXPECT_EQ(addresses(table.best_by_host(text, most, any)), plain_by_host(text, most, any))
                    << text;
                EXPECT_EQ(
                    addresses(table.best_holding(text, most, odd_only)), plain_holding(text, most, odd_only))
                    << text;
            }
        }
    }
    EXPECT_FALSE(table.entries().empty());
}

TEST_F(VisitTableAgainstPlainLook, NarrowingWhatHeldTheShorterTextFindsWhatAFreshSearchFinds)
{
    // More visits than the first look takes, and few of them hold the text, so the whole text is searched.
    std::vector<Visit> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back(
            { "https://site" + std::to_string(i) + ".example/", i % 997 == 0 ? "Weather today" : "x", i, 1 });
    table.load(many);
    auto any = [](const HistoryEntry&) { return true; };
    VisitTable::Holding holding;
    EXPECT_EQ(addresses(table.best_holding("wea", 8, any, &holding)), plain_holding("wea", 8, any));
    ASSERT_TRUE(holding.all);
    EXPECT_EQ(holding.slots.size(), 6u);
    EXPECT_EQ(
        addresses(table.best_holding("weather t", 8, any, &holding)), plain_holding("weather t", 8, any));
    EXPECT_EQ(addresses(table.best_holding("weather tx", 8, any, &holding)), std::vector<std::string> {});
    EXPECT_TRUE(holding.slots.empty());
}

TEST(HostSpan, SchemeAndWwwSkippedPortAndPathLeftOut)
{
    struct Case {
        const char* address;
        const char* host;
    } const cases[] = {
        { "https://www.a.example/x", "a.example" },
        { "http://shop.test:8080/", "shop.test" },
        { "a.example?q", "a.example" },
        { "https://www.", "" },
        { "file:///tmp/x", "" },
    };
    for (const Case& c : cases) {
        const std::string_view address = c.address;
        auto [from, to] = host_span(address);
        EXPECT_EQ(address.substr(from, to - from), c.host) << c.address;
    }
}

} // namespace
} // namespace zeph
