#include "toolkit/gtk/webkit_engine.h"

#include "platform/address_parts.h"
#include "platform/file_system.h"

#include "toolkit/gtk/crash_page.h"
#include "toolkit/gtk/download_bar.h"
#include "toolkit/gtk/error_page.h"
#include "toolkit/gtk/find_bar.h"
#include "toolkit/gtk/form_targets.h"
#include "toolkit/gtk/held_frames.h"
#include "toolkit/gtk/page_charset.h"
#include "toolkit/gtk/session_trim.h"
#include "toolkit/gtk/web_context.h"
#include "toolkit/gtk/web_dialogs.h"
#include "toolkit/gtk/webkit_view.h"
#include "toolkit/gtk/widget_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace zeph::gtk {

namespace {

// The scheme of the link on a certificate's error page that goes on to the site anyway.
constexpr const char* continue_scheme = "zeph-continue:";

// WebKit reports a document's title just behind the end of its load (well under a
// millisecond here, later only while the page's scripts or a busy machine hold it up); a page
// that could have one and has not sent it is given its address after this long, once the page
// itself has said it has none.
constexpr guint title_grace_ms = 50;
// A page process that does not answer for so long is taken to have no title to give.
constexpr gint64 title_answer_wait_us = 3 * G_USEC_PER_SEC;
// Where the program asks the page for its title, out of reach of the page's own scripts.
constexpr const char* title_world = "zeph-title";

// An error page follows its failed load at once; should it not come within this, the load ends
// without it.
constexpr guint error_page_wait_ms = 2000;

// Progress is reported in percent of a whole load.
constexpr int whole_load = 100;

// HTTP statuses from here on are errors.
constexpr guint first_error_status = 400;

constexpr std::array zoom_levels { 0.3, 0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0 };
constexpr double unzoomed = 1.0;
// Zoom levels set by the engine itself may miss a step by a rounding error.
constexpr double zoom_tolerance = 0.001;

// What the system's engine made of a typed address: a bare host ("example.com",
// "localhost:8080") is a web address, a path is a file.
std::string loadable_address(const std::string& text)
{
    if (text.empty())
        return text;
    if (text[0] == '/') {
        gchar* uri = g_filename_to_uri(text.c_str(), nullptr, nullptr);
        std::string out = uri ? uri : text;
        g_free(uri);
        return out;
    }
    return starts_with_scheme(text) ? text : "http://" + text;
}

std::string text_or_empty(const char* text) { return text ? text : ""; }

std::string history_uri(WebKitBackForwardListItem* item)
{
    return item ? text_or_empty(webkit_back_forward_list_item_get_uri(item)) : std::string();
}

unsigned certificate_problems(GTlsCertificateFlags errors)
{
    static constexpr std::pair<GTlsCertificateFlags, unsigned> bits[] = {
        { G_TLS_CERTIFICATE_UNKNOWN_CA, UnknownIssuer },
        { G_TLS_CERTIFICATE_BAD_IDENTITY, WrongHost },
        { G_TLS_CERTIFICATE_NOT_ACTIVATED, NotYetValid },
        { G_TLS_CERTIFICATE_EXPIRED, Expired },
        { G_TLS_CERTIFICATE_REVOKED, Revoked },
        { G_TLS_CERTIFICATE_INSECURE, WeakAlgorithm },
        { G_TLS_CERTIFICATE_GENERIC_ERROR, OtherProblem },
    };
    unsigned problems = 0;
    for (auto [flag, bit] : bits) {
        if (errors & flag)
            problems |= bit;
    }
    return problems;
}

std::string utc_text(GDateTime* time)
{
    if (!time)
        return {};
    GDateTime* utc = g_date_time_to_utc(time);
    gchar* text = g_date_time_format(utc, "%Y-%m-%d %H:%M UTC");
    std::string out = text_or_empty(text);
    g_free(text);
    g_date_time_unref(utc);
    return out;
}

Certificate certificate_summary(GTlsCertificate* certificate)
{
    Certificate summary;
    gchar* subject = g_tls_certificate_get_subject_name(certificate);
    gchar* issuer = g_tls_certificate_get_issuer_name(certificate);
    summary.subject = text_or_empty(subject);
    summary.issuer = text_or_empty(issuer);
    g_free(subject);
    g_free(issuer);
    GDateTime* from = g_tls_certificate_get_not_valid_before(certificate);
    GDateTime* until = g_tls_certificate_get_not_valid_after(certificate);
    summary.valid_from = utc_text(from);
    summary.valid_until = utc_text(until);
    if (from)
        g_date_time_unref(from);
    if (until)
        g_date_time_unref(until);
    return summary;
}

std::string comparable_address(const std::string& address)
{
    GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_PARSE_RELAXED, nullptr);
    if (!uri)
        return address;
    const char* host = g_uri_get_host(uri);
    gchar* ascii = host ? g_hostname_to_ascii(host) : nullptr;
    gchar* lower = ascii ? g_ascii_strdown(ascii, -1) : nullptr;
    const char* path = g_uri_get_path(uri);
    GUri* again = g_uri_build(G_URI_FLAGS_NONE, g_uri_get_scheme(uri), nullptr, lower ? lower : host,
        g_uri_get_port(uri), *path ? path : "/", g_uri_get_query(uri), g_uri_get_fragment(uri));
    gchar* text = g_uri_to_string(again);
    std::string out = text_or_empty(text);
    g_free(text);
    g_uri_unref(again);
    g_free(lower);
    g_free(ascii);
    g_uri_unref(uri);
    return out;
}

// A stop, a newer load, a page that became a download: the load ends without an error page.
bool ended_without_error(const GError* error)
{
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)
        || g_error_matches(
            error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)
        || g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

std::string file_safe(std::string name)
{
    for (char& c : name) {
        if (c == '/' || c == '\0')
            c = '_';
    }
    return name;
}

} // namespace

