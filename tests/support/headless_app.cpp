/*
 * Wires the real program to the headless backend and fake services, and gives tests short ways to
 * drive it. The constructor registers the windows; start() then loads the main one, and the other
 * helpers look windows up by name. Helpers that act as a user drain the backend before they
 * return, so a test sees the results at once.
 */
#include "support/headless_app.h"

#include "app/program.h"
#include "platform/resources.h"

#include <filesystem>
#include <stdexcept>

namespace zeph::test {

bool FaultyFileSystem::write(const std::string& path, std::string_view bytes)
{
    if (m_fail_all || m_failing.count(path))
        return false;
    return m_real.write(path, bytes);
}

bool FaultyFileSystem::write_private(const std::string& path, std::string_view bytes)
{
    if (m_fail_all || m_failing.count(path))
        return false;
    return m_real.write_private(path, bytes);
}

void FakeHttp::answer(size_t index, HttpResponse response)
{
    Request& request = requests.at(index);
    // A second answer to the same request is dropped, so its `done` runs at most once. That lets
    // answer_all() follow single answers.
    if (request.answered)
        return;
    request.answered = true;
    request.done(std::move(response));
}

void FakeHttp::answer_all(HttpResponse response)
{
    for (size_t i = 0; i < requests.size(); ++i)
        answer(i, response);
}

namespace {

// Returns `root` so that it can sit in the initializer of `files`: the folders exist before
// DataFiles is constructed.
std::string make_program_dir(const std::string& root)
{
    for (const char* folder : { "Account", "Password", "Nickname", "Head", "dlz" })
        std::filesystem::create_directories(root + "/User/" + folder);
    return root;
}

} // namespace

// Members are initialized in the header's order, so `dir` must stay declared before those that use
// its path. The history's lambda reads `now` at each call, so a test can move time later.
HeadlessApp::HeadlessApp()
    : files(fs, make_program_dir(dir.path()))
    , history_store(dir.path() + "/history.db")
    , history(history_store, [this] { return now; })
    , services { files, online, http, mail, registry, process, settings, history, default_browser, clock }
    , desktop(backend, resource_bytes)
    , context { desktop, services }
{
    process.executable = dir.path() + "/ZephBrowser";
    app::register_program_windows(desktop, context);
}

HeadlessApp::~HeadlessApp() = default;

void HeadlessApp::load_history()
{
    history.finish_loading();
    backend.drain();
}

Window& HeadlessApp::start()
{
    desktop.load_window("主窗口");
    backend.drain();
    return main();
}

// Looked up afresh each time, so a window that is gone throws here.
Window& HeadlessApp::main() const
{
    Window* main = desktop.find_window("主窗口");
    if (!main)
        throw std::runtime_error("主窗口 is not loaded");
    return *main;
}

void HeadlessApp::click(Window& window, const char* button)
{
    window.get<SuperButton>(button).user_click();
    backend.drain();
}

HtmlView& HeadlessApp::view() const { return main().get<HtmlView>("青鸢浏览框"); }

void HeadlessApp::visit(const std::string& address)
{
    view().set_address(address);
    backend.drain();
}

Window& HeadlessApp::open_menu()
{
    click(main(), "选项中心");
    Window* menu = desktop.find_window("菜单窗口");
    if (!menu)
        throw std::runtime_error("the menu did not open");
    return *menu;
}

ScriptedEngine& HeadlessApp::engine(const std::string& view, const std::string& window) const
{
    Window* w = desktop.find_window(window);
    if (!w)
        throw std::runtime_error(window + " is not loaded");
    // The cast is unchecked: the view must already have an engine, and a scripted one.
    return static_cast<ScriptedEngine&>(*w->get<HtmlView>(view).engine());
}

} // namespace zeph::test
