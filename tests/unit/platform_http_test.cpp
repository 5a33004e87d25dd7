/*
 * Tests the HTTP client against servers on this machine, and the monitor that decides from a probe
 * whether there is a connection. Requests are asynchronous: a test starts one and then spins until
 * its callback has run, on the same thread that serves the local server. The monitor is driven in
 * two ways, through the real client with a counting wrapper in between, and through a fake whose
 * answers the test gives by hand. Several tests destroy a client or monitor with work pending, to
 * fix which callbacks may still run.
 */
#include "platform/online_monitor.h"
#include "platform/soup_http_client.h"
#include "platform_test_support.h"
#include "support/headless_app.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace zeph {
namespace {

using test::LocalHttpServer;
using test::spin_until;

// One GET, waited for within a bound.
std::optional<HttpResponse> fetch(HttpClient& http, const std::string& url)
{
    std::optional<HttpResponse> response;
    http.get(url, [&](HttpResponse r) { response = std::move(r); });
    // A failed request also produces a response, with ok false. An empty result therefore means
    // that no callback came before spin_until gave up.
    spin_until([&] { return response.has_value(); });
    return response;
}

struct DeliveryCase {
    const char* name;
    std::string path;
    int status;
    std::string body;
    // GoogleTest finds this by argument lookup and prints the name instead of the raw members.
    friend void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }
};

// The length 6 is given because a string built from the literal alone would end at the zero byte,
// after four characters.
const DeliveryCase delivery_cases[] = {
    { "whole body, zero bytes included", "/icon", 200, std::string("\x89PNG\0\x01", 6) },
    { "an error status still carries its body", "/gone", 404, "no such icon" },
};

class SoupDelivery : public testing::TestWithParam<DeliveryCase> { };

TEST_P(SoupDelivery, DeliversBodyAndStatus)
{
    LocalHttpServer server;
    server.answer("/icon", { 200, std::string("\x89PNG\0\x01", 6) });
    server.answer("/gone", { 404, "no such icon" });
    SoupHttpClient http("");

    const DeliveryCase& c = GetParam();
    auto response = fetch(http, server.url(c.path));
    ASSERT_TRUE(response);
    // True for the 404 as well: ok says that an answer arrived, and the status is judged
    // separately.
    EXPECT_TRUE(response->ok);
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->body, c.body);
}

INSTANTIATE_TEST_SUITE_P(SoupHttpClient, SoupDelivery, testing::ValuesIn(delivery_cases), test::CaseName());

TEST(SoupHttpClient, FailuresGiveNoResponseAndNoBody)
{
    SoupHttpClient http("");
    const std::string addresses[] = {
        "http://127.0.0.1:" + std::to_string(test::dead_port()) + "/", // nothing listens
        "not an address",
        "ftp://127.0.0.1/file",
        "",
    };
    // Every kind of failure, from a refused connection to an address that does not parse, must
    // still call back exactly like a finished request, only with ok false.
    for (const auto& address : addresses) {
        auto response = fetch(http, address);
        ASSERT_TRUE(response) << address;
        EXPECT_FALSE(response->ok) << address;
        EXPECT_TRUE(response->body.empty()) << address;
    }
}

// The caller's state must be consistent when its callback runs: never inside get().
TEST(SoupHttpClient, CallbackNeverRunsInsideGet)
{
    LocalHttpServer server;
    server.answer("/", { 200, "hi" });
    SoupHttpClient http("");
    // The bad address matters here: its failure can be known at once, but must still be reported
    // later, while spinning, and not from within get().
    for (const std::string& address : { server.url("/"), std::string("not an address") }) {
        bool called = false;
        http.get(address, [&](HttpResponse) { called = true; });
        EXPECT_FALSE(called) << address;
        EXPECT_TRUE(spin_until([&] { return called; })) << address;
    }
}

