/*
 * Shows the downloads of one web view as rows in a box aligned to the bottom. The context's
 * download-started signal leads to track, which builds a Row and connects the download's signals
 * to it: the destination is asked for, progress is shown, and the end comes as success or failure.
 * The bar owns the rows, and a Row holds its own reference on its download. Rows leave through
 * remove_row at an idle moment; when the bar is destroyed, files still on their way go to
 * background_downloads before the rows are cleared.
 */
#include "toolkit/gtk/download_bar.h"

#include "toolkit/gtk/background_downloads.h"
#include "toolkit/gtk/web_dialogs.h"

#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>

namespace zeph::gtk {

namespace {

constexpr int finished_row_seconds = 5;

std::string file_name_of(WebKitDownload* download)
{
    if (const char* destination = webkit_download_get_destination(download)) {
        // Gives null when the destination is not a file URI; the base name is then cut from the
        // destination string as it stands.
        gchar* path = g_filename_from_uri(destination, nullptr, nullptr);
        gchar* base = g_path_get_basename(path ? path : destination);
        std::string name = base;
        g_free(base);
        g_free(path);
        return name;
    }
    return "下载";
}

// The last part of the address's path, for a download whose file is not chosen yet.
std::string name_in_address(const char* address)
{
    std::string path = address ? address : "";
    // The query goes first, so that a slash inside it is not taken for the last one:
    // "files/a.zip?from=x/y" becomes "files/a.zip", then "a.zip". A path ending in a slash leaves
    // nothing, and the fallback name is used.
    path = path.substr(0, path.find_first_of("?#"));
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "下载" : name;
}

} // namespace

// The signal handlers and the expiry timer hold a raw pointer to the Row, so it must stay at one
// address and cut those ties before it goes.
struct DownloadBar::Row {
    DownloadBar* bar = nullptr;
    WebKitDownload* download = nullptr;
    Gtk::Box box { Gtk::ORIENTATION_HORIZONTAL, 6 };
    Gtk::Label label;
    Gtk::ProgressBar progress;
    Gtk::Button close { "×" };
    std::string name;
    bool failed = false;
    // Set after a failure too, because WebKit emits "finished" after "failed"; success is finished
    // without failed.
    bool finished = false;
    bool destination_chosen = false;
    sigc::connection expiry;

    ~Row()
    {
        expiry.disconnect();
        // The download may outlive the row, and its signals would then reach a destroyed Row.
        g_signal_handlers_disconnect_by_data(download, this);
        g_object_unref(download);
    }

    void show_progress()
    {
        double fraction = webkit_download_get_estimated_progress(download);
        progress.set_fraction(fraction);
        // The cast truncates: 0.428 shows as 42%, and 100% appears only once the fraction reaches
        // 1.
        label.set_text(name + "  " + std::to_string(static_cast<int>(fraction * 100)) + "%");
    }

    static gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data)
    {
        auto* row = static_cast<Row*>(data);
        std::string path = web_dialogs().choose_save_path(
            GTK_WIDGET(row->bar->m_view), "保存文件", fitting_file_name(suggested ? suggested : "download"));
        if (path.empty()) {
            // Cancelling makes WebKit emit "failed" with the cancelled-by-user code, and on_failed
            // then removes the row. TRUE tells WebKit the signal was handled.
            webkit_download_cancel(download);
            return TRUE;
        }
        // The chooser has asked about replacing a file that is there.
        webkit_download_set_allow_overwrite(download, TRUE);
        gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        webkit_download_set_destination(download, uri ? uri : path.c_str());
        g_free(uri);
        row->destination_chosen = true;
        // The user may have chosen another name than the one taken from the address, so the row's
        // name is read again from the destination.
        row->name = file_name_of(download);
        row->show_progress();
        row->bar->show();
        return TRUE;
    }

    static void on_progress(GObject*, GParamSpec*, gpointer data)
    {
        static_cast<Row*>(data)->show_progress();
    }

