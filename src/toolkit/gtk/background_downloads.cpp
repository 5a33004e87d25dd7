/*
 * Carries downloads on in a small window of their own and lets the program wait for them before it
 * ends. adopt() wraps a download in a Row, whose address is the data of the signals connected to
 * it. Progress rewrites the row's label, and finishing hands the row to Impl::remove(), which
 * drops it at idle. When the last row goes, the window hides and the loop that wait_until_done()
 * runs is ended. All of this depends on the main loop running.
 */
#include "toolkit/gtk/background_downloads.h"

#include "platform/file_system.h"

#include "toolkit/gtk/web_dialogs.h"
#include "toolkit/gtk/widget_style.h"

#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <algorithm>

namespace zeph::gtk {

// Signals hold the plain address of a Row, so it must not move: m_rows keeps it behind a pointer.
struct BackgroundDownloads::Row {
    BackgroundDownloads* owner = nullptr;
    WebKitDownload* download = nullptr;
    std::string name;
    Gtk::Label label;

    ~Row()
    {
        // Disconnecting comes first, since someone else may still hold the download, and its next
        // signal would reach a freed row. It also needs the download that unref may free.
        g_signal_handlers_disconnect_by_data(download, this);
        g_object_unref(download);
    }

    void show_progress()
    {
        // The estimate runs from 0 to 1 and is cut, not rounded: 0.427 shows as 42%, and 100%
        // appears only at the full value.
        int percent = static_cast<int>(webkit_download_get_estimated_progress(download) * 100);
        label.set_text(name + "  " + std::to_string(percent) + "%");
    }

    static void on_progress(GObject*, GParamSpec*, gpointer data)
    {
        static_cast<Row*>(data)->show_progress();
    }
    static void on_finished(WebKitDownload*, gpointer data);
    static void on_failed(WebKitDownload*, GError* error, gpointer data)
    {
        auto* row = static_cast<Row*>(data);
        // A cancel by the user is no failure to report. The row stays for now; the finished signal
        // that follows takes it away.
        if (!g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
            web_dialogs().report_failure(
                nullptr, "下载失败：" + row->name + "\n" + (error ? error->message : ""));
    }
};

struct BackgroundDownloads::Impl {
    BackgroundDownloads& owner;
    Gtk::Window window;
    Gtk::Box column { Gtk::ORIENTATION_VERTICAL, 8 };
    Gtk::Label notice { "浏览器窗口已关闭，下面的文件仍在下载。下载完成后浏览器才会退出。" };
    Gtk::Box rows { Gtk::ORIENTATION_VERTICAL, 4 };
    Gtk::Button cancel { "取消这些下载" };
    // Set only while wait_until_done() runs its loop; remove() reads it to know whether there is a
    // loop to end.
    GMainLoop* waiting = nullptr;

    explicit Impl(BackgroundDownloads& o)
        : owner(o)
    {
        window.set_title("正在完成下载");
        window.set_default_size(420, -1);
        set_accessible_id(window, "后台下载窗口");
        column.set_border_width(14);
        notice.set_line_wrap(true);
        notice.set_xalign(0);
        column.pack_start(notice, Gtk::PACK_SHRINK);
        column.pack_start(rows, Gtk::PACK_SHRINK);
        cancel.set_halign(Gtk::ALIGN_END);
        column.pack_start(cancel, Gtk::PACK_SHRINK);
        window.add(column);
        column.show_all();
        // Cancelling is the user's word; closing the window only hides it while the files come.
        cancel.signal_clicked().connect([this] {
            // Rows are erased only at idle, so the list keeps its shape during this walk even if a
            // cancel sends its signals at once.
            for (const auto& row : owner.m_rows)
                webkit_download_cancel(row->download);
        });
        window.signal_delete_event().connect([this](GdkEventAny*) {
            // Returning true stops the default handling of the close request, which would
            // otherwise take the window away.
            window.iconify();
            return true;
        });
    }