TEST(SoupHttpClient, GoesThroughTheProxySetting)
{
    // The proxy is a local server that answers for a host that does not exist: an answer can
    // only have come through it.
    LocalHttpServer proxy;
    proxy.answer_all({ 200, "via proxy" });
    SoupHttpClient http("http://127.0.0.1:" + std::to_string(proxy.port()));

    auto response = fetch(http, "http://zeph-proxy-test.invalid/favicon.ico");
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->ok);
    EXPECT_EQ(response->body, "via proxy");
    ASSERT_EQ(proxy.seen.size(), 1u);
    // A client sends a proxy the full address in its request line, not just the path. That shows
    // the request was made as a proxy request.
    EXPECT_EQ(proxy.seen[0], "http://zeph-proxy-test.invalid/favicon.ico");
}

TEST(SoupHttpClient, DestroyedClientCallsNoOne)
{
    LocalHttpServer server;
    // The last field makes the server hold the request open without answering.
    server.answer("/slow", { 200, "", true });
    bool called = false;
    {
        SoupHttpClient http("");
        http.get(server.url("/slow"), [&](HttpResponse) { called = true; });
        // Waits until the server has the request, so that the client is destroyed in the middle of
        // it and not before it was sent.
        spin_until([&] { return !server.seen.empty(); });
    }
    // Gives a leftover callback the chance to run; without spinning, the check below would pass
    // trivially.
    test::spin_for(200);
    EXPECT_FALSE(called);
}

TEST(SoupHttpClient, ServerThatNeverAnswersFailsAtTheDeadline)
{
    LocalHttpServer server;
    server.answer("/slow", { 200, "", true });
    // One second, so that the client's own deadline passes before the limit given to spin_until
    // below.
    SoupHttpClient http("", std::chrono::seconds(1));
    std::optional<HttpResponse> response;
    http.get(server.url("/slow"), [&](HttpResponse r) { response = std::move(r); });
    ASSERT_TRUE(spin_until([&] { return response.has_value(); }, 5000));
    EXPECT_FALSE(response->ok);
    EXPECT_TRUE(response->body.empty());
}

// Counts the probes and their answers on the way through.
class CountingHttp final : public HttpClient {
public:
    explicit CountingHttp(HttpClient& real)
        : m_real(real)
    {
    }
    void get(const std::string& url, std::function<void(HttpResponse)> done) override
    {
        ++asked;
        // Captures this, so the wrapper has to outlive any request that can still be answered. The
        // count rises before the answer is passed on, and both happen in one callback, so a test
        // that sees the count also sees the receiver's new state.
        m_real.get(url, [this, done = std::move(done)](HttpResponse response) {
            ++answered;
            done(std::move(response));
        });
    }
    int asked = 0;
    int answered = 0;

private:
    HttpClient& m_real;
};

class OnlineMonitorTest : public testing::Test {
protected:
    // The count is the total since the fixture was made, not the number of new answers: after a
    // second probe, wait for 2.
    bool wait_for_answers(int count)
    {
        return spin_until([&] { return counting.answered >= count; });
    }

    LocalHttpServer server;
    SoupHttpClient soup { "" };
    // Declared after soup because it refers to it, and so destroyed first. Requests still pending
    // then are dropped by the client's destructor without a callback.
    CountingHttp counting { soup };
};

TEST_F(OnlineMonitorTest, NoConnectionIsClaimedBeforeTheProbeAnswers)
{
    // The probe is held open by the server; the server runs on this thread, so an answer can
    // only come without waiting for it. Whatever the system says, nothing is proven yet.
    server.answer("/probe", { 200, "", true });
    OnlineMonitor online(counting, server.url("/probe"));
    // Unknown counts as offline. The constructor has already sent the probe, which is why asked is
    // 1 without any spinning.
    EXPECT_FALSE(online.is_online());
    EXPECT_EQ(counting.asked, 1);
    EXPECT_EQ(counting.answered, 0);
}

struct ProbeCase {
    const char* name;
    LocalHttpServer::Answer answer;
    bool online;
    friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }
};

