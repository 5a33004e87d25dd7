#pragma once

// A stand-in for the web engine in tests. Writing an address queues a load; the load runs when
// the current handler has returned and raises the view's events in the order the WebKit engine
// raises them for a page:
//
//   about to navigate (a No answer ends the load here)
//   download started
//   navigation finished          (the final address, after any redirect)
//   download progress 10%
//   title changed                (the page's title; its address when it has none)
//   download progress 100%
//   download finished
//   document ready               (the final address)
//
// A page that fails stands for the engine's error page: the same events, under the address that
// failed, with the title the test gives that error page (the address when it gives none). What
// each address serves is set on the shared ScriptedWeb.
//
// A navigation that the about-to-navigate handler holds shows the handler's page instead: the
// same events under the address asked for, titled by the page's <title>, from no server. A page
// the program shows itself (show_page) raises nothing: the view stays empty to the handlers.

#include "toolkit/html_view.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zeph {

struct ScriptedPage {
    std::string title; // empty: the document has none
    std::string redirect_to; // empty: no redirect
    bool fails = false; // shows an error page, titled `title`
};

class ScriptedWeb {
public:
    void serve(const std::string& address, ScriptedPage page) { m_pages[address] = std::move(page); }
    // Unknown addresses load as a page titled after the address.
    ScriptedPage page(const std::string& address) const;
    // The connection a page came over; by default encrypted exactly when it is https, with no
    // certificate known.
    void serve_connection(const std::string& address, Connection connection)
    {
        m_connections[address] = std::move(connection);
    }
    Connection connection(const std::string& address) const;

private:
    std::map<std::string, ScriptedPage> m_pages;
    std::map<std::string, Connection> m_connections;
};

class ScriptedEngine final : public HtmlEngine {
public:
    ScriptedEngine(HtmlView&, const ScriptedWeb*);
    ~ScriptedEngine() override;

    void navigate(const std::string& address) override;
    void show_page(const std::string& html) override;
    std::string location() const override { return m_location; }
    std::string document_title() const override { return m_title; }
    void command(BrowserCommand) override;
    void set_input_enabled(bool enabled) override { m_input_enabled = enabled; }
    Connection connection() const override { return m_connection; }
    bool showing_own_page() const override { return m_own_page; }

    // Every address the view was asked to load, in order.
    const std::vector<std::string>& navigations() const { return m_navigations; }
    const std::vector<BrowserCommand>& commands() const { return m_commands; }
    bool input_enabled() const { return m_input_enabled; }

    // Page-side input, as a user or a script of the page would cause it.
    void hover_link(const std::string& address);
    // A link with a target or window.open(); returns whether the engine would open a window.
    bool open_new_window(const std::string& target);
    // A frame of the page navigates; returns whether it loads (neither refused nor held).
    bool navigate_subframe(const std::string& address);
    // The program's own page that a held navigation or show_page shows now; empty while a served
    // page shows.
    const std::string& shown_html() const { return m_shown_html; }

private:
    void load(const std::string& address, bool record_history);
    HtmlView& m_view;
    const ScriptedWeb* m_web;
    std::shared_ptr<bool> m_alive;
    std::string m_location;
    std::string m_title;
    std::vector<std::string> m_navigations;
    std::vector<BrowserCommand> m_commands;
    std::vector<std::string> m_history;
    int m_history_index = -1;
    int m_generation = 0;
    bool m_input_enabled = true;
    Connection m_connection;
    std::string m_shown_html;
    bool m_own_page = false;
};

} // namespace zeph