WebKitView::WebKitView(HtmlView& view, const WebOptions& options)
    : m_view(view)
    , m_web(WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
          shared_web_context(options), "settings", shared_web_settings(), nullptr))))
    , m_find(m_web)
    , m_downloads(m_web, shared_web_context(options))
    , m_busy(view.name(), [this] { webkit_web_view_terminate_web_process(m_web); })
    , m_proxied(!options.proxy.empty())
    , m_proxy(options.proxy)
    , m_answer_seconds(options.answer_seconds ? options.answer_seconds : default_answer_seconds)
{
    m_overlay.add(*Glib::wrap(GTK_WIDGET(m_web)));
    m_overlay.add_overlay(m_find);
    m_overlay.add_overlay(m_downloads);
    m_overlay.set_overlay_pass_through(m_downloads, false);
    m_overlay.add_overlay(m_busy);
    set_accessible_id(*Glib::wrap(GTK_WIDGET(m_web)), view.name() + "/网页");
    gtk_widget_show(GTK_WIDGET(m_web));

    g_signal_connect(m_web, "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(m_web, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(m_web, "load-failed", G_CALLBACK(on_load_failed), this);
    g_signal_connect(m_web, "load-failed-with-tls-errors", G_CALLBACK(on_tls_failed), this);
    g_signal_connect(m_web, "notify::is-web-process-responsive", G_CALLBACK(on_responsiveness), this);
    g_signal_connect(m_web, "notify::estimated-load-progress", G_CALLBACK(on_progress), this);
    g_signal_connect(m_web, "notify::title", G_CALLBACK(on_title), this);
    g_signal_connect(m_web, "mouse-target-changed", G_CALLBACK(on_mouse_target), this);
    g_signal_connect(m_web, "create", G_CALLBACK(on_create), this);
    g_signal_connect(m_web, "permission-request", G_CALLBACK(decide_permission), nullptr);
    g_signal_connect(m_web, "authenticate", G_CALLBACK(on_authenticate), this);
    g_signal_connect(m_web, "web-process-terminated", G_CALLBACK(on_terminated), this);
    g_signal_connect(
        webkit_web_view_get_back_forward_list(m_web), "changed", G_CALLBACK(on_history_changed), this);
    keep_form_submissions_in_view(m_web);
}

WebKitView::~WebKitView()
{
    drop_blank_window();
    forget_undeclared();
    g_clear_object(&m_refused_certificate);
    if (m_title_timer)
        g_source_remove(m_title_timer);
    forget_title_question();
    if (m_error_page_timer)
        g_source_remove(m_error_page_timer);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(m_web), this);
    g_signal_handlers_disconnect_by_data(m_web, this);
    Gtk::Container& layers = m_overlay;
    layers.remove(m_find);
    layers.remove(m_downloads);
    layers.remove(m_busy);
    m_overlay.remove();
    g_object_unref(m_web);
}

GtkWidget* WebKitView::widget() const { return GTK_WIDGET(m_overlay.gobj()); }

void WebKitView::navigate(const std::string& address)
{
    m_upgrade.reset();
    m_stopping = false;
    std::string uri = https_first_address(loadable_address(address));
    m_own_request = uri;
    if (!uri.empty())
        go([this, uri] { webkit_web_view_load_uri(m_web, uri.c_str()); });
}

void WebKitView::show_page(const std::string& html)
{
    m_quiet = true;
    go([this, html] { webkit_web_view_load_html(m_web, html.c_str(), nullptr); });
}

// Takes a step that the web process has to carry out. A hung process never would, so it is
// ended first; one that only turns out to be hung later is ended then (on_responsiveness()).
void WebKitView::go(std::function<void()> step)
{
    if (!can_start_web_process())
        return;
    if (!webkit_web_view_get_is_web_process_responsive(m_web))
        end_web_process();
    m_waiting_step = step;
    step();
}

// The item is read each time the step runs: a step taken again after ending a hung process
// goes from where the history is then.
void WebKitView::go_through_history(
    WebKitBackForwardListItem* (*item)(WebKitBackForwardList*), void (*step)(WebKitWebView*))
{
    m_upgrade.reset();
    go([this, item, step] {
        m_own_request = history_uri(item(webkit_web_view_get_back_forward_list(m_web)));
        step(m_web);
    });
}

// WebKit aborts the whole program when it cannot start a sandboxed web process; this says so
// instead, once, and leaves the view empty.
bool WebKitView::can_start_web_process()
{
    static const std::string obstacle = [] {
        std::string missing = web_process_obstacle();
        return missing.empty() ? user_folder_obstacle() : missing;
    }();
    if (obstacle.empty())
        return true;
    tell_start_failure(obstacle);
    return false;
}

void WebKitView::tell_start_failure(const std::string& text)
{
    if (m_start_failure_told)
        return;
    m_start_failure_told = true;
    web_dialogs().report_failure(GTK_WIDGET(m_web), text);
}

void WebKitView::end_web_process()
{
    m_ending_process = true;
    m_busy.hide();
    webkit_web_view_terminate_web_process(m_web);
}

void WebKitView::on_responsiveness(GObject*, GParamSpec*, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    if (webkit_web_view_get_is_web_process_responsive(self->m_web)) {
        self->m_busy.hide();
        return;
    }
    if (auto step = std::move(self->m_waiting_step)) {
        self->m_waiting_step = nullptr;
        self->go(step);
        return;
    }
    self->m_busy.show();
}

std::string WebKitView::location() const
{
    if (m_quiet)
        return {};
    std::string uri = text_or_empty(webkit_web_view_get_uri(m_web));
    // Around its error page WebKit reports no address, or about:blank; the page is still the
    // one that failed.
    if (!m_failed_address.empty() && (uri.empty() || uri == "about:blank"))
        return m_failed_address;
    return uri;
}

std::string WebKitView::document_title() const
{
    if (m_quiet)
        return {};
    // A document without a title goes by its address (see finish_load()).
    return m_title.empty() ? text_or_empty(webkit_web_view_get_title(m_web)) : m_title;
}

