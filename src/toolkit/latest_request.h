#pragma once

// Answers that come late (the network, the online probe, a step posted for later) are applied
// only while they are still wanted: their window has not been destroyed, and no newer request of
// the same sort has been made since. A LatestRequest hands out the tickets of one sort of request
// of a window; the answer asks its ticket.

#include <memory>

namespace zeph {

class Window;

class RequestTicket {
public:
    // Wanted only while the window lives: for a request of which there is one at a time.
    static RequestTicket while_open(Window&);

    // The window, while the answer is wanted; nullptr once the window is destroyed, a newer
    // request has been made or its LatestRequest has gone.
    Window* window() const;
    bool wanted() const { return window() != nullptr; }

private:
    friend class LatestRequest;
    RequestTicket(Window&, std::weak_ptr<const unsigned long long> latest, unsigned long long number);

    Window* m_window;
    std::weak_ptr<const void> m_window_life;
    bool m_numbered;
    std::weak_ptr<const unsigned long long> m_latest;
    unsigned long long m_number;
};

class LatestRequest {
public:
    explicit LatestRequest(Window&);

    // A new request: the tickets handed out before are no longer wanted.
    RequestTicket next();
    // No answer to a request made so far is wanted any more.
    void forget_earlier() { ++*m_latest; }

private:
    Window& m_window;
    std::shared_ptr<unsigned long long> m_latest = std::make_shared<unsigned long long>(0);
};

} // namespace zeph
