#pragma once

// Downloads whose window closed before they ended. They go on, in a small window of their own
// that says so and can cancel them; the program ends only once they have (wait_until_done()).

#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

namespace zeph::gtk {

class BackgroundDownloads {
public:
    BackgroundDownloads();
    ~BackgroundDownloads();

    // Takes a reference to `download`, still running, named `name` for the user.
    void adopt(WebKitDownload* download, const std::string& name);
    bool running() const { return !m_rows.empty(); }
    // Runs the loop until every adopted download has finished, failed or been cancelled.
    void wait_until_done();
    // The window's lines, for tests ("文件名  42%").
    std::vector<std::string> row_texts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    struct Row;
    std::vector<std::unique_ptr<Row>> m_rows;
    friend struct Impl;
};

BackgroundDownloads& background_downloads();
// At the program's end: waits for the adopted downloads, if any were.
void wait_for_background_downloads();

// The program makes its own files private; a finished download is the user's, an ordinary file.
void give_download_usual_mode(WebKitDownload*);

} // namespace zeph::gtk
