#include "toolkit/gtk/gtk_backend.h"

#include "toolkit/gtk/background_downloads.h"
#include "toolkit/gtk/font_preload.h"
#include "toolkit/gtk/message_box.h"
#include "toolkit/gtk/web_context.h"
#include "toolkit/gtk/widget_style.h"
#include "toolkit/gtk/window_peer.h"

#include <gtkmm/cssprovider.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechooserdialog.h>
#include <gtkmm/main.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace zeph::gtk {

namespace {

// The looks the control kinds need beyond the theme: controls get the designed pixel sizes, so
// the theme's minimum sizes and paddings go.
constexpr const char* style_sheet = R"css(
button.zeph { min-height: 0; min-width: 0; padding: 0 4px; }
button.zeph-flat, button.zeph-link, button.zeph-entry {
    padding: 0; border-color: transparent; background: none; box-shadow: none;
}
button.zeph-flat:hover { background-color: rgba(0, 0, 0, 0.06); }
button.zeph-link label { color: #1a5fb4; }
button.zeph-link:hover label { color: #0d3f86; }
button.zeph-entry { padding: 0 12px; border-radius: 0; }
button.zeph-entry:hover { background-color: #e6eef8; }
/* Check-style buttons are often just a small picture (stars); padding would clip it. */
button.zeph-check { padding: 0; }
button.zeph-check:checked { background-image: none; background-color: #d5e4f7; border-color: #8fb3e0; }
/* Only the picture tells a chosen one: no frame, no pressed look. */
button.zeph-flat-check, button.zeph-flat-check:checked, button.zeph-flat-check:hover,
button.zeph-flat-check:active {
    padding: 0; border-color: transparent; background: none; box-shadow: none;
}
entry { min-height: 0; padding-top: 0; padding-bottom: 0; }
entry.zeph-no-progress progress { border-width: 0; }
combobox button { min-height: 0; padding-top: 0; padding-bottom: 0; }
notebook.zeph > header { background-color: #eef1f5; }
/* The tab strip is PageControl::tab_strip_height tall; a minimum keeps it so for any label. */
notebook.zeph > header > tabs > tab { min-height: 18px; padding: 3px 12px; }
checkbutton { min-height: 0; }
/* The keyboard's place shows on every control, the frameless ones too. */
button.zeph-flat:focus, button.zeph-link:focus, button.zeph-entry:focus, button.zeph-check:focus,
button.zeph-flat-check:focus {
    outline-color: #1c71d8; outline-style: solid; outline-width: 2px; outline-offset: -2px;
}
entry.flat:focus { box-shadow: inset 0 0 0 2px #1c71d8; }
.zeph-download-bar { background-color: #f6f7f9; border-top: 1px solid #c0c6ce; padding: 4px 0; }
)css";

// The engine warns once that it will not accelerate because the toolkit has no GL; that is the
// choice made above, not a fault, so it stays off the terminal. Everything else passes.
void drop_expected_gl_warning(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    if (message
        && g_str_has_prefix(message, "Disabled hardware acceleration because GTK failed to initialize GL"))
        return;
    g_log_default_handler(domain, level, message, nullptr);
}

void apply_style_sheet()
{
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(style_sheet);
    Gtk::StyleContext::add_provider_for_screen(
        Gdk::Screen::get_default(), provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

bool environment_prepared = false;
bool gl_switched_off = false;

} // namespace

std::string render_device(const std::string& folder)
{
    // The kernel numbers render nodes from 128, one per GPU; the engine itself falls back to the
    // first one when its GL display cannot say which it uses.
    long lowest = -1;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name.rfind("renderD", 0) != 0 || name.size() == 7
                || name.find_first_not_of("0123456789", 7) != std::string::npos)
                continue;
            long number = std::strtol(name.c_str() + 7, nullptr, 10);
            if (lowest < 0 || number < lowest)
                lowest = number;
        }
        closedir(dir);
    }
    return folder + (lowest < 0 ? "/none" : "/renderD" + std::to_string(lowest));
}

void prepare_toolkit_environment()
{
    if (environment_prepared)
        return;
    environment_prepared = true;
    // Pages are painted without acceleration, yet the engine's dma-buf renderer sets up its GL
    // display on the UI thread while the first view is made, before the start page can be asked
    // for; its shared-memory renderer needs none here. The engine reads this for every view it
    // makes (the share window has one too), so it stays for the life of the process; a value the
    // user set is kept.
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    // Told which device the page processes get, the engine has no need to start a GL display of
    // its own in this process to ask it: Mesa and LLVM (20 MiB, and 20 to 80 ms on the UI thread
    // while the first page is asked for) are then never loaded here. Read once, as the first page
    // process starts; a device the user named is kept (the engine takes an empty one for none).
    if (const char* named = std::getenv("WEBKIT_WEB_RENDER_DEVICE_FILE"); !named || !*named)
        setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", render_device().c_str(), 1);
    // The toolkit draws nothing with GL here, yet the engine's first view would have it set up a
    // GLX context (tens of milliseconds before the start page can be asked for). The toolkit
    // reads this once while starting; initialise_toolkit takes it out again, so that programs
    // started later inherit the user's environment.
    if (std::getenv("GDK_GL"))
        return;
    setenv("GDK_GL", "disable", 1);
    gl_switched_off = true;
}

void initialise_toolkit(int& argc, char**& argv, const char* desktop_name)
{
    prepare_toolkit_environment();
    // Read by the toolkit as it starts: the X window's instance name and the Wayland app id.
    if (desktop_name)
        g_set_prgname(desktop_name);
    // The font configuration is read while the toolkit loads its settings and the first view is
    // made; read ahead on a thread, it is ready by then.
    start_font_preload();
    gtk_init(&argc, &argv);
    // Else the class would be the name with its first letter raised.
    if (desktop_name)
        gdk_set_program_class(desktop_name);
    // The variable was added last, so taking it out moves no other entry under a thread reading
    // the environment meanwhile.
    if (gl_switched_off) {
        unsetenv("GDK_GL");
        g_log_set_handler(nullptr, G_LOG_LEVEL_WARNING, drop_expected_gl_warning, nullptr);
    }
    Gtk::Main::init_gtkmm_internals();
    Gtk::Settings::get_default()->property_gtk_font_name()
        = std::string(default_font_family) + " " + std::to_string(default_font_size);
    apply_style_sheet();
}

struct GtkBackend::Impl {
    // A posted task; the backend removes those still waiting when it goes, since they refer to
    // the desktop that goes with it.
    struct Posted {
        Impl* impl;
        std::function<void()> task;
        guint source = 0;
    };

    static gboolean run_posted(gpointer data)
    {
        auto* posted = static_cast<Posted*>(data);
        posted->impl->pending.erase(posted->source);
        posted->task();
        return G_SOURCE_REMOVE;
    }

    static void free_posted(gpointer data) { delete static_cast<Posted*>(data); }

    WebOptions options;
    std::set<guint> pending;
    // In the order they were built: the oldest live one owns the dialogs.
    std::vector<std::pair<Window*, std::unique_ptr<WindowPeer>>> windows;
    GMainLoop* loop = nullptr;
    bool quit_requested = false;

    // The window that dialogs belong to: the active framed one of ours, else the oldest live one.
    Gtk::Window* owner(const Window* except) const
    {
        Gtk::Window* oldest = nullptr;
        for (const auto& [model, peer] : windows) {
            // A popup goes away when it loses the focus, so it cannot own a dialog.
            if (model == except || model->destroyed() || model->frame() == Frame::None)
                continue;
            if (peer->gtk_window().is_active())
                return &peer->gtk_window();
            if (!oldest)
                oldest = &peer->gtk_window();
        }
        return oldest;
    }

    WindowPeer* peer(Window& window) const
    {
        auto found
            = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.first == &window; });
        return found == windows.end() ? nullptr : found->second.get();
    }
};

GtkBackend::GtkBackend(WebOptions options)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->options = std::move(options);
}

GtkBackend::~GtkBackend()
{
    for (guint source : std::set<guint>(m_impl->pending))
        g_source_remove(source);
    if (m_impl->loop)
        g_main_loop_unref(m_impl->loop);
}

void GtkBackend::build(Window& window)
{
    m_impl->windows.emplace_back(&window, std::make_unique<WindowPeer>(window, m_impl->options));
    for (const auto& control : window.controls()) {
        if (auto* view = dynamic_cast<HtmlView*>(control.get()); view && !view->start_address().empty())
            view->set_address(view->start_address());
    }
}

void GtkBackend::show(Window& window)
{
    if (WindowPeer* peer = m_impl->peer(window))
        peer->show(m_impl->owner(&window));
}

void GtkBackend::hide(Window& window)
{
    if (WindowPeer* peer = m_impl->peer(window))
        peer->hide();
}

void GtkBackend::release(Window& window)
{
    std::erase_if(m_impl->windows, [&](const auto& w) { return w.first == &window; });
}

void GtkBackend::run_modal(Window& window)
{
    if (WindowPeer* peer = m_impl->peer(window))
        peer->run_modal();
}

void GtkBackend::message_box(const MessageBoxRecord& box) { run_message_box(box, m_impl->owner(nullptr)); }

std::string GtkBackend::choose_file(const FileChoice& choice)
{
    const bool save = choice.purpose == FileChoice::Purpose::Save;
    Gtk::FileChooserDialog dialog(
        choice.title, save ? Gtk::FILE_CHOOSER_ACTION_SAVE : Gtk::FILE_CHOOSER_ACTION_OPEN);
    if (Gtk::Window* owner = m_impl->owner(nullptr))
        dialog.set_transient_for(*owner);
    dialog.set_modal(true);
    dialog.add_button("取消", Gtk::RESPONSE_CANCEL);
    dialog.add_button(save ? "保存" : "打开", Gtk::RESPONSE_ACCEPT);
    dialog.set_default_response(Gtk::RESPONSE_ACCEPT);
    if (save) {
        dialog.set_do_overwrite_confirmation(true);
        dialog.set_current_name(choice.suggested_name);
    }
    if (!choice.filter_pattern.empty()) {
        auto filter = Gtk::FileFilter::create();
        filter->set_name(choice.filter_name);
        filter->add_pattern(choice.filter_pattern);
        dialog.add_filter(filter);
        auto any = Gtk::FileFilter::create();
        any->set_name("所有文件");
        any->add_pattern("*");
        dialog.add_filter(any);
    }
    return dialog.run() == Gtk::RESPONSE_ACCEPT ? dialog.get_filename() : std::string();
}

MessageAnswer GtkBackend::ask(const MessageBoxRecord& box)
{
    return run_message_box(box, m_impl->owner(nullptr)) == Gtk::RESPONSE_YES ? MessageAnswer::Yes
                                                                             : MessageAnswer::No;
}

bool GtkBackend::hardware_acceleration_available() const { return gtk::hardware_acceleration_available(); }

void GtkBackend::apply_engine_options(const EngineOptions& options)
{
    // The views of one run share one context: the data folder is settled with the first of them.
    if (!options.keeps_data && m_impl->windows.empty())
        m_impl->options.data_dir.clear();
    gtk::apply_engine_options(options);
}

void GtkBackend::post(std::function<void()> task)
{
    auto* posted = new Impl::Posted { m_impl.get(), std::move(task) };
    posted->source = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, Impl::run_posted, posted, Impl::free_posted);
    m_impl->pending.insert(posted->source);
}

void GtkBackend::run()
{
    // The last window may be gone before the loop starts (a start window that closed itself).
    if (!m_impl->quit_requested) {
        if (!m_impl->loop)
            m_impl->loop = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(m_impl->loop);
    }
    m_impl->quit_requested = false;
    wait_for_background_downloads();
    clear_cache_if_asked(m_impl->options);
}

void GtkBackend::quit()
{
    m_impl->quit_requested = true;
    if (m_impl->loop)
        g_main_loop_quit(m_impl->loop);
}

} // namespace zeph::gtk
