/*
 * Raises an HtmlView's events for pages that a ScriptedWeb describes. Addresses and history
 * commands go through load, which posts a task to the desktop; that task updates location,
 * connection and title between the events, so each handler sees the state of its moment. A load
 * takes a new m_generation, and show_page and Stop advance it too, which makes tasks queued
 * earlier give up.
 */
#include "toolkit/headless/scripted_engine.h"

#include "toolkit/desktop.h"
#include "toolkit/window.h"

namespace zeph {

namespace {

std::string title_of(const std::string& html)
{
    size_t start = html.find("<title>");
    size_t end = html.find("</title>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return {};
    // Skips the 7 characters of the opening tag: in "<title>Hi</title>" start becomes 7, end is 9,
    // and "Hi" is returned.
    start += 7;
    return html.substr(start, end - start);
}

} // namespace

Connection ScriptedWeb::connection(const std::string& address) const
{
    auto found = m_connections.find(address);
    if (found != m_connections.end())
        return found->second;
    Connection connection;
    connection.encrypted = address.starts_with("https://");
    return connection;
}

ScriptedPage ScriptedWeb::page(const std::string& address) const
{
    auto found = m_pages.find(address);
    if (found != m_pages.end())
        return found->second;
    return { address, {}, false };
}

ScriptedEngine::ScriptedEngine(HtmlView& view, const ScriptedWeb* web)
    : m_view(view)
    , m_web(web)
    , m_alive(std::make_shared<bool>(true))
{
}

ScriptedEngine::~ScriptedEngine() { *m_alive = false; }

void ScriptedEngine::navigate(const std::string& address)
{
    m_navigations.push_back(address);
    // As the WebKit engine: an empty address loads nothing.
    if (!address.empty())
        load(address, true);
}

void ScriptedEngine::show_page(const std::string& html)
{
    // Whatever was loading stops; the view is empty to the handlers.
    ++m_generation;
    m_location.clear();
    m_title.clear();
    m_connection = {};
    m_shown_html = html;
}

void ScriptedEngine::load(const std::string& address, bool record_history)
{
    int generation = ++m_generation;
    // The task can outlive the engine in the queue, so it holds only a weak reference to the flag
    // that the destructor clears.
    std::weak_ptr<bool> alive = m_alive;
    m_view.window().desktop().post([this, alive, address, record_history, generation] {
        auto token = alive.lock();
        if (!token || !*token || generation != m_generation)
            return;
        const bool go_on = m_view.raise_about_to_navigate(address);
        std::optional<std::string> held = m_view.take_held_page();
        // A held page loads even when the handler answered No; only a refusal without one ends the
        // load.
        if (!go_on && !held)
            return;
        ScriptedPage page = m_web ? m_web->page(address) : ScriptedPage { address, {}, false };
        // A held page has no redirect, so its final address is the one asked for.
        if (held)
            page = { title_of(*held), {}, false };
        m_shown_html = held ? *held : std::string();
        m_own_page = held || page.fails;
        std::string final_address = page.redirect_to.empty() ? address : page.redirect_to;
        m_view.raise_download_started();
        // The handler may have destroyed the engine or started another load. The token is tested
        // first because m_generation may be read only while the engine lives; the locked token
        // keeps the flag itself readable. On return here, location and history are still those of
        // the page before.
        if (!*token || generation != m_generation)
            return;
        m_location = final_address;
        // Looked up after the redirect: an http address that leads to an https one counts as
        // encrypted by default.
        m_connection = held || !m_web ? Connection {} : m_web->connection(final_address);
        if (record_history) {
            // Drops the entries ahead of the current one. With a, b, c and index 1, loading d
            // leaves a, b, d and index 2; the first load starts from index -1, so it resizes to 0.
            m_history.resize(m_history_index + 1);
            m_history.push_back(final_address);
            m_history_index = static_cast<int>(m_history.size()) - 1;
            m_view.raise_command_state_changed(back_command, m_history_index > 0);
            m_view.raise_command_state_changed(forward_command, false);
        }
        m_view.raise_navigation_finished(final_address);
        m_view.raise_download_progress(10, 100);
        // Every document has a title: its own, or its address. An empty address has none.
        m_title = page.title.empty() ? final_address : page.title;
        if (!m_title.empty())
            m_view.raise_title_changed(m_title);
        if (!*token || generation != m_generation)
            return;
        m_view.raise_download_progress(100, 100);
        m_view.raise_download_finished();
        m_view.raise_document_ready(final_address);
    });
}

void ScriptedEngine::command(BrowserCommand command)
{
    m_commands.push_back(command);
    switch (command) {
    case BrowserCommand::Back:
        // The index moves now, not when the load runs, so Back twice from index 2 queues entries 1
        // and 0, and only the load of entry 0 survives the generation check.
        if (m_history_index > 0)
            load(m_history[--m_history_index], false);
        break;
    case BrowserCommand::Forward:
        if (m_history_index + 1 < static_cast<int>(m_history.size()))
            load(m_history[++m_history_index], false);
        break;
    case BrowserCommand::Refresh:
    case BrowserCommand::RefreshBypassingCache:
        if (!m_location.empty())
            load(m_location, false);
        break;
    case BrowserCommand::Stop:
        ++m_generation;
        break;
    case BrowserCommand::ForgetHistory:
        if (m_history_index >= 0) {
            // Only the current entry stays, so neither Back nor Forward has anywhere to go.
            m_history = { m_history[static_cast<size_t>(m_history_index)] };
            m_history_index = 0;
        }
        m_view.raise_command_state_changed(back_command, false);
        m_view.raise_command_state_changed(forward_command, false);
        break;
    default:
        break;
    }
}

void ScriptedEngine::hover_link(const std::string& address) { m_view.raise_status_text_changed(address); }

bool ScriptedEngine::open_new_window(const std::string& target) { return m_view.raise_new_window(target); }

bool ScriptedEngine::navigate_subframe(const std::string& address)
{
    const bool go_on = m_view.raise_about_to_navigate(address, NavigationFrame::Sub);
    const bool held = m_view.take_held_page().has_value();
    return go_on && !held;
}

} // namespace zeph