    static void on_failed(WebKitDownload* download, GError* error, gpointer data)
    {
        auto* row = static_cast<Row*>(data);
        // Set before anything else, so that on_finished leaves the failure text alone. A failed
        // row gets no expiry and stays until its close button is pressed.
        row->failed = true;
        if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
            row->bar->remove_row(row);
            return;
        }
        (void)download;
        row->label.set_text("下载失败：" + row->name);
        row->progress.hide();
        web_dialogs().report_failure(
            GTK_WIDGET(row->bar->m_view), "下载失败：" + row->name + "\n" + (error ? error->message : ""));
    }

    static void on_finished(WebKitDownload* download, gpointer data)
    {
        auto* row = static_cast<Row*>(data);
        row->finished = true;
        if (row->failed)
            return;
        give_download_usual_mode(download);
        row->progress.set_fraction(1);
        row->label.set_text("下载完成：" + row->name);
        // The connection is kept so that ~Row can stop the timer if the row is closed within the
        // five seconds. Returning false makes it fire once.
        row->expiry = Glib::signal_timeout().connect_seconds(
            [row] {
                row->bar->remove_row(row);
                return false;
            },
            finished_row_seconds);
    }
};

DownloadBar::DownloadBar(WebKitWebView* view, WebKitWebContext* context)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2)
    , m_view(view)
    , m_context(context)
{
    set_halign(Gtk::ALIGN_FILL);
    set_valign(Gtk::ALIGN_END);
    get_style_context()->add_class("zeph-download-bar");
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), this);
    // A show_all on a parent must not reveal an empty bar; on_decide_destination shows it once a
    // file has a place to go.
    set_no_show_all(true);
}

DownloadBar::~DownloadBar()
{
    g_signal_handlers_disconnect_by_data(m_context, this);
    // A file on its way when the window closes is finished, not dropped half written.
    for (const auto& row : m_rows) {
        if (row->destination_chosen && !row->finished && !row->failed)
            background_downloads().adopt(row->download, row->name);
    }
    m_rows.clear();
}

void DownloadBar::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data)
{
    auto* bar = static_cast<DownloadBar*>(data);
    // The context is shared by every view; each bar shows its own view's downloads.
    if (webkit_download_get_web_view(download) == bar->m_view)
        bar->track(download);
}

void DownloadBar::track(WebKitDownload* download)
{
    auto row = std::make_unique<Row>();
    row->bar = this;
    row->download = WEBKIT_DOWNLOAD(g_object_ref(download));
    row->name = name_in_address(webkit_uri_request_get_uri(webkit_download_get_request(download)));
    row->label.set_xalign(0);
    row->label.set_hexpand(true);
    row->progress.set_valign(Gtk::ALIGN_CENTER);
    row->progress.set_size_request(160, -1);
    row->close.set_relief(Gtk::RELIEF_NONE);
    row->box.pack_start(row->label, Gtk::PACK_EXPAND_WIDGET);
    row->box.pack_start(row->progress, Gtk::PACK_SHRINK);
    row->box.pack_start(row->close, Gtk::PACK_SHRINK);
    row->box.set_margin_start(8);
    row->box.set_margin_end(8);
    // Stays valid after the unique_ptr moves into m_rows, since only the pointer's owner changes.
    Row* raw = row.get();
    row->close.signal_clicked().connect([this, raw] {
        webkit_download_cancel(raw->download);
        remove_row(raw);
    });
    g_signal_connect(download, "decide-destination", G_CALLBACK(Row::on_decide_destination), raw);
    g_signal_connect(download, "notify::estimated-progress", G_CALLBACK(Row::on_progress), raw);
    g_signal_connect(download, "failed", G_CALLBACK(Row::on_failed), raw);
    g_signal_connect(download, "finished", G_CALLBACK(Row::on_finished), raw);
    pack_start(row->box, Gtk::PACK_SHRINK);
    row->box.show_all();
    m_rows.push_back(std::move(row));
}

void DownloadBar::remove_row(Row* row)
{
    // Rows go at idle: this is called from the row's own signals.
    Glib::signal_idle().connect_once(sigc::track_obj(
        [this, row] {
            for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
                if (it->get() == row) {
                    remove(row->box);
                    m_rows.erase(it);
                    break;
                }
            }
            if (m_rows.empty())
                hide();
        },
        *this));
}

std::vector<std::string> DownloadBar::row_texts() const
{
    // A row that has shown no progress yet gives an empty text, as track sets no label.
    std::vector<std::string> texts;
    for (const auto& row : m_rows)
        texts.push_back(row->label.get_text());
    return texts;
}

} // namespace zeph::gtk
