#pragma once

// The WebKit engine of an HtmlView: a WebKitWebView with a find bar and a download bar laid
// over it. webkit_engine.h documents the order of its events.

#include "toolkit/gtk/answer_watch.h"
#include "toolkit/gtk/busy_bar.h"
#include "toolkit/gtk/download_bar.h"
#include "toolkit/gtk/error_page.h"
#include "toolkit/gtk/find_bar.h"
#include "toolkit/gtk/held_frames.h"
#include "toolkit/gtk/webkit_engine.h"

#include <gtkmm/overlay.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <set>
#include <string_view>

namespace zeph::gtk {

class WebKitView final : public WebKitEngine {
public:
    WebKitView(HtmlView& view, const WebOptions& options);
    ~WebKitView() override;

    GtkWidget* widget() const override;
    void navigate(const std::string& address) override;
    void show_page(const std::string& html) override;
    std::string location() const override;
    std::string document_title() const override;
    void command(BrowserCommand) override;
    void set_input_enabled(bool) override;
    Connection connection() const override;
    bool showing_own_page() const override { return m_showing_own_page; }

    WebKitWebView* web_view() const { return m_web; }
    FindBar& find_bar() { return m_find; }
    DownloadBar& download_bar() { return m_downloads; }
    BusyBar& busy_bar() { return m_busy; }

private:
    void go(std::function<void()> step);
    // Back or forward: `item` is the history item that `step` goes to.
    void go_through_history(
        WebKitBackForwardListItem* (*item)(WebKitBackForwardList*), void (*step)(WebKitWebView*));
    void end_web_process();
    bool can_start_web_process();
    void tell_start_failure(const std::string& text);
    void show_error_page(const FailedLoad&);
    void show_in_place(const std::string& address, const std::string& html);
    gboolean decide_redirect(WebKitPolicyDecision*, const std::string& address);
    void continue_despite_certificate(const std::string& link);
    bool wants_https(const std::string& uri) const;
    std::string https_first_address(const std::string& uri);
    bool upgrade_at_decision(WebKitNavigationAction*, const std::string& address);
    bool upgrade_redirect(const std::string& address);
    void go_on_over(const std::string& uri);
    bool fall_back_to_http(const std::string& failing_uri, GError*);
    bool dropped_by_engine(const std::string& failing_uri, GError*) const;
    bool ask_again_if_dropped(const std::string& failing_uri, GError*);
    bool upgrade_of(const std::string& uri) const;
    bool upgrade_at_response(WebKitResponsePolicyDecision*);
    void end_load();
    void finish_load();
    void refresh();
    void refresh_bypassing_cache();
    void note_response(WebKitResponsePolicyDecision*);
    void choose_charset(WebKitResponsePolicyDecision*);
    bool takes_reread(WebKitNavigationAction*);
    bool look_into_file(WebKitResponsePolicyDecision*);
    static void on_file_looked_into(GObject*, GAsyncResult*, gpointer);
    void look_at_bytes(bool whole);
    static void on_page_bytes(GObject*, GAsyncResult*, gpointer);
    void judge_bytes(std::string_view bytes, bool whole);
    void keep_charset(bool whole);
    void forget_undeclared();
    bool rereading() const;
    bool is_own_request(const std::string& address) const;
    void show_own_page(const std::string& address, const std::string& html);
    bool blocked_port_commit();
    void save_as();
    void print();
    void zoom(int direction);

    static gboolean on_decide_policy(
        WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer);
    static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer);
    static gboolean on_tls_failed(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags, gpointer);
    static void on_responsiveness(GObject*, GParamSpec*, gpointer);
    static void on_progress(GObject*, GParamSpec*, gpointer);
    static void on_title(GObject*, GParamSpec*, gpointer);
    void take_title(const std::string& title);
    void ask_title();
    void forget_title_question();
    static void on_title_answer(GObject*, GAsyncResult*, gpointer);
    static void on_mouse_target(WebKitWebView*, WebKitHitTestResult*, guint, gpointer);
    static void on_history_changed(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer);
    static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
    GtkWidget* blank_window();
    void drop_blank_window();
    static gboolean on_blank_window_policy(
        WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
    static void on_blank_window_closed(gpointer);
    static void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);
    static void on_saved(GObject*, GAsyncResult*, gpointer);
    static gboolean on_error_page_late(gpointer);
    static gboolean on_title_grace(gpointer);
    void watch_for_answer();
    static gboolean on_authenticate(WebKitWebView*, WebKitAuthenticationRequest*, gpointer);
    void answer_late();