void WebKitView::command(BrowserCommand command)
{
    switch (command) {
    case BrowserCommand::Forward:
        if (webkit_web_view_can_go_forward(m_web))
            go_through_history(webkit_back_forward_list_get_forward_item, webkit_web_view_go_forward);
        break;
    case BrowserCommand::Back:
        if (webkit_web_view_can_go_back(m_web))
            go_through_history(webkit_back_forward_list_get_back_item, webkit_web_view_go_back);
        break;
    case BrowserCommand::Refresh:
        refresh();
        break;
    case BrowserCommand::RefreshBypassingCache:
        refresh_bypassing_cache();
        break;
    case BrowserCommand::Stop:
        m_stopping = true;
        webkit_web_view_stop_loading(m_web);
        break;
    case BrowserCommand::SaveAs:
        save_as();
        break;
    case BrowserCommand::Print:
        print();
        break;
    case BrowserCommand::Find:
        m_find.open();
        break;
    case BrowserCommand::ZoomIn:
        zoom(+1);
        break;
    case BrowserCommand::ZoomOut:
        zoom(-1);
        break;
    case BrowserCommand::ZoomReset:
        webkit_web_view_set_zoom_level(m_web, unzoomed);
        break;
    case BrowserCommand::ForgetHistory:
        forget_history(m_web);
        // The pages found to be UTF-8 are addresses visited too.
        m_utf8_pages.clear();
        on_history_changed(nullptr, nullptr, nullptr, this);
        break;
    }
}

void WebKitView::set_input_enabled(bool enabled) { gtk_widget_set_sensitive(GTK_WIDGET(m_web), enabled); }

void WebKitView::save_as()
{
    std::string title = document_title();
    std::string name = fitting_file_name(file_safe(title.empty() ? "网页" : title) + ".mht");
    std::string path = web_dialogs().choose_save_path(GTK_WIDGET(m_web), "网页另存为", name);
    if (path.empty())
        return;
    GFile* file = g_file_new_for_path(path.c_str());
    // The view is the callback's source object, so an engine gone meanwhile is no matter.
    webkit_web_view_save_to_file(
        m_web, file, WEBKIT_SAVE_MODE_MHTML, nullptr, on_saved, g_strdup(path.c_str()));
    g_object_unref(file);
}

void WebKitView::on_saved(GObject* source, GAsyncResult* result, gpointer path)
{
    GError* error = nullptr;
    if (!webkit_web_view_save_to_file_finish(WEBKIT_WEB_VIEW(source), result, &error)) {
        web_dialogs().report_failure(GTK_WIDGET(source), std::string("网页保存失败：") + error->message);
        g_error_free(error);
    } else {
        // A page the user saves is an ordinary file of theirs, not one of the program's own.
        give_usual_mode(static_cast<const char*>(path));
    }
    g_free(path);
}

void WebKitView::print()
{
    WebKitPrintOperation* operation = webkit_print_operation_new(m_web);
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(m_web));
    GtkWindow* owner = GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
    if (webkit_print_operation_run_dialog(operation, owner) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
        g_object_unref(operation);
        return;
    }
    // Printing goes on after the dialog; the operation lets go of itself when done.
    g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
}

void WebKitView::zoom(int direction)
{
    double level = webkit_web_view_get_zoom_level(m_web);
    double next = level;
    if (direction > 0) {
        auto above = std::upper_bound(zoom_levels.begin(), zoom_levels.end(), level + zoom_tolerance);
        next = above == zoom_levels.end() ? zoom_levels.back() : *above;
    } else {
        auto below = std::lower_bound(zoom_levels.begin(), zoom_levels.end(), level - zoom_tolerance);
        next = below == zoom_levels.begin() ? zoom_levels.front() : *(below - 1);
    }
    webkit_web_view_set_zoom_level(m_web, next);
}

void WebKitView::refresh()
{
    // An error page stands for the address that failed; reloading it tries that again.
    std::string failed = m_failed_address;
    if (!failed.empty())
        go([this, failed] { webkit_web_view_load_uri(m_web, failed.c_str()); });
    else
        go([this] { webkit_web_view_reload(m_web); });
}

void WebKitView::refresh_bypassing_cache()
{
    if (!m_failed_address.empty())
        refresh();
    else
        go([this] { webkit_web_view_reload_bypass_cache(m_web); });
}

