#pragma once

// The GTK backend: one widget per control in absolute layout, kept in step with the model both
// ways. Every widget's accessible id is its control name, every window's its window name.

#include "toolkit/desktop.h"

#include <memory>
#include <string>

namespace zeph::gtk {

struct WebOptions {
    std::string proxy; // http://host:port, empty for the system's settings
    std::string data_dir; // the engine's own data (cookies, local storage); empty for ephemeral
    unsigned web_memory_limit_mb = 0; // a page's process is stopped beyond it; 0: by the machine's memory
    unsigned answer_seconds = 0; // for the first byte of a page (answer_watch.h); 0: the default
    std::string cache_dir {}; // its disk cache; empty: below data_dir
};

// Sets what the toolkit reads from the environment as it starts. Call before any other thread
// starts (initialise_toolkit calls it when nobody has).
void prepare_toolkit_environment();

// The graphics device the engine's page processes are given: the lowest-numbered render node in
// `folder` (/dev/dri), else a path that names no device.
std::string render_device(const std::string& folder = "/dev/dri");

// Initialises GTK and the font mapping; call once before anything else. `desktop_name` (the
// desktop entry's name) becomes the windows' class and Wayland app id, so that the desktop
// matches them to the entry.
void initialise_toolkit(int& argc, char**& argv, const char* desktop_name = nullptr);

class GtkBackend final : public Backend {
public:
    explicit GtkBackend(WebOptions);
    ~GtkBackend() override;

    void build(Window&) override;
    void show(Window&) override;
    void hide(Window&) override;
    void release(Window&) override;
    void run_modal(Window&) override;
    void message_box(const MessageBoxRecord&) override;
    std::string choose_file(const FileChoice&) override;
    MessageAnswer ask(const MessageBoxRecord&) override;
    // Before the first window is built, keeps_data off leaves the engine's data folder unused.
    void apply_engine_options(const EngineOptions&) override;
    bool hardware_acceleration_available() const override;
    void post(std::function<void()>) override;
    void run() override;
    void quit() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zeph::gtk
