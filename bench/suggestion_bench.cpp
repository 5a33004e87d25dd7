// Each keystroke in 地址栏 asks for suggestions from the history's table in memory, so with a
// long history the answer must still come within 5 ms. Measured over 100,000 visited pages and
// 200 favourites: a first key that matches nearly everything, first keys that match little, a
// word typed key by key (each key narrowing the last answer), and one visit recorded on the UI
// thread (the copy updated, the write queued), which must stay under 1 ms.

#include "history/suggestions.h"
#include "platform/history.h"
#include "support/no_history_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zeph;

constexpr int visits = 100000;

const std::vector<std::string> words = { "news", "baidu", "taobao", "weibo", "sina", "qq", "bank", "mail",
    "video", "music", "shop", "travel", "sport", "game", "zhihu", "douban", "jd", "tmall", "bilibili", "163",
    "sohu", "ifeng", "cctv", "xinhua", "people", "icbc", "ccb", "boc", "ctrip", "meituan" };
const std::vector<std::string> title_words = { "新闻", "首页", "登录", "视频", "音乐", "购物", "旅游", "体育",
    "游戏", "问答", "银行", "邮箱", "天气", "地图", "今日", "热点", "财经", "科技", "教育", "健康" };

struct Fixture {
    Fixture()
    {
        history.load(nullptr);
        history.finish_loading();
        std::mt19937 random(7);
        auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
        for (int i = 0; i < visits; ++i) {
            std::string host
                = pick(words) + std::to_string(random() % 500) + ".example." + (i % 3 ? "com" : "cn");
            std::string address
                = "https://www." + host + "/" + pick(words) + "/" + std::to_string(random()) + ".html";
            std::string title
                = pick(title_words) + " " + pick(title_words) + " - " + pick(words) + " " + std::to_string(i);
            history.record_visit(address, title);
        }
        for (int i = 0; i < 200; ++i)
            history.add_favourite(pick(title_words) + std::to_string(i),
                "https://" + pick(words) + std::to_string(i) + ".example/", "");
    }
    NoHistoryStore store; // only the UI thread's share of the work is measured
    std::int64_t clock = 1700000000;
    History history { store, [this] { return ++clock; } };
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void FirstKey(benchmark::State& state, const char* typed)
{
    fixture();
    for (auto _ : state) {
        // A fresh suggester: the key is a first one, so every entry is looked at.
        history::Suggester fresh(fixture().history);
        benchmark::DoNotOptimize(fresh.suggest(typed));
    }
}

void WordKeyByKey(benchmark::State& state, const char* word)
{
    const std::string text = word;
    fixture();
    double slowest = 0;
    for (auto _ : state) {
        history::Suggester typing(fixture().history);
        for (size_t n = 1; n <= text.size(); ++n) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(typing.suggest(text.substr(0, n)));
            slowest = std::max(slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // Keys per second; one over it is the time per keystroke. The slowest key of any run beside it.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["slowest_key_ms"] = slowest;
}

void RecordOneVisit(benchmark::State& state)
{
    History& history = fixture().history;
    int i = 0;
    for (auto _ : state)
        history.record_visit("https://new" + std::to_string(i++) + ".example/page", "新页面");
}

BENCHMARK_CAPTURE(FirstKey, matches_nearly_all_h, "h")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstKey, matches_nearly_all_w, "w")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstKey, host_letter_b, "b")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstKey, chinese_word, "银行")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstKey, no_match, "zzqx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WordKeyByKey, host_taobao, "taobao123")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WordKeyByKey, address_https_www, "https://www.ba")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WordKeyByKey, title_no_match, "新闻 zzqx")->Unit(benchmark::kMillisecond);
BENCHMARK(RecordOneVisit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