gboolean WebKitView::on_decide_policy(
    WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        if (webkit_response_policy_decision_is_main_frame_main_resource(
                WEBKIT_RESPONSE_POLICY_DECISION(decision)))
            self->m_answer_watch.stop();
        if (self->upgrade_at_response(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        self->note_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
        self->choose_charset(WEBKIT_RESPONSE_POLICY_DECISION(decision));
        return self->look_into_file(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    // The web process is answering: whatever was asked of it has reached it.
    self->m_waiting_step = nullptr;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    if (self->takes_reread(action))
        return FALSE;
    std::string address
        = text_or_empty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    if (self->m_quiet) {
        // The own page's frames and its own load go on unannounced; anything else ends it.
        if (address == "about:blank" || address.rfind("data:", 0) == 0)
            return FALSE;
        self->m_quiet = false;
    }
    // Already allowed: the same load asked for again (ask_again_if_dropped()).
    if (self->m_pass_asked_again && address == self->m_asked_again) {
        self->m_pass_asked_again = false;
        self->m_own_request.clear();
        return FALSE;
    }
    // A server's redirect is part of the navigation that was already allowed; only the main
    // frame's new address is put to the handler.
    if (webkit_navigation_action_is_redirect(action))
        return self->decide_redirect(decision, address);
    if (address.rfind(continue_scheme, 0) == 0) {
        webkit_policy_decision_ignore(decision);
        self->continue_despite_certificate(address);
        return TRUE;
    }
    // Only a load this engine started is surely the main frame's; a page's links and scripts
    // may be a frame's. A held navigation is refused either way before anything is asked of
    // its host, and shown where it belongs once that is known (held_frames.h).
    const bool own = self->is_own_request(address);
    self->m_own_request.clear();
    const bool sends_form
        = g_strcmp0(webkit_uri_request_get_http_method(webkit_navigation_action_get_request(action)), "POST")
        == 0;
    const bool go_on = self->m_view.raise_about_to_navigate(
        address, own ? NavigationFrame::Main : NavigationFrame::Unknown, sends_form);
    if (std::optional<std::string> held = self->m_view.take_held_page()) {
        webkit_policy_decision_ignore(decision);
        std::string notice = self->m_view.take_held_frame_notice();
        if (own) {
            self->show_own_page(address, *held);
            return TRUE;
        }
        self->m_held_frames.place(self->m_web, action, address, notice.empty() ? *held : notice,
            [self, address, page = std::move(*held)] { self->show_own_page(address, page); });
        return TRUE;
    }
    if (go_on && !own && !sends_form && self->upgrade_at_decision(action, address)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (go_on) {
        self->m_requested = address;
        self->m_requested_form = sends_form;
        return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// Decided before the new address is asked for: stopping the load at its redirected event would
// be too late, the request has gone out by then. WebKit shows the main frame's new address
// already; a frame's redirect leaves it as it was.
gboolean WebKitView::decide_redirect(WebKitPolicyDecision* decision, const std::string& address)
{
    if (text_or_empty(webkit_web_view_get_uri(m_web)) != address)
        return FALSE;
    const bool go_on = m_view.raise_redirect(address);
    std::optional<std::string> held = m_view.take_held_page();
    if (go_on && !held && !upgrade_redirect(address))
        return FALSE;
    webkit_policy_decision_ignore(decision);
    if (held)
        show_in_place(address, *held);
    return TRUE;
}

// The address the engine was asked to load, as WebKit writes it back: an IDN host in its ACE
// form, a host's capitals in small letters.
bool WebKitView::is_own_request(const std::string& address) const
{
    if (m_own_request.empty())
        return false;
    if (address == m_own_request)
        return true;
    return comparable_address(address) == comparable_address(m_own_request);
}

// A page of the program's own under `address`; the address is not asked for.
void WebKitView::show_own_page(const std::string& address, const std::string& html)
{
    m_own_page_due = true;
    webkit_web_view_load_alternate_html(m_web, html.c_str(), address.c_str(), nullptr);
}

Connection WebKitView::connection() const
{
    Connection connection;
    GTlsCertificate* certificate = nullptr;
    GTlsCertificateFlags errors {};
    // An error page for a refused certificate still tells of that certificate.
    if (m_refused_certificate && !m_failed_address.empty()) {
        certificate = m_refused_certificate;
        errors = m_refused_errors;
    } else if (!m_failed_address.empty() || m_showing_own_page
        || !webkit_web_view_get_tls_info(m_web, &certificate, &errors) || !certificate) {
        // A page of ours (an error page, a warning) came over no connection to the site, even
        // under its https address.
        return connection;
    }
    connection.encrypted = true;
    connection.problems = certificate_problems(errors);
    if (certificate)
        connection.certificate = certificate_summary(certificate);
    return connection;
}

void WebKitView::note_response(WebKitResponsePolicyDecision* decision)
{
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) {
        m_held_frames.note_subframe_document(
            text_or_empty(webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision))));
        return;
    }
    m_held_frames.forget_subframes();
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    std::string uri = text_or_empty(webkit_uri_response_get_uri(response));
    std::string type = text_or_empty(webkit_uri_response_get_mime_type(response));
    unsigned status = webkit_uri_response_get_status_code(response);
    // WebKit names a picture shown alone in English words; it goes by its address instead.
    m_image_document = type.rfind("image/", 0) == 0 && type != "image/svg+xml";
    // Only markup can carry a title; a text file or a picture goes by its address at once.
    m_may_have_title = type == "text/html" || type == "application/xhtml+xml" || type == "image/svg+xml"
        || type == "text/xml" || type == "application/xml";
    // A proxy that will not tunnel to an https address answers in the site's place, with
    // nothing a page could show; WebKit then drops the load without a word.
    if (m_proxied && uri.rfind("https://", 0) == 0 && status >= first_error_status
        && !webkit_response_policy_decision_is_mime_type_supported(decision))
        m_proxy_refusal = status;
}

void WebKitView::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    if (self->m_quiet)
        return;
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        self->m_waiting_step = nullptr;
        if (self->m_undeclared && self->m_undeclared->stage == Undeclared::Stage::Allowed) {
            self->m_undeclared->stage = Undeclared::Stage::Rereading;
            break;
        }
        if (self->m_undeclared) {
            // A new load before the one before was judged: that one ends as it was read.
            const bool ended = self->m_undeclared->stage != Undeclared::Stage::Loading;
            self->forget_undeclared();
            on_title(nullptr, nullptr, self);
            if (ended)
                self->finish_load();
        }
        // The load before ends before this one begins.
        if (self->m_title_timer)
            self->finish_load();
        self->m_title_raised = false;
        self->m_ready_by_address = false;
        if (self->m_error_page == ErrorPage::Due) {
            // The error page for the load that failed: still that load.
            if (self->m_error_page_timer)
                g_source_remove(self->m_error_page_timer);
            self->m_error_page_timer = 0;
            // The address over the other scheme goes on as any load would, failures, time-out
            // and all.
            const bool goes_on = std::exchange(self->m_load_goes_on, false);
            self->m_error_page = goes_on ? ErrorPage::None : ErrorPage::Showing;
            if (goes_on)
                self->watch_for_answer();
            self->m_loading = true;
            // Our page has a title, whatever the failed answer was.
            self->m_may_have_title = true;
            self->m_image_document = false;
            break;
        }
        self->m_loading = true;
        self->m_committed = false;
        self->watch_for_answer();
        self->m_failed_address.clear();
        self->m_continue_link.clear();
        self->m_asked_again.clear();
        self->m_pass_asked_again = false;
        // A certificate refused for an earlier load tells nothing of this one.
        g_clear_object(&self->m_refused_certificate);
        self->m_proxy_refusal = 0;
        self->m_image_document = false;
        self->m_may_have_title = true;
        self->m_percent = -1;
        self->m_view.raise_download_started();
        break;
    case WEBKIT_LOAD_REDIRECTED:
        break;
    case WEBKIT_LOAD_COMMITTED:
        if (self->rereading())
            break;
        self->m_committed = true;
        self->m_answer_watch.stop();
        self->m_crash_page_due = false;
        self->m_showing_own_page = std::exchange(self->m_own_page_due, false);
        self->m_upgrade.reset();
        if (self->blocked_port_commit())
            break;
        self->m_view.raise_navigation_finished(self->location());
        if (self->m_undeclared)
            self->look_at_bytes(false);
        break;
    case WEBKIT_LOAD_FINISHED:
        self->m_answer_watch.stop();
        self->m_loading = false;
        if (self->m_error_page == ErrorPage::Due) {
            if (!self->m_error_page_timer)
                self->m_error_page_timer = g_timeout_add(error_page_wait_ms, on_error_page_late, self);
            break;
        }
        self->m_error_page = ErrorPage::None;
        if (self->m_undeclared) {
            if (self->m_undeclared->stage == Undeclared::Stage::Loading) {
                self->m_undeclared->stage = Undeclared::Stage::Checking;
                self->look_at_bytes(true);
                break;
            }
            // Read again, or left as it was when its reload could not be made.
            self->forget_undeclared();
            on_title(nullptr, nullptr, self);
        }
        self->end_load();
        break;
    }
}

bool WebKitView::rereading() const
{
    return m_undeclared
        && (m_undeclared->stage == Undeclared::Stage::Allowed
            || m_undeclared->stage == Undeclared::Stage::Rereading);
}

// Decided at the main page's answer, before the engine reads any of it.
void WebKitView::choose_charset(WebKitResponsePolicyDecision* decision)
{
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision))
        return;
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const std::string uri = text_or_empty(webkit_uri_response_get_uri(response));
    if (m_undeclared && m_undeclared->stage == Undeclared::Stage::Rereading && uri == m_undeclared->address) {
        webkit_settings_set_default_charset(shared_web_settings(), m_undeclared->read_as);
        return;
    }
    forget_undeclared();
    const std::string type = text_or_empty(webkit_uri_response_get_mime_type(response));
    const bool markup = type == "text/html";
    // A form's answer is never asked for again: it stays as it came.
    const bool posted
        = g_strcmp0(webkit_uri_request_get_http_method(webkit_response_policy_decision_get_request(decision)),
              "POST")
        == 0;
    // A page of ours is never read again: that would ask for the address it stands in for.
    const bool looked_at = (markup || type == "text/plain") && !posted && !m_own_page_due
        && !answer_names_charset(response)
        && (uri.starts_with("http://") || uri.starts_with("https://") || uri.starts_with("file:"));
    const char* read_as = looked_at && m_utf8_pages.contains(uri) ? "UTF-8" : legacy_charset;
    // Read by the engine as the document's decoder is made, which is after this answer.
    webkit_settings_set_default_charset(shared_web_settings(), read_as);
    if (looked_at)
        m_undeclared = Undeclared { uri, read_as, markup };
}

