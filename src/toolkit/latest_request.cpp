/*
 * Tickets copy a shared counter's value when made and compare it again when the answer arrives.
 */
#include "toolkit/latest_request.h"

#include "toolkit/window.h"

namespace zeph {

// m_numbered is declared before m_latest, so expired() is asked before the pointer is moved away.
RequestTicket::RequestTicket(
    Window& window, std::weak_ptr<const unsigned long long> latest, unsigned long long number)
    : m_window(&window)
    , m_window_life(window.life())
    , m_numbered(!latest.expired())
    , m_latest(std::move(latest))
    , m_number(number)
{
}

RequestTicket RequestTicket::while_open(Window& window) { return { window, {}, 0 }; }

Window* RequestTicket::window() const
{
    // The window's life is asked first: the window itself may already be deleted.
    if (m_window_life.expired())
        return nullptr;
    if (m_numbered) {
        auto latest = m_latest.lock();
        if (!latest || *latest != m_number)
            return nullptr;
    }
    return m_window;
}

LatestRequest::LatestRequest(Window& window)
    : m_window(window)
{
}

// The first ticket carries 1; the next call makes the counter 2, and the first no longer matches.
RequestTicket LatestRequest::next() { return { m_window, m_latest, ++*m_latest }; }

} // namespace zeph
