#pragma once

// Desktop is the window set of the program: it loads windows from their recipes, hands them to
// the backend, destroys them when no handler of theirs is running, and ends the loop when the
// last window is gone. Handlers reach other windows through find_window().

#include "toolkit/declaration.h"
#include "toolkit/html_view.h"
#include "toolkit/window.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zeph {

// Message box flags as the handlers pass them.
enum MessageFlags : int {
    MessageOk = 0,
    MessageYesNo = 4,
    MessageError = 16,
    MessageQuestion = 32,
    MessageInformation = 64,
};

struct MessageBoxRecord {
    std::string text;
    int flags = 0;
    std::string title;
};

// The button a box with a choice was answered with; closing the box answers No.
enum class MessageAnswer { Yes, No };

// What the engine is told of the option centre's choices. A backend without an engine keeps it
// for whoever asks.
struct EngineOptions {
    bool keeps_data = true; // off: pages leave nothing on disk (from the next view context on)
    bool allows_location = false; // pages may ask for the location at all
    bool hardware_acceleration = false;
    bool clears_cache_at_exit = false;
    bool operator==(const EngineOptions&) const = default;
};

enum class Modality { Modeless, Modal };

// A file the user is asked for, to read or to write.
struct FileChoice {
    enum class Purpose { Open, Save } purpose = Purpose::Open;
    std::string title;
    std::string suggested_name; // Save only
    std::string filter_name; // e.g. "网页文件"; empty: any file
    std::string filter_pattern; // e.g. "*.html"
};

class Backend {
public:
    virtual ~Backend() = default;
    // The model of `window` exists with all controls; create widgets and engines for it.
    virtual void build(Window&) = 0;
    virtual void show(Window&) = 0;
    // Destroy was requested: hide at once.
    virtual void hide(Window&) = 0;
    // The model is about to be freed.
    virtual void release(Window&) = 0;
    // Processes events until `window` is destroyed.
    virtual void run_modal(Window&) = 0;
    virtual void message_box(const MessageBoxRecord&) = 0;
    // Modal, as a message box; the chosen path, empty when the user cancelled.
    virtual std::string choose_file(const FileChoice&) { return {}; }
    // A box with 是 and 否; returns once it is answered.
    virtual MessageAnswer ask(const MessageBoxRecord&) = 0;
    virtual void apply_engine_options(const EngineOptions&) { }
    // Whether the engine can paint with the GPU on this machine at all.
    virtual bool hardware_acceleration_available() const { return true; }
    virtual void post(std::function<void()>) = 0;
    // Called when the outermost event handler returns.
    virtual void settle() { }
    virtual void run() = 0;
    virtual void quit() = 0;
};

class Desktop {
public:
    // Turns a resource path of a declaration into the file's bytes.
    using ResourceLoader = std::function<std::string(const std::string& path)>;
    Desktop(Backend&, ResourceLoader);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    Backend& backend() const { return m_backend; }
    std::string resource(const std::string& path) const
    {
        return m_resources ? m_resources(path) : std::string();
    }

    void register_window(const std::string& name, WindowRecipe);

    // Creates the window from its recipe, binds its handlers, fires created, shows it. A modal
    // load returns once the window has been destroyed (nullptr then); a modeless one at once.
    Window* load_window(const std::string& name, Modality = Modality::Modeless);
    // Hides the window at once; frees it once none of its handlers is running.
    void destroy_window(Window&);
    // The live (not destroyed) window of that name, or nullptr.
    Window* find_window(const std::string& name) const;
    std::vector<Window*> windows() const;

    void message_box(const std::string& text, int flags, const std::string& title);
    std::string choose_file(const FileChoice& choice) { return m_backend.choose_file(choice); }
    // `flags` names the icon; the buttons are 是 and 否.
    MessageAnswer ask(const std::string& text, int flags, const std::string& title);
    // Runs `task` later on the UI thread, outside the current handler.
    void post(std::function<void()> task);

    // Event bookkeeping used by EventScope.
    void event_entered() { ++m_event_depth; }
    void event_left();

    // Frees destroyed windows whose handlers have returned; quits when none is left. A window
    // destroyed inside its own handler is collected once that handler returns.
    void collect();
    void schedule_collect();

private:
    std::unique_ptr<Window> build_window(const WindowDecl&);
    // Sets each property the declaration has on the new control.
    void copy_declared(Control&, const ControlDecl&);
    // Not destroyed and not yet freed; never dereferences `window`.
    bool alive(const Window* window) const;
    Backend& m_backend;
    ResourceLoader m_resources;
    std::map<std::string, WindowRecipe> m_recipes;
    std::vector<std::unique_ptr<Window>> m_windows;
    int m_event_depth = 0;
    bool m_collect_posted = false;
    bool m_ever_loaded = false;
};

} // namespace zeph