// Every row is a completed response, so the status decides: 200 means online, while 502 and 404 do
// not.
const ProbeCase probe_cases[] = {
    { "the site answers", { 200, "<html>" }, true },
    { "a proxy or server error", { 502, "bad gateway" }, false },
    { "not found is no working site either", { 404, "" }, false },
};

class TheProbeDecides : public OnlineMonitorTest, public testing::WithParamInterface<ProbeCase> { };

TEST_P(TheProbeDecides, WhetherItIsOnline)
{
    const ProbeCase& c = GetParam();
    server.answer("/probe", c.answer);
    OnlineMonitor online(counting, server.url("/probe"));
    ASSERT_TRUE(wait_for_answers(1));
    EXPECT_EQ(online.is_online(), c.online);
}

INSTANTIATE_TEST_SUITE_P(
    OnlineMonitorTest, TheProbeDecides, testing::ValuesIn(probe_cases), test::CaseName());

TEST_F(OnlineMonitorTest, NothingListeningIsOffline)
{
    OnlineMonitor online(counting, "http://127.0.0.1:" + std::to_string(test::dead_port()) + "/");
    ASSERT_TRUE(wait_for_answers(1));
    EXPECT_FALSE(online.is_online());
}

TEST_F(OnlineMonitorTest, OldResultAnswersWhileItIsRefreshed)
{
    server.answer("/probe", { 200, "" });
    // With a maximum age of zero, a result is old as soon as it arrives, so the next is_online()
    // starts a refresh.
    OnlineMonitor online(counting, server.url("/probe"), std::chrono::seconds(0));
    ASSERT_TRUE(wait_for_answers(1));

    server.answer("/probe", { 503, "" });
    EXPECT_TRUE(online.is_online()); // old, and a new probe starts
    EXPECT_TRUE(online.is_online()); // still old; no second probe while one runs
    // One probe from the constructor and one from the first is_online() call. The second call
    // found that one still running.
    EXPECT_EQ(counting.asked, 2);
    ASSERT_TRUE(wait_for_answers(2));
    EXPECT_FALSE(online.is_online());
}

TEST_F(OnlineMonitorTest, NetworkChangeProbesAgain)
{
    server.answer("/probe", { 200, "" });
    OnlineMonitor online(counting, server.url("/probe"));
    ASSERT_TRUE(wait_for_answers(1));
    EXPECT_TRUE(online.is_online());
    EXPECT_EQ(counting.asked, 1); // a fresh result is not asked again

    server.answer("/probe", { 503, "" });
    // Imitates a change by emitting GLib's signal on the shared default monitor, which
    // OnlineMonitor listens to. Handlers run inside the emit call, so the new probe is already
    // counted on the next line.
    g_signal_emit_by_name(g_network_monitor_get_default(), "network-changed", TRUE);
    EXPECT_EQ(counting.asked, 2);
    ASSERT_TRUE(wait_for_answers(2));
    EXPECT_FALSE(online.is_online());
}

// A step that needs the answer, against a probe the test answers by hand.
class OnlineWaitTest : public testing::Test {
protected:
    // The callback refers to the fixture, which outlives the monitors that the tests create
    // locally.
    std::function<void(bool)> record()
    {
        return [this](bool online) { answers.push_back(online); };
    }
    test::FakeHttp http;
    std::vector<bool> answers;
};

struct PendingProbeCase {
    const char* name;
    HttpResponse probe;
    bool online;
    friend void PrintTo(const PendingProbeCase& c, std::ostream* os) { *os << c.name; }
};

// The second row has ok set and is still offline: a proxy's error page is an answer, but not from
// the site.
const PendingProbeCase pending_probe_cases[] = {
    { "the site answers", { true, 200, "" }, true },
    { "the proxy answers for it", { true, 502, "" }, false },
    { "nothing answers", { false, 0, "" }, false },
};