    HtmlView& m_view;
    Gtk::Overlay m_overlay;
    WebKitWebView* m_web;
    FindBar m_find;
    DownloadBar m_downloads;
    BusyBar m_busy;
    bool m_proxied = false;
    std::string m_proxy; // as settings.ini names it, for the error pages
    unsigned m_answer_seconds = 0;
    AnswerWatch m_answer_watch;
    int m_percent = -1;
    bool m_loading = false;
    bool m_title_raised = false; // for the current document
    bool m_image_document = false;
    bool m_may_have_title = true;
    bool m_ready_by_address = false; // document ready came before a title that may still come
    std::string m_title; // the last title raised
    std::string m_requested; // the address of the navigation last allowed
    bool m_requested_form = false; // that navigation sent a form
    // A load asked for while the page may be hung: taken again in a new web process should
    // the old one turn out not to answer.
    std::function<void()> m_waiting_step;
    bool m_ending_process = false;
    bool m_crash_page_due = false;
    // Our own HTML is on its way, and then on show.
    bool m_own_page_due = false;
    bool m_showing_own_page = false;
    bool m_start_failure_told = false;
    // The program's own page (show_page) is up and no navigation has followed it yet.
    bool m_quiet = false;
    // A failed load shows the engine's error page as a load of its own, which is still part of
    // the failed one: due after the failure, showing while it loads. A redirect held behind a
    // page of ours goes the same way.
    enum class ErrorPage { None, Due, Showing };
    ErrorPage m_error_page = ErrorPage::None;
    guint m_error_page_timer = 0;
    guint m_title_timer = 0; // the load has ended; its document ready waits for the title
    GCancellable* m_title_question = nullptr; // the page asked for its title, until it answers
    gint64 m_title_answer_due = 0; // when a page that has not answered is given up on
    std::string m_failed_address;
    unsigned m_proxy_refusal = 0; // the proxy's status for an https address it would not tunnel
    GTlsCertificate* m_refused_certificate = nullptr;
    GTlsCertificateFlags m_refused_errors {};
    // The load this engine was last asked for, until its navigation is decided.
    std::string m_own_request;
    // Where held navigations that this engine did not start belong.
    HeldFrames m_held_frames;
    std::string m_continue_link; // on the certificate's error page, known to that page alone
    WebKitWebView* m_blank_window = nullptr; // opened blank by the page, never shown
    bool m_committed = false; // the load under way has replaced the document shown
    // An http address asked for over https first, until the page is shown or https fails.
    struct Upgrade {
        std::string https;
        std::string http;
    };
    std::optional<Upgrade> m_upgrade;
    // The load over http due in place of the https one that failed, or the https one in place
    // of an answer over http: either goes on as the same load.
    bool m_load_goes_on = false;
    bool m_stopping = false; // the user stopped the load
    // The address of a load that WebKit dropped by itself and that was asked for again, once a load.
    std::string m_asked_again;
    bool m_pass_asked_again = false; // its navigation was allowed already
    std::set<std::string> m_https_failed_hosts; // asked for over http from then on
    // http addresses of frames that asked for a host that wants https: let through once.
    std::set<std::string> m_frame_passes;
    // The main page under way names no character set. It is read as `read_as` and looked at once
    // all of it has come (sooner where its first bytes settle it); should its bytes say otherwise,
    // it is read once more, as the same load. Its title waits until then.
    struct Undeclared {
        std::string address;
        const char* read_as;
        bool markup;
        // Asked for the whole page; its reload asked for, let through, started.
        enum class Stage { Loading, Checking, Asked, Allowed, Rereading } stage = Stage::Loading;
    };
    std::optional<Undeclared> m_undeclared;
    GCancellable* m_bytes_wanted = nullptr; // for the page's bytes asked of the engine
    std::set<std::string> m_utf8_pages; // found to be UTF-8: read so from the start next time
};

} // namespace zeph::gtk