namespace {

struct FileLookedInto {
    WebKitView* view;
    WebKitPolicyDecision* decision;
};

// Enough to tell most files by; the rest is looked at once the engine has read all of it.
constexpr gsize file_start = 64 * 1024;

void read_file_start(GTask* task, gpointer, gpointer uri, GCancellable* cancellable)
{
    auto* head = new std::string(file_start, '\0');
    gsize got = 0;
    GFile* file = g_file_new_for_uri(static_cast<const char*>(uri));
    if (GFileInputStream* in = g_file_read(file, cancellable, nullptr)) {
        g_input_stream_read_all(G_INPUT_STREAM(in), head->data(), head->size(), &got, cancellable, nullptr);
        g_object_unref(in);
    }
    g_object_unref(file);
    head->resize(got);
    g_task_return_pointer(task, head, [](gpointer text) { delete static_cast<std::string*>(text); });
}

} // namespace

// A local file is read right the first time: its start is looked at off the UI thread before
// the engine is let read it.
bool WebKitView::look_into_file(WebKitResponsePolicyDecision* decision)
{
    if (!m_undeclared || !m_undeclared->address.starts_with("file:")
        || m_undeclared->stage != Undeclared::Stage::Loading)
        return false;
    if (!m_bytes_wanted)
        m_bytes_wanted = g_cancellable_new();
    auto* asked = new FileLookedInto { this, WEBKIT_POLICY_DECISION(g_object_ref(decision)) };
    GTask* task = g_task_new(nullptr, m_bytes_wanted, on_file_looked_into, asked);
    g_task_set_task_data(task, g_strdup(m_undeclared->address.c_str()), g_free);
    g_task_run_in_thread(task, read_file_start);
    g_object_unref(task);
    return true;
}

void WebKitView::on_file_looked_into(GObject*, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<FileLookedInto> asked(static_cast<FileLookedInto*>(data));
    GError* error = nullptr;
    std::unique_ptr<std::string> head(
        static_cast<std::string*>(g_task_propagate_pointer(G_TASK(result), &error)));
    // Cancelled when the view or its load is gone; the engine has dropped the answer then.
    if (!error) {
        WebKitView* self = asked->view;
        if (!plain_ascii(*head))
            self->m_undeclared->read_as = undeclared_charset(*head);
        webkit_settings_set_default_charset(shared_web_settings(), self->m_undeclared->read_as);
        webkit_policy_decision_use(asked->decision);
    }
    g_clear_error(&error);
    g_object_unref(asked->decision);
}

// The reload that reads the page again is part of its load, not a navigation of its own.
bool WebKitView::takes_reread(WebKitNavigationAction* action)
{
    if (!m_undeclared || m_undeclared->stage != Undeclared::Stage::Asked
        || webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_RELOAD)
        return false;
    m_undeclared->stage = Undeclared::Stage::Allowed;
    return true;
}

namespace {

struct BytesAsked {
    WebKitView* view;
    bool whole;
};

} // namespace

// The engine's copy of the page, as far as it has come: nothing is read from the disk or the
// network again.
void WebKitView::look_at_bytes(bool whole)
{
    WebKitWebResource* page = webkit_web_view_get_main_resource(m_web);
    if (!page) {
        if (whole)
            keep_charset(true);
        return;
    }
    if (!m_bytes_wanted)
        m_bytes_wanted = g_cancellable_new();
    webkit_web_resource_get_data(page, m_bytes_wanted, on_page_bytes, new BytesAsked { this, whole });
}

void WebKitView::on_page_bytes(GObject* source, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<BytesAsked> asked(static_cast<BytesAsked*>(data));
    gsize size = 0;
    GError* error = nullptr;
    guchar* bytes = webkit_web_resource_get_data_finish(WEBKIT_WEB_RESOURCE(source), result, &size, &error);
    // Cancelled when the view or its load is gone.
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    if (!cancelled)
        asked->view->judge_bytes(
            std::string_view(reinterpret_cast<const char*>(bytes), bytes ? size : 0), asked->whole);
    g_free(bytes);
}