class WaitsForThePendingProbe : public OnlineWaitTest,
                                public testing::WithParamInterface<PendingProbeCase> { };

TEST_P(WaitsForThePendingProbe, AndAnswersEveryWaiter)
{
    const PendingProbeCase& c = GetParam();
    OnlineMonitor online(http, "http://probe.test/");
    online.when_known(record(), std::chrono::seconds(5));
    online.when_known(record(), std::chrono::seconds(5));
    EXPECT_TRUE(answers.empty());
    // Index 0 is the probe sent by the constructor; waiting for the answer sends no further one.
    http.answer(0, c.probe);
    // One entry per waiter. The parentheses matter: they ask for two copies of the value, where
    // braces would list elements.
    EXPECT_EQ(answers, std::vector<bool>(2, c.online));
    ASSERT_EQ(http.requests.size(), 1u); // one probe for both
}

INSTANTIATE_TEST_SUITE_P(
    OnlineWaitTest, WaitsForThePendingProbe, testing::ValuesIn(pending_probe_cases), test::CaseName());

TEST_F(OnlineWaitTest, AKnownAnswerComesAtOnce)
{
    OnlineMonitor online(http, "http://probe.test/");
    http.answer(0, { true, 200, "" });
    // With a fresh result the callback runs inside this call, so the answer is there without
    // spinning.
    online.when_known(record(), std::chrono::seconds(5));
    EXPECT_EQ(answers, std::vector<bool> { true });
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(OnlineWaitTest, ALateProbeCountsAsNoConnection)
{
    OnlineMonitor online(http, "http://probe.test/");
    // The probe is left unanswered, so the 100 ms limit ends the wait and reports false.
    online.when_known(record(), std::chrono::milliseconds(100));
    ASSERT_TRUE(spin_until([&] { return !answers.empty(); }, 5000));
    EXPECT_EQ(answers, std::vector<bool> { false });
    // Its answer, when it comes, is for the next question; the waiter was answered once.
    http.answer(0, { true, 200, "" });
    EXPECT_EQ(answers.size(), 1u);
    // The late answer is not wasted: it still updates the state, although the waiter was told
    // false.
    EXPECT_TRUE(online.is_online());
}

TEST_F(OnlineWaitTest, AChangedNetworkIsWaitedForAgain)
{
    OnlineMonitor online(http, "http://probe.test/");
    http.answer(0, { true, 200, "" });
    g_signal_emit_by_name(g_network_monitor_get_default(), "network-changed", TRUE);
    // The change has sent a second probe, at index 1, while the result of the first no longer
    // counts as known.
    ASSERT_EQ(http.requests.size(), 2u);
    online.when_known(record(), std::chrono::seconds(5));
    EXPECT_TRUE(answers.empty()); // the old answer may no longer hold
    http.answer(1, { false, 0, "" });
    EXPECT_EQ(answers, std::vector<bool> { false });
}

TEST_F(OnlineWaitTest, WaitersOfAMonitorThatIsGoneAreNotCalled)
{
    {
        OnlineMonitor online(http, "http://probe.test/");
        online.when_known(record(), std::chrono::milliseconds(50));
    }
    // Longer than the 50 ms wait, so a timer that survived the monitor would fire here. The answer
    // given afterwards tries the other way to reach the waiter.
    test::spin_for(150);
    http.answer(0, { true, 200, "" });
    EXPECT_TRUE(answers.empty());
}

TEST_F(OnlineMonitorTest, ProbeAnsweringAfterTheMonitorIsGoneIsHarmless)
{
    server.answer("/probe", { 200, "" });
    {
        // Destroyed at once, with its probe still in flight. The client and the wrapper live on in
        // the fixture, so the answer does arrive and runs the callback of a monitor that no longer
        // exists.
        OnlineMonitor online(counting, server.url("/probe"));
    }
    EXPECT_TRUE(wait_for_answers(1));
}

} // namespace
} // namespace zeph
