// Late answers: a ticket is wanted only for the newest request of a window still open.

#include "toolkit/desktop.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/latest_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zeph {
namespace {

class LatestRequestTest : public ::testing::Test {
protected:
    LatestRequestTest()
        : desktop(backend, [](const std::string&) { return std::string(); })
    {
        desktop.register_window("w", { [] { return window("w", 200, 100); }, nullptr });
    }

    HeadlessBackend backend;
    Desktop desktop;
};

TEST_F(LatestRequestTest, AnAnswerIsWantedUntilANewerRequestOrTheWindowsEnd)
{
    struct Case {
        const char* name;
        // What happens between the request and its answer.
        std::function<void(Window&, std::optional<LatestRequest>&)> meanwhile;
        bool wanted;
    };
    const Case cases[] = {
        { "nothing since", [](Window&, auto&) {}, true },
        { "a newer request", [](Window&, auto& requests) { requests->next(); }, false },
        { "earlier requests forgotten", [](Window&, auto& requests) { requests->forget_earlier(); }, false },
        { "the window destroyed, not yet deleted", [this](Window& w, auto&) { desktop.destroy_window(w); },
            false },
        { "the window deleted",
            [this](Window& w, auto&) {
                desktop.destroy_window(w);
                backend.drain();
            },
            false },
        { "the requests' owner gone", [](Window&, auto& requests) { requests.reset(); }, false },
    };
    for (const Case& c : cases) {
        Window* w = desktop.load_window("w");
        std::optional<LatestRequest> requests(std::in_place, *w);
        RequestTicket ticket = requests->next();
        c.meanwhile(*w, requests);
        EXPECT_EQ(ticket.wanted(), c.wanted) << c.name;
        EXPECT_EQ(ticket.window(), c.wanted ? w : nullptr) << c.name;
        if (desktop.find_window("w"))
            desktop.destroy_window(*w);
        backend.drain();
    }
}

TEST_F(LatestRequestTest, TheNewestWinsWhicheverAnswersFirst)
{
    Window* w = desktop.load_window("w");
    LatestRequest requests(*w);
    RequestTicket first = requests.next();
    RequestTicket second = requests.next();
    RequestTicket third = requests.next();
    EXPECT_FALSE(second.wanted());
    EXPECT_TRUE(third.wanted());
    EXPECT_FALSE(first.wanted());
    // Another sort of request of the same window keeps its own newest.
    LatestRequest other(*w);
    RequestTicket other_ticket = other.next();
    requests.next();
    EXPECT_TRUE(other_ticket.wanted());
    EXPECT_FALSE(third.wanted());
    // Forgetting then asking again: the new request is wanted.
    requests.forget_earlier();
    EXPECT_TRUE(requests.next().wanted());
}

TEST_F(LatestRequestTest, WhileOpenTicketsLastAsLongAsTheirWindow)
{
    Window* first = desktop.load_window("w");
    RequestTicket ticket = RequestTicket::while_open(*first);
    RequestTicket other = RequestTicket::while_open(*first);
    EXPECT_EQ(ticket.window(), first);
    EXPECT_TRUE(other.wanted()) << "one window-long ticket does not outdate another";
    desktop.destroy_window(*first);
    backend.drain();
    // A new window of the same name, perhaps at the same address, is not the one asked for.
    Window* second = desktop.load_window("w");
    EXPECT_FALSE(ticket.wanted());
    EXPECT_TRUE(RequestTicket::while_open(*second).wanted());
}

} // namespace
} // namespace zeph