    // At idle: this comes from the row's own signals.
    void remove(Row* row)
    {
        // Erasing at once would free the row while one of its own signals is still being
        // delivered. By the time this runs the row may be gone, so its address is only compared
        // until it is found in the list.
        Glib::signal_idle().connect_once([this, row] {
            auto& list = owner.m_rows;
            auto found
                = std::find_if(list.begin(), list.end(), [row](const auto& r) { return r.get() == row; });
            if (found == list.end())
                return;
            // The label is a member of the row, so it leaves the box before erase() destroys it.
            rows.remove(row->label);
            list.erase(found);
            if (!list.empty())
                return;
            window.hide();
            if (waiting)
                g_main_loop_quit(waiting);
        });
    }
};

// Does nothing while no destination is set or when the destination is not a local file. The path
// is a fresh copy from GLib and is freed here.
void give_download_usual_mode(WebKitDownload* download)
{
    if (const char* destination = webkit_download_get_destination(download)) {
        if (gchar* path = g_filename_from_uri(destination, nullptr, nullptr)) {
            give_usual_mode(path);
            g_free(path);
        }
    }
}

// Runs for failed and cancelled downloads as well, since finished comes after failed; this is the
// one place where a row's removal starts.
void BackgroundDownloads::Row::on_finished(WebKitDownload* download, gpointer data)
{
    give_download_usual_mode(download);
    auto* row = static_cast<Row*>(data);
    row->owner->m_impl->remove(row);
}

BackgroundDownloads::BackgroundDownloads()
    : m_impl(std::make_unique<Impl>(*this))
{
}

// Defined here because destroying the members needs Row and Impl as complete types.
BackgroundDownloads::~BackgroundDownloads() = default;

void BackgroundDownloads::adopt(WebKitDownload* download, const std::string& name)
{
    auto row = std::make_unique<Row>();
    row->owner = this;
    // The row takes a reference of its own and gives it back in its destructor, so the download
    // outlives whoever handed it over.
    row->download = WEBKIT_DOWNLOAD(g_object_ref(download));
    row->name = name;
    row->label.set_xalign(0);
    // Gives the label its text now; the first progress signal may be some time away.
    row->show_progress();
    // Cancelled ones end with failed (cancelled) and then finished.
    g_signal_connect(download, "notify::estimated-progress", G_CALLBACK(Row::on_progress), row.get());
    g_signal_connect(download, "failed", G_CALLBACK(Row::on_failed), row.get());
    g_signal_connect(download, "finished", G_CALLBACK(Row::on_finished), row.get());
    m_impl->rows.pack_start(row->label, Gtk::PACK_SHRINK);
    row->label.show();
    // The move passes on the pointer, not the Row, so the address given to the signals above stays
    // valid.
    m_rows.push_back(std::move(row));
    m_impl->window.show();
}

void BackgroundDownloads::wait_until_done()
{
    // With no rows, nothing would ever end the loop below.
    if (m_rows.empty())
        return;
    m_impl->waiting = g_main_loop_new(nullptr, FALSE);
    // A nested loop that keeps the window and the download signals going. A download adopted
    // during the wait prolongs it, because only an empty list ends it.
    g_main_loop_run(m_impl->waiting);
    g_main_loop_unref(m_impl->waiting);
    m_impl->waiting = nullptr;
}

std::vector<std::string> BackgroundDownloads::row_texts() const
{
    std::vector<std::string> texts;
    for (const auto& row : m_rows)
        texts.push_back(row->label.get_text());
    return texts;
}

namespace {

// Made on first use, after the toolkit has started; left to the end of the process.
BackgroundDownloads* instance = nullptr;

} // namespace

BackgroundDownloads& background_downloads()
{
    // No lock guards this test, so calls belong on the thread that runs GTK.
    if (!instance)
        instance = new BackgroundDownloads;
    return *instance;
}

void wait_for_background_downloads()
{
    // Tests the pointer instead of calling background_downloads(), so a run that never adopted a
    // download doesn't create the window just to leave.
    if (instance)
        instance->wait_until_done();
}

} // namespace zeph::gtk
