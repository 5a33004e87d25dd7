/*
 * Queues posted tasks and records windows and message boxes instead of drawing them. A new HTML
 * view gets its engine and start address in build; settle, run and run_modal all end in drain,
 * which empties the queue in posting order.
 */
#include "toolkit/headless/headless_backend.h"

#include "toolkit/headless/scripted_engine.h"

#include <cstdio>
#include <cstdlib>

namespace zeph {

void HeadlessBackend::build(Window& window)
{
    for (const auto& control : window.controls()) {
        if (auto* view = dynamic_cast<HtmlView*>(control.get())) {
            view->set_engine(
                engine_factory ? engine_factory(*view) : std::make_unique<ScriptedEngine>(*view, &web));
            if (!view->start_address().empty())
                view->set_address(view->start_address());
        }
    }
}

void HeadlessBackend::show(Window& window) { m_shown.push_back({ window.name(), window.modal() }); }

void HeadlessBackend::hide(Window&) { }

void HeadlessBackend::release(Window& window) { m_released.push_back(window.name()); }

void HeadlessBackend::run_modal(Window& window)
{
    auto hook = m_modal_hooks.find(window.name());
    if (hook != m_modal_hooks.end()) {
        // A copy, so that the hook may register another one for the same window while it runs.
        auto run = hook->second;
        run(window);
    }
    drain();
}

void HeadlessBackend::on_modal(const std::string& window_name, std::function<void(Window&)> hook)
{
    m_modal_hooks[window_name] = std::move(hook);
}

void HeadlessBackend::message_box(const MessageBoxRecord& box)
{
    m_boxes.push_back(box);
    if (on_message_box)
        on_message_box(box);
}

MessageAnswer HeadlessBackend::ask(const MessageBoxRecord& box)
{
    message_box(box);
    // Read after on_message_box has returned, so that callback can still choose the answer.
    return answer;
}

void HeadlessBackend::post(std::function<void()> task) { m_tasks.push_back(std::move(task)); }

void HeadlessBackend::settle() { drain(); }

void HeadlessBackend::drain()
{
    // A drain asked for from inside a task does nothing; the outer loop runs what is left,
    // including newly posted tasks.
    if (m_draining)
        return;
    m_draining = true;
    int runs = 0;
    while (!m_tasks.empty()) {
        // Tasks that keep posting others end the test after 100000 runs instead of hanging it.
        if (++runs > 100000) {
            std::fprintf(stderr, "headless backend: posted tasks never settle\n");
            std::abort();
        }
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        task();
    }
    m_draining = false;
}

} // namespace zeph