// Settled early by a declaration, or by a byte no UTF-8 has in a page read as legacy; otherwise
// only the whole page tells.
void WebKitView::judge_bytes(std::string_view bytes, bool whole)
{
    if (!m_undeclared
        || m_undeclared->stage != (whole ? Undeclared::Stage::Checking : Undeclared::Stage::Loading))
        return;
    if (bytes_name_charset(bytes, m_undeclared->markup)) {
        keep_charset(whole);
        return;
    }
    const bool ascii = plain_ascii(bytes);
    const char* wanted = ascii ? m_undeclared->read_as : undeclared_charset(bytes);
    const bool as_read = g_strcmp0(wanted, m_undeclared->read_as) == 0;
    if (!whole) {
        if (!ascii && as_read && wanted == legacy_charset)
            keep_charset(false);
        return;
    }
    if (as_read) {
        keep_charset(true);
        return;
    }
    if (wanted == legacy_charset)
        m_utf8_pages.erase(m_undeclared->address);
    else
        m_utf8_pages.insert(m_undeclared->address);
    m_undeclared->read_as = wanted;
    m_undeclared->stage = Undeclared::Stage::Asked;
    webkit_web_view_reload(m_web);
}

// The page is right as read: its title is news now, and its load may end.
void WebKitView::keep_charset(bool whole)
{
    forget_undeclared();
    on_title(nullptr, nullptr, this);
    if (whole)
        end_load();
}

void WebKitView::forget_undeclared()
{
    m_undeclared.reset();
    if (m_bytes_wanted) {
        g_cancellable_cancel(m_bytes_wanted);
        g_clear_object(&m_bytes_wanted);
    }
}

// WebKit refuses an address on a port of another service (mail, file transfer, ...) by
// loading an empty page in its place, without a failure.
bool WebKitView::blocked_port_commit()
{
    std::string uri = text_or_empty(webkit_web_view_get_uri(m_web));
    if (m_error_page != ErrorPage::None || uri != "about:blank")
        return false;
    bool web = m_requested.rfind("http://", 0) == 0 || m_requested.rfind("https://", 0) == 0;
    if (!web)
        return false;
    FailedLoad load;
    load.failure = port_of(m_requested).empty() ? LoadFailure::Other : LoadFailure::RestrictedPort;
    load.address = m_requested;
    show_error_page(load);
    return true;
}

gboolean WebKitView::on_error_page_late(gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    self->m_error_page_timer = 0;
    self->m_error_page = ErrorPage::None;
    self->end_load();
    return G_SOURCE_REMOVE;
}

void WebKitView::end_load()
{
    if (m_title_raised || !m_may_have_title)
        finish_load();
    else if (!m_title_timer) {
        m_title_timer = g_timeout_add(title_grace_ms, on_title_grace, this);
        // Before a commit the document is still the page before, whose title is no news.
        if (m_committed)
            ask_title();
    }
}

// The title WebKit has yet to report is in the document already: the page is asked for it, so
// that a busy machine never shows a titled page by its address.
void WebKitView::ask_title()
{
    forget_title_question();
    m_title_question = g_cancellable_new();
    m_title_answer_due = g_get_monotonic_time() + title_answer_wait_us;
    webkit_web_view_evaluate_javascript(
        m_web, "document.title", -1, title_world, nullptr, m_title_question, on_title_answer, this);
}

void WebKitView::forget_title_question()
{
    if (m_title_question) {
        g_cancellable_cancel(m_title_question);
        g_clear_object(&m_title_question);
    }
}

void WebKitView::on_title_answer(GObject* source, GAsyncResult* result, gpointer data)
{
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    // Cancelled when the view is gone or its load has ended meanwhile.
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    std::string title;
    if (value && jsc_value_is_string(value)) {
        gchar* text = jsc_value_to_string(value);
        title = text ? text : "";
        g_free(text);
    }
    g_clear_object(&value);
    if (cancelled)
        return;
    auto* self = static_cast<WebKitView*>(data);
    g_clear_object(&self->m_title_question);
    // Without a title, the load ends when the grace for a late one is over.
    if (!title.empty())
        self->take_title(title);
}

gboolean WebKitView::on_title_grace(gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    if (self->m_title_question && g_get_monotonic_time() < self->m_title_answer_due)
        return G_SOURCE_CONTINUE;
    self->m_title_timer = 0;
    self->finish_load();
    return G_SOURCE_REMOVE;
}

// Every document has a title by the time it is ready: its own, or its address, so that nothing
// goes on showing the title of the page before.
void WebKitView::finish_load()
{
    if (m_title_timer) {
        g_source_remove(m_title_timer);
        m_title_timer = 0;
    }
    forget_title_question();
    // A load stopped or turned into a download before it committed leaves the page before on
    // screen, and its title with it.
    m_ready_by_address = !m_title_raised && m_may_have_title && m_committed;
    if (!m_title_raised && m_committed) {
        m_title_raised = true;
        m_title = location();
        m_view.raise_title_changed(m_title);
    }
    if (m_percent != whole_load) {
        m_percent = whole_load;
        m_view.raise_download_progress(whole_load, whole_load);
    }
    m_view.raise_download_finished();
    m_view.raise_document_ready(location());
}

void WebKitView::show_error_page(const FailedLoad& load)
{
    m_failed_address = load.address;
    show_in_place(load.address, error_page_html(load));
}

// A page of ours that ends the load under way, as part of that load.
void WebKitView::show_in_place(const std::string& address, const std::string& html)
{
    m_error_page = ErrorPage::Due;
    m_own_page_due = true;
    webkit_web_view_load_alternate_html(m_web, html.c_str(), address.c_str(), nullptr);
}

