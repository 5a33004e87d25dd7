#pragma once

// Downloads started from one view: the user picks where each file goes; a row at the bottom of
// the view shows its name and progress, and says so when it fails.

#include <gtkmm/box.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <vector>

namespace zeph::gtk {

class DownloadBar final : public Gtk::Box {
public:
    DownloadBar(WebKitWebView* view, WebKitWebContext* context);
    ~DownloadBar() override;

    // The rows' texts, top first ("文件名  42%", "下载失败：文件名"), for tests.
    std::vector<std::string> row_texts() const;

private:
    struct Row;
    static void on_download_started(WebKitWebContext*, WebKitDownload*, gpointer);
    void track(WebKitDownload*);
    void remove_row(Row*);

    WebKitWebView* m_view;
    WebKitWebContext* m_context;
    std::vector<std::unique_ptr<Row>> m_rows;
};

} // namespace zeph::gtk
