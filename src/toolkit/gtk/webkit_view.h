#pragma once

// The WebKit engine of an HtmlView: a WebKitWebView with a find bar and a download bar laid
// over it. webkit_engine.h documents the order of its events.

#include "toolkit/gtk/download_bar.h"
#include "toolkit/gtk/find_bar.h"
#include "toolkit/gtk/webkit_engine.h"

#include <gtkmm/overlay.h>
#include <webkit2/webkit2.h>

namespace zeph::gtk {

class WebKitView final : public WebKitEngine {
public:
    WebKitView(HtmlView& view, const WebOptions& options);
    ~WebKitView() override;

    GtkWidget* widget() const override;
    void navigate(const std::string& address) override;
    std::string location() const override;
    std::string document_title() const override;
    void command(BrowserCommand) override;
    void set_input_enabled(bool) override;

    WebKitWebView* web_view() const { return m_web; }
    FindBar& find_bar() { return m_find; }
    DownloadBar& download_bar() { return m_downloads; }

private:
    void await_title();
    void finish_load(bool timed_out = false);
    void raise_finished();
    void save_as();
    void print();
    void zoom(int direction);

    static gboolean on_decide_policy(
        WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer);
    static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer);
    static void on_progress(GObject*, GParamSpec*, gpointer);
    static void on_title(GObject*, GParamSpec*, gpointer);
    static void on_mouse_target(WebKitWebView*, WebKitHitTestResult*, guint, gpointer);
    static void on_history_changed(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer);
    static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
    static void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);
    static gboolean on_key_press(GtkWidget*, GdkEventKey*, gpointer);
    static void on_saved(GObject*, GAsyncResult*, gpointer);
    static void on_title_answer(GObject*, GAsyncResult*, gpointer);
    static gboolean on_finish_timeout(gpointer);
    static gboolean on_error_page_late(gpointer);

    HtmlView& m_view;
    Gtk::Overlay m_overlay;
    WebKitWebView* m_web;
    FindBar m_find;
    DownloadBar m_downloads;
    int m_percent = -1;
    bool m_loading = false;
    std::string m_title; // the last title raised for the current load
    // A failed load shows the engine's error page as a load of its own, which is still part of
    // the failed one: due after the failure, showing while it loads.
    enum class ErrorPage { None, Due, Showing };
    ErrorPage m_error_page = ErrorPage::None;
    guint m_error_page_timer = 0;
    std::string m_failed_address;
    GCancellable* m_finish_cancel = nullptr;
    guint m_finish_pending = 0;
};

} // namespace zeph::gtk