gboolean WebKitView::on_load_failed(
    WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    if (self->m_quiet)
        return FALSE;
    // The page stays as it was first read.
    if (self->rereading())
        return TRUE;
    self->forget_undeclared();
    // The load already has its error page; the rest of its failure changes nothing.
    if (self->m_error_page != ErrorPage::None)
        return TRUE;
    if (self->fall_back_to_http(text_or_empty(failing_uri), error))
        return TRUE;
    if (self->ask_again_if_dropped(text_or_empty(failing_uri), error))
        return TRUE;
    FailedLoad load;
    load.address = text_or_empty(failing_uri);
    load.proxy = self->m_proxy;
    if (g_error_matches(
            error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)
        && self->m_proxy_refusal) {
        load.failure = LoadFailure::ProxyRefused;
        load.detail = "代理服务器的回答：" + std::to_string(self->m_proxy_refusal);
        self->show_error_page(load);
        return TRUE;
    }
    // So does a connection the engine broke off itself, unless it was dropped again after it was
    // asked for once more: that gets our page.
    if (ended_without_error(error)
        || (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)
            && !self->dropped_by_engine(load.address, error)))
        return FALSE;
    load.failure = through_proxy(classify_load_error(error), load.proxy);
    load.detail = error->message;
    self->show_error_page(load);
    return TRUE;
}

// Under load WebKit now and then drops a main-frame load with a bare cancellation of its own
// (seen with certificates it refuses), and would show a page of its own saying so. Nobody stopped
// it, no newer load is on its way and no form was sent.
bool WebKitView::dropped_by_engine(const std::string& failing_uri, GError* error) const
{
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && !m_stopping && !failing_uri.empty()
        && failing_uri == m_requested && !m_requested_form && m_own_request.empty();
}

// Such a load is asked for once more, as the same load.
bool WebKitView::ask_again_if_dropped(const std::string& failing_uri, GError* error)
{
    if (!dropped_by_engine(failing_uri, error) || m_asked_again == failing_uri)
        return false;
    m_asked_again = failing_uri;
    m_pass_asked_again = true;
    go_on_over(failing_uri);
    return true;
}

// The server has answered, asking who the user is; the engine's dialog waits for the user as
// long as it takes.
gboolean WebKitView::on_authenticate(WebKitWebView*, WebKitAuthenticationRequest*, gpointer data)
{
    static_cast<WebKitView*>(data)->m_answer_watch.stop();
    return FALSE;
}

void WebKitView::watch_for_answer()
{
    m_answer_watch.start(m_answer_seconds, [this] { answer_late(); });
}

// Neither the server nor the proxy began to answer: the load ends in its error page.
void WebKitView::answer_late()
{
    if (m_error_page != ErrorPage::None || !m_loading)
        return;
    FailedLoad load;
    load.failure = LoadFailure::TimedOut;
    load.address = text_or_empty(webkit_web_view_get_uri(m_web));
    load.proxy = m_proxy;
    load.detail = "等待了 " + std::to_string(m_answer_seconds) + " 秒";
    show_error_page(load);
}

gboolean WebKitView::on_tls_failed(WebKitWebView*, gchar* failing_uri, GTlsCertificate* certificate,
    GTlsCertificateFlags errors, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    g_set_object(&self->m_refused_certificate, certificate);
    self->m_refused_errors = errors;
    gchar* token = g_uuid_string_random();
    self->m_continue_link = std::string(continue_scheme) + token;
    g_free(token);
    FailedLoad load;
    load.failure = LoadFailure::Tls;
    load.address = text_or_empty(failing_uri);
    load.tls_errors = errors;
    load.continue_link = self->m_continue_link;
    // The link lasts while this error page is up: the next load forgets it (on_load_changed()).
    self->show_error_page(load);
    return TRUE;
}

// Only the link on the certificate's own error page lets the certificate through, and only for
// its host.
void WebKitView::continue_despite_certificate(const std::string& link)
{
    if (m_continue_link.empty() || link != m_continue_link || !m_refused_certificate)
        return;
    m_continue_link.clear();
    std::string address = m_failed_address;
    webkit_web_context_allow_tls_certificate_for_host(
        webkit_web_view_get_context(m_web), m_refused_certificate, host_of(address).c_str());
    g_clear_object(&m_refused_certificate);
    navigate(address);
}

// A host that asks for it is tried over https before anything goes out in clear; the port, path
// and query stay as written.
bool WebKitView::wants_https(const std::string& uri) const
{
    if (!uri.starts_with("http://") || !m_view.https_first)
        return false;
    const std::string host = host_of(uri);
    return !host.empty() && !m_https_failed_hosts.contains(host) && m_view.https_first(host);
}

std::string WebKitView::https_first_address(const std::string& uri)
{
    if (!wants_https(uri))
        return uri;
    std::string https = "https://" + uri.substr(std::string_view("http://").size());
    m_upgrade = Upgrade { https, uri };
    return https;
}

// A page's own link, script or form to a host that asks for https, over http: refused before
// anything is asked of the host, then taken over https by the main frame if it was the main
// frame's. WebKit does not tell; a frame that turns out to load the address is sent there again
// and let through as before.
bool WebKitView::upgrade_at_decision(WebKitNavigationAction* action, const std::string& address)
{
    if (m_frame_passes.erase(address) || !wants_https(address) || m_held_frames.from_subframe(action))
        return false;
    const WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
    if (type == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD || type == WEBKIT_NAVIGATION_TYPE_RELOAD)
        return false;
    m_frame_passes.insert(address);
    m_held_frames.send_on(m_web, address, [this, address] {
        m_frame_passes.erase(address);
        navigate(address);
    });
    return true;
}

// The main frame's redirect to such a host goes over https within the same load. One from the
// https address of that host to its http one is the site's own answer: it is followed.
bool WebKitView::upgrade_redirect(const std::string& address)
{
    if (!wants_https(address))
        return false;
    if (m_upgrade && host_of(m_upgrade->http) == host_of(address)) {
        m_https_failed_hosts.insert(host_of(address));
        return false;
    }
    go_on_over(https_first_address(address));
    return true;
}

// The load goes on at `uri` as the same load: the one refused ends without a page of its own.
void WebKitView::go_on_over(const std::string& uri)
{
    m_error_page = ErrorPage::Due;
    m_load_goes_on = true;
    m_own_request = uri;
    webkit_web_view_load_uri(m_web, uri.c_str());
}

// What still reached a host that asks for https over http (a form sent by POST, a redirect
// the engine put to nobody): only the answer shows whether it is the main frame's. That answer
// is not shown: the address goes over https instead, within the same load.
bool WebKitView::upgrade_at_response(WebKitResponsePolicyDecision* decision)
{
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision))
        return false;
    const std::string uri
        = text_or_empty(webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision)));
    if (!uri.starts_with("http://"))
        return false;
    const std::string https = https_first_address(uri);
    if (https == uri)
        return false;
    go_on_over(https);
    return true;
}

