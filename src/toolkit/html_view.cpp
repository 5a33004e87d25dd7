/*
 * Sits between an HtmlEngine and the program's handlers. Commands and navigation go down to the
 * engine and do nothing while none is set; events come back through the raise_* members, which
 * open an EventScope, put the event's values in member slots and call the handler if there is one.
 * Getters such as address() and title() prefer those slots to the engine, so a handler sees the
 * event's own values.
 */
#include "toolkit/html_view.h"

#include "toolkit/window.h"

#include <utility>

namespace zeph {

namespace {

// Sets a value for the duration of one event and restores the previous one (events nest).
template <typename T> class Scoped {
public:
    // The old value is moved into m_saved before the slot is overwritten, and the destructor moves
    // it back, so a nested event of the same sort hands the outer handler its own value again.
    Scoped(T& slot, T value)
        : m_slot(slot)
        , m_saved(std::move(slot))
    {
        m_slot = std::move(value);
    }
    ~Scoped() { m_slot = std::move(m_saved); }

private:
    T& m_slot;
    T m_saved;
};

} // namespace

HtmlView::~HtmlView() = default;

void HtmlView::set_engine(std::unique_ptr<HtmlEngine> engine) { m_engine = std::move(engine); }

std::string HtmlView::address() const
{
    if (m_event_address)
        return *m_event_address;
    return m_engine ? m_engine->location() : std::string();
}

void HtmlView::set_address(const std::string& address)
{
    if (m_engine)
        m_engine->navigate(address);
}

std::string HtmlView::title() const
{
    if (m_event_title)
        return *m_event_title;
    return m_engine ? m_engine->document_title() : std::string();
}

void HtmlView::command(BrowserCommand command)
{
    if (m_engine)
        m_engine->command(command);
}

void HtmlView::show_page(const std::string& html)
{
    if (m_engine)
        m_engine->show_page(html);
}

int HtmlView::percent(long long progress, long long maximum)
{
    // An unknown or zero maximum counts as complete, which also avoids dividing by zero. Otherwise
    // the result is cut down, not rounded: 2 of 3 gives 200 / 3 = 66.
    if (maximum <= 0)
        return 100;
    return static_cast<int>(progress * 100 / maximum);
}

bool HtmlView::raise_navigation(
    const std::function<Answer()>& handler, const std::string& address, NavigationFrame frame)
{
    EventScope scope(window());
    Scoped<std::optional<std::string>> event(m_event_address, address);
    Scoped<NavigationFrame> in_frame(m_navigation_frame, frame);
    // Cleared before the handler runs, so that a page held during an earlier navigation and never
    // taken is not mistaken for this one's.
    m_held_page.reset();
    m_held_frame_notice.clear();
    Answer answer = handler ? handler() : Answer::None;
    // Whatever the handler held is dropped for a known subframe. For Unknown it is kept, for the
    // engine to take once this returns.
    if (frame == NavigationFrame::Sub) {
        m_held_page.reset();
        m_held_frame_notice.clear();
    }
    return answer != Answer::No;
}

bool HtmlView::raise_about_to_navigate(const std::string& address, NavigationFrame frame, bool sends_form)
{
    Scoped<bool> form(m_navigation_sends_form, sends_form);
    return raise_navigation(on_about_to_navigate, address, frame);
}

bool HtmlView::raise_redirect(const std::string& address)
{
    return raise_navigation(on_redirect, address, NavigationFrame::Main);
}

std::optional<std::string> HtmlView::take_held_page() { return std::exchange(m_held_page, std::nullopt); }

void HtmlView::raise_navigation_finished(const std::string& address)
{
    EventScope scope(window());
    Scoped<std::optional<std::string>> event(m_event_address, address);
    if (on_navigation_finished)
        on_navigation_finished();
}

void HtmlView::raise_download_started()
{
    EventScope scope(window());
    if (on_download_started)
        on_download_started();
}

void HtmlView::raise_download_progress(long long progress, long long maximum)
{
    EventScope scope(window());
    if (on_download_progress)
        on_download_progress(percent(progress, maximum));
}

void HtmlView::raise_download_finished()
{
    EventScope scope(window());
    if (on_download_finished)
        on_download_finished();
}

void HtmlView::raise_document_ready(const std::string& address)
{
    EventScope scope(window());
    Scoped<std::optional<std::string>> event(m_event_address, address);
    if (on_document_ready)
        on_document_ready();
}

void HtmlView::raise_status_text_changed(const std::string& text)
{
    EventScope scope(window());
    // Stored for good rather than scoped, so status_text() still gives it after the event.
    m_status_text = text;
    if (on_status_text_changed)
        on_status_text_changed();
}

void HtmlView::raise_title_changed(const std::string& title)
{
    EventScope scope(window());
    Scoped<std::optional<std::string>> event(m_event_title, title);
    if (on_title_changed)
        on_title_changed();
}

void HtmlView::raise_command_state_changed(int command, bool enabled)
{
    EventScope scope(window());
    // Recorded before the handler runs, so can_go_back() is already current inside it. The forward
    // state is only passed on.
    if (command == back_command)
        m_can_go_back = enabled;
    if (on_command_state_changed)
        on_command_state_changed(command, enabled ? 1 : 0);
}

bool HtmlView::raise_new_window(const std::string& target)
{
    EventScope scope(window());
    Scoped<std::string> event(m_new_window_target, target);
    Answer answer = on_new_window ? on_new_window() : Answer::None;
    return answer != Answer::No;
}

} // namespace zeph
