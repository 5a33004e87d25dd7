#pragma once

// A backend without widgets, for tests. Posted tasks run when the outermost handler returns (or
// at settle()), so a test reads the state as the user would see it after each input. A modal
// load cannot block here: the test's hook for that window runs in its place, then the load
// returns whether or not the window was destroyed.

#include "toolkit/desktop.h"
#include "toolkit/headless/scripted_engine.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zeph {

class HeadlessBackend final : public Backend {
public:
    void build(Window&) override;
    void show(Window&) override;
    void hide(Window&) override;
    void release(Window&) override;
    void run_modal(Window&) override;
    void message_box(const MessageBoxRecord&) override;
    // Asks on_choose_file, which stands for the user.
    std::string choose_file(const FileChoice& choice) override
    {
        return on_choose_file ? on_choose_file(choice) : std::string();
    }
    // Recorded with the message boxes; answered by `answer`.
    MessageAnswer ask(const MessageBoxRecord&) override;
    void apply_engine_options(const EngineOptions& options) override { m_engine_options = options; }
    void post(std::function<void()>) override;
    void settle() override;
    void run() override { settle(); }
    void quit() override { m_quit = true; }

    // Runs every posted task, including tasks that those post.
    void drain();

    const std::vector<MessageBoxRecord>& message_boxes() const { return m_boxes; }
    void clear_message_boxes() { m_boxes.clear(); }
    // Called at each message box, while the handler that shows it waits.
    std::function<void(const MessageBoxRecord&)> on_message_box;
    std::function<std::string(const FileChoice&)> on_choose_file;
    MessageAnswer answer = MessageAnswer::No;
    bool accelerates = true;
    bool hardware_acceleration_available() const override { return accelerates; }
    // What the handlers last told the engine.
    const EngineOptions& engine_options() const { return m_engine_options; }
    // Runs in place of the nested loop of a modal load of `window_name`.
    void on_modal(const std::string& window_name, std::function<void(Window&)> hook);
    // Windows shown so far, in order, by name (a test reads "was it opened, and how").
    struct Shown {
        std::string name;
        bool modal;
    };
    const std::vector<Shown>& shown() const { return m_shown; }
    bool quit_requested() const { return m_quit; }
    // Windows whose models have been freed, in order, by name.
    const std::vector<std::string>& released() const { return m_released; }

    // What the scripted engines of every view serve.
    ScriptedWeb web;
    // Makes HTML views of windows built from now on use this engine factory.
    std::function<std::unique_ptr<HtmlEngine>(HtmlView&)> engine_factory;

private:
    std::deque<std::function<void()>> m_tasks;
    std::vector<MessageBoxRecord> m_boxes;
    EngineOptions m_engine_options;
    std::map<std::string, std::function<void(Window&)>> m_modal_hooks;
    std::vector<Shown> m_shown;
    std::vector<std::string> m_released;
    bool m_draining = false;
    bool m_quit = false;
};

} // namespace zeph