// The engine writes the address its own way ("https://host" loads as "https://host/").
bool WebKitView::upgrade_of(const std::string& uri) const
{
    return m_upgrade && uri.starts_with("https://") && host_of(uri) == host_of(m_upgrade->https)
        && port_of(uri) == port_of(m_upgrade->https);
}

// https could not be reached (no answer, no TLS, a proxy that will not tunnel): the address as
// it was asked for, within the same load. A certificate problem is no such failure: it keeps
// its own page, since someone may be in the way.
bool WebKitView::fall_back_to_http(const std::string& failing_uri, GError* error)
{
    if (!m_upgrade || !upgrade_of(failing_uri))
        return false;
    const Upgrade upgrade = std::move(*m_upgrade);
    m_upgrade.reset();
    // The engine reports a TLS handshake that a plain server broke off as cancelled too; only
    // the user's stop, a newer load (which says it was cancelled) or a page that became a
    // download end it here.
    const bool ended = ended_without_error(error)
        && !(m_proxy_refusal
            && g_error_matches(
                error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE));
    if (ended || std::exchange(m_stopping, false))
        return false;
    m_https_failed_hosts.insert(host_of(upgrade.http));
    m_proxy_refusal = 0;
    go_on_over(upgrade.http);
    return true;
}

void WebKitView::on_progress(GObject*, GParamSpec*, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    // WebKit reports progress before the navigation is allowed and after it has ended; only
    // the load itself counts, and its end reports 100 once.
    int percent = static_cast<int>(
        std::lround(webkit_web_view_get_estimated_load_progress(self->m_web) * whole_load));
    if (self->m_quiet || !self->m_loading || self->rereading() || percent >= whole_load
        || percent == self->m_percent)
        return;
    self->m_percent = percent;
    self->m_view.raise_download_progress(percent, whole_load);
}

void WebKitView::on_title(GObject*, GParamSpec*, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    self->take_title(text_or_empty(webkit_web_view_get_title(self->m_web)));
}

void WebKitView::take_title(const std::string& title)
{
    // A new page clears the title first; only a page's own title is news.
    if (m_quiet || m_image_document || m_undeclared)
        return;
    if (title.empty()) {
        m_title.clear();
        return;
    }
    if (title != m_title || !m_title_raised) {
        m_title = title;
        m_title_raised = true;
        m_view.raise_title_changed(title);
        // Later than the wait for it: the document is ready once more, now with its title.
        if (m_ready_by_address && !m_loading) {
            m_ready_by_address = false;
            m_view.raise_document_ready(location());
        }
    }
    // The load had ended and only waited for this.
    if (m_title_timer)
        finish_load();
}

void WebKitView::on_mouse_target(WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    std::string text = webkit_hit_test_result_context_is_link(hit)
        ? text_or_empty(webkit_hit_test_result_get_link_uri(hit))
        : std::string();
    if (text == self->m_view.status_text())
        return;
    self->m_view.raise_status_text_changed(text);
}

void WebKitView::on_history_changed(
    WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    self->m_view.raise_command_state_changed(forward_command, webkit_web_view_can_go_forward(self->m_web));
    self->m_view.raise_command_state_changed(back_command, webkit_web_view_can_go_back(self->m_web));
}

GtkWidget* WebKitView::on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    std::string target
        = text_or_empty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    // Every page stays in this one view. A handler that answers no has placed the page itself.
    if (self->m_view.raise_new_window(target)) {
        if (target == "about:blank")
            return self->blank_window();
        std::string address = target.empty() ? self->m_view.status_text() : target;
        if (!address.empty())
            self->navigate(address);
    }
    return nullptr;
}

// A blank window is opened to be written into, or sent somewhere afterwards. It gets a view of
// its own that is never shown, so that the script opening it still has its window and the page
// it came from stays where it is; where it is sent loads in this view.
GtkWidget* WebKitView::blank_window()
{
    drop_blank_window();
    m_blank_window = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_related_view(m_web)));
    g_signal_connect(m_blank_window, "decide-policy", G_CALLBACK(on_blank_window_policy), this);
    g_signal_connect_swapped(m_blank_window, "close", G_CALLBACK(on_blank_window_closed), this);
    return GTK_WIDGET(m_blank_window);
}

void WebKitView::drop_blank_window()
{
    if (!m_blank_window)
        return;
    g_signal_handlers_disconnect_by_data(m_blank_window, this);
    g_clear_object(&m_blank_window);
}

void WebKitView::on_blank_window_closed(gpointer data)
{
    static_cast<WebKitView*>(data)->drop_blank_window();
}

gboolean WebKitView::on_blank_window_policy(
    WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    std::string address
        = text_or_empty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    if (address.empty() || address == "about:blank")
        return FALSE;
    webkit_policy_decision_ignore(decision);
    self->navigate(address);
    return TRUE;
}

void WebKitView::on_terminated(WebKitWebView* web, WebKitWebProcessTerminationReason reason, gpointer data)
{
    auto* self = static_cast<WebKitView*>(data);
    self->m_busy.hide();
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API && self->m_ending_process) {
        // Ended on the way to another page, which is loading already.
        self->m_ending_process = false;
        return;
    }
    if (self->m_crash_page_due) {
        // Not even the page saying so could be shown: no web process starts here.
        self->tell_start_failure(
            "无法启动显示网页的进程，网页无法显示。请检查浏览器的安装是否完整，然后重新启动浏览器。");
        return;
    }
    self->m_crash_page_due = true;
    std::string address = self->location();
    ProcessEnd end
        = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? ProcessEnd::OutOfMemory : ProcessEnd::Crashed;
    std::string html = crashed_page_html(address, end);
    self->m_own_page_due = true;
    webkit_web_view_load_alternate_html(
        web, html.c_str(), address.empty() ? "about:blank" : address.c_str(), nullptr);
}

std::unique_ptr<WebKitEngine> WebKitEngine::create(HtmlView& view, const WebOptions& options)
{
    return std::make_unique<WebKitView>(view, options);
}

} // namespace zeph::gtk
