#pragma once

#include "toolkit/control.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zeph {

enum class BrowserCommand {
    Forward,
    Back,
    Refresh,
    // Reload with nothing taken from the cache.
    RefreshBypassingCache,
    Stop,
    SaveAs,
    Print,
    // Beyond the six: what users expect of any browser view.
    Find,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    // After history is cleared: no step back or forward beyond the page on show, and none of
    // the pages the engine keeps of earlier visits.
    ForgetHistory,
};

// The command numbers of command-state-changed: which history button the state is for.
inline constexpr int forward_command = 0;
inline constexpr int back_command = 1;

// What a handler answers to an event that may be refused. No answer lets it go on.
enum class Answer { None, Yes, No };

// Which frame a navigation is for, as far as the engine can tell before it asks the server.
enum class NavigationFrame { Main, Sub, Unknown };

// What the engine found wrong with a certificate, as bits.
enum CertificateProblem : unsigned {
    UnknownIssuer = 1 << 0,
    WrongHost = 1 << 1,
    NotYetValid = 1 << 2,
    Expired = 1 << 3,
    Revoked = 1 << 4,
    WeakAlgorithm = 1 << 5,
    OtherProblem = 1 << 6,
};

// The certificate as the engine reports it; dates as "YYYY-MM-DD HH:MM UTC".
struct Certificate {
    std::string subject;
    std::string issuer;
    std::string valid_from;
    std::string valid_until;
};

// The connection the page being shown came over.
struct Connection {
    bool encrypted = false;
    std::optional<Certificate> certificate;
    unsigned problems = 0; // CertificateProblem bits
};

// The engine behind an HtmlView: WebKit in the program, a scripted one in tests. It reports what
// happens through the view's raise_* members, on the UI thread.
class HtmlEngine {
public:
    virtual ~HtmlEngine() = default;
    virtual void navigate(const std::string& address) = 0;
    virtual std::string location() const = 0;
    virtual std::string document_title() const = 0;
    virtual void command(BrowserCommand) = 0;
    // The view stops taking mouse and keyboard input while disabled.
    virtual void set_input_enabled(bool) { }
    // A page of the program's own in an empty view, raising no events: to the handlers the view
    // stays empty (no address, no title) until the next navigation, which raises them as usual.
    virtual void show_page(const std::string&) { }
    // Nothing is known of the connection unless the engine says so.
    virtual Connection connection() const { return {}; }
    // The page on show is the program's or the engine's own (an error, crash or warning page),
    // not one a server sent. Known from navigation finished on.
    virtual bool showing_own_page() const { return false; }
};

class HtmlView final : public Control {
public:
    using Control::Control;
    ~HtmlView() override;

    void set_engine(std::unique_ptr<HtmlEngine>);
    HtmlEngine* engine() const { return m_engine.get(); }

    // Writing navigates to the text unchanged. Reading gives the event's address inside
    // about-to-navigate, navigation-finished and document-ready, otherwise the current location.
    std::string address() const;
    void set_address(const std::string&);
    // The last status text the engine reported.
    const std::string& status_text() const { return m_status_text; }
    // The new title inside title-changed, otherwise the document title.
    std::string title() const;
    // Inside about-to-open-a-new-window: the address the new window would load (may be empty).
    const std::string& new_window_target() const { return m_new_window_target; }
    // The address the view was built with; loaded as soon as the view exists.
    const std::string& start_address() const { return m_start_address; }
    void set_start_address(const std::string& address) { m_start_address = address; }

    void command(BrowserCommand);
    // Shows `html`, a page of the program's own, as a new document (see HtmlEngine::show_page).
    void show_page(const std::string& html);

    Connection connection() const { return m_engine ? m_engine->connection() : Connection {}; }
    bool showing_own_page() const { return m_engine && m_engine->showing_own_page(); }
    // Whether the view can go back, as its last command state change said.
    bool can_go_back() const { return m_can_go_back; }
    // Inside about-to-navigate: which frame navigates.
    NavigationFrame navigation_frame() const { return m_navigation_frame; }
    // Inside about-to-navigate: show `html`, a page of the program's own, under the address
    // instead of loading it. A subframe is never held; a navigation whose frame the engine
    // cannot tell yet goes on until its answer shows whether it is the main frame's.
    void hold_navigation(std::string html) { m_held_page = std::move(html); }
    // The same, with the short page a subframe shows in its place when the engine finds the
    // navigation was a frame's.
    void hold_navigation(std::string html, std::string frame_notice)
    {
        m_held_page = std::move(html);
        m_held_frame_notice = std::move(frame_notice);
    }
    // Inside about-to-navigate: whether the navigation sends a form's data (a POST).
    bool navigation_sends_form() const { return m_navigation_sends_form; }
    // For engines, right after raise_about_to_navigate.
    std::optional<std::string> take_held_page();
    std::string take_held_frame_notice() { return std::exchange(m_held_frame_notice, {}); }

    std::function<Answer()> on_about_to_navigate;
    std::function<void()> on_navigation_finished;
    std::function<void()> on_download_started;
    std::function<void(int percent)> on_download_progress;
    std::function<void()> on_download_finished;
    std::function<void()> on_document_ready;
    std::function<void()> on_status_text_changed;
    std::function<void()> on_title_changed;
    std::function<void(int command, int enabled)> on_command_state_changed;
    std::function<Answer()> on_new_window;
    // A server redirect of the main frame, before the new address is asked for; the address
    // and hold_navigation() work as inside about-to-navigate, and a No answer ends the load.
    // WebKit tells of redirects where the classic engine's events did not, so it is an event
    // of its own and about-to-navigate still comes once a navigation.
    std::function<Answer()> on_redirect;
    // Whether an http address of `host` is asked for over https first; the engine goes back to
    // http only when https cannot be reached. Unset: never.
    std::function<bool(const std::string& host)> https_first;

    // Called by engines. Each delivers one event inside an EventScope of the view's window.
    // Returns false when the handler cancelled the navigation.
    bool raise_about_to_navigate(
        const std::string& address, NavigationFrame frame = NavigationFrame::Main, bool sends_form = false);
    void raise_navigation_finished(const std::string& address);
    void raise_download_started();
    void raise_download_progress(long long progress, long long maximum);
    void raise_download_finished();
    void raise_document_ready(const std::string& address);
    void raise_status_text_changed(const std::string& text);
    void raise_title_changed(const std::string& title);
    void raise_command_state_changed(int command, bool enabled);
    // Returns false when the handler suppressed the engine's own window.
    bool raise_new_window(const std::string& target);
    // Returns false when the handler ended the load; take_held_page() right after.
    bool raise_redirect(const std::string& address);

    static int percent(long long progress, long long maximum);

private:
    // About-to-navigate and redirect: the event's address and frame are scoped to the handler.
    bool raise_navigation(
        const std::function<Answer()>& handler, const std::string& address, NavigationFrame frame);

    std::unique_ptr<HtmlEngine> m_engine;
    std::optional<std::string> m_event_address;
    std::optional<std::string> m_event_title;
    std::string m_status_text;
    std::string m_new_window_target;
    std::string m_start_address;
    NavigationFrame m_navigation_frame = NavigationFrame::Main;
    std::optional<std::string> m_held_page;
    std::string m_held_frame_notice;
    bool m_navigation_sends_form = false;
    bool m_can_go_back = false;
};

} // namespace zeph
