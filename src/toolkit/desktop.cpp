/*
 * Turns window recipes into live windows and sees each one through to its end. load_window()
 * declares, builds, stores, binds, builds the backend side, fires created and shows, so that each
 * step finds what the earlier ones made. m_windows owns the windows, and other code holds plain
 * pointers that last until a sweep. Destruction has two steps: destroy_window() marks and hides,
 * then a posted collect() releases and erases. The event depth is one count for the whole desktop,
 * and the backend settles when it returns to zero.
 */
#include "toolkit/desktop.h"

#include "toolkit/start_marks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace zeph {

namespace {

// Ends the process, so build_window() can carry on after a check as if it had passed, with no
// error path of its own.
[[noreturn]] void bad_declaration(const std::string& window, const std::string& control, const char* why)
{
    std::fprintf(stderr, "window %s, control %s: %s\n", window.c_str(), control.c_str(), why);
    std::abort();
}

std::unique_ptr<Control> create_control(
    Window& window, ControlKind kind, const std::string& name, Control* parent, int page)
{
    // The Window kind yields nullptr, which build_window() turns into a bad declaration. The three
    // kinds made as PlainControl share one class, so the kind passed on is what tells them apart.
    switch (kind) {
    case ControlKind::EditBox:
        return std::make_unique<EditBox>(&window, kind, name, parent, page);
    case ControlKind::PictureBox:
        return std::make_unique<PictureBox>(&window, kind, name, parent, page);
    case ControlKind::SuperButton:
        return std::make_unique<SuperButton>(&window, kind, name, parent, page);
    case ControlKind::Label:
        return std::make_unique<Label>(&window, kind, name, parent, page);
    case ControlKind::ComboBox:
        return std::make_unique<ComboBox>(&window, kind, name, parent, page);
    case ControlKind::CheckBox:
        return std::make_unique<CheckBox>(&window, kind, name, parent, page);
    case ControlKind::PageControl:
        return std::make_unique<PageControl>(&window, kind, name, parent, page);
    case ControlKind::HtmlView:
        return std::make_unique<HtmlView>(&window, kind, name, parent, page);
    case ControlKind::Splitter:
    case ControlKind::GroupBox:
    case ControlKind::PictureButton:
        return std::make_unique<PlainControl>(&window, kind, name, parent, page);
    case ControlKind::Window:
        break;
    }
    return nullptr;
}

} // namespace

Desktop::Desktop(Backend& backend, ResourceLoader resources)
    : m_backend(backend)
    , m_resources(std::move(resources))
{
}

Desktop::~Desktop()
{
    // The backend hears of each window while its model is still whole. The vector frees the models
    // only after this body has run. Windows marked destroyed but not yet swept are released here
    // too.
    for (auto& window : m_windows)
        m_backend.release(*window);
}

void Desktop::register_window(const std::string& name, WindowRecipe recipe)
{
    // A second registration under the same name replaces the first.
    m_recipes[name] = std::move(recipe);
}

std::unique_ptr<Window> Desktop::build_window(const WindowDecl& decl)
{
    auto window = std::make_unique<Window>(*this, decl.m_name);
    window->set_caption(decl.m_caption);
    window->set_rect({ 50, 50, decl.m_width, decl.m_height });
    window->set_frame({}, decl.m_frame);
    if (!decl.m_icon.empty())
        window->set_icon(resource(decl.m_icon));
    if (!decl.m_background.empty())
        window->set_background(resource(decl.m_background));
    window->set_background_colour(decl.m_background_colour);
    window->set_min_size(decl.m_min_width, decl.m_min_height);

    std::set<std::string> names;
    // One pass in declaration order. Each control is complete and adopted before the next one is
    // looked at, which is why a parent must come before its children.
    for (const ControlDecl& d : decl.m_controls) {
        // insert() records the name and reports a repeat in one step: its second member is false
        // when the name was already in the set.
        if (d.m_name.empty() || !names.insert(d.m_name).second)
            bad_declaration(decl.m_name, d.m_name, "empty or repeated name");
        Control* parent = nullptr;
        if (!d.m_parent.empty()) {
            parent = window->find(d.m_parent);
            if (!parent)
                bad_declaration(decl.m_name, d.m_name, "parent is declared later or not at all");
            // A negative page means that none was asked for. With a parent of 3 pages, 0 to 2 pass
            // and 3 is refused. The parent's declared values were set in an earlier round, before
            // its page count is read here.
            if (d.m_page >= 0) {
                auto* pages = dynamic_cast<PageControl*>(parent);
                if (!pages || d.m_page >= pages->page_count())
                    bad_declaration(decl.m_name, d.m_name, "page of a parent that has no such page");
            }
        }
        auto control = create_control(*window, d.m_kind, d.m_name, parent, d.m_page);
        if (!control)
            bad_declaration(decl.m_name, d.m_name, "not a control kind");
        control->set_rect(d.m_rect);
        copy_declared(*control, d);
        // Ownership goes to the window here; `control` is empty afterwards.
        window->adopt(std::move(control));
    }
    return window;
}

// with_model() hands the lambda the control as its own type together with a tag for its kind. The
// macro below then expands once for each row of the property table. Rows that the kind lacks are
// discarded at compile time, so the model needs no setter for them.
void Desktop::copy_declared(Control& control, const ControlDecl& decl)
{
    const DeclaredValues& declared = decl.m_values;
    auto load = [this](const std::string& path) { return resource(path); };
    // A setter that takes a badge is a choice made once, here.
    with_model(control, [&]<typename Kind>(Kind, auto& model) {
#define ZEPH_COPY(name, kind_set, type, note, fresh, use)                                                    \
    ZEPH_IF_DECLARED_##use(if constexpr (has_kind(kind_set, Kind::value)) {                                  \
        values::type::copy(                                                                                  \
            declared.name,                                                                                   \
            [&](const auto& value) {                                                                         \
                if constexpr (requires { model.set_##name(Badge<Desktop> {}, value); })                      \
                    model.set_##name(Badge<Desktop> {}, value);                                              \
                else                                                                                         \
                    model.set_##name(value);                                                                 \
            },                                                                                               \
            load);                                                                                           \
    })
        ZEPH_CONTROL_PROPERTIES(ZEPH_COPY)
#undef ZEPH_COPY
    });
}

Window* Desktop::load_window(const std::string& name, Modality modality)
{
    auto recipe = m_recipes.find(name);
    if (recipe == m_recipes.end()) {
        std::fprintf(stderr, "no window named %s\n", name.c_str());
        return nullptr;
    }
    auto owned = build_window(recipe->second.declare());
    start_marks::mark("window declared");
    // Ownership moves into m_windows below. After that this pointer may outlive the window, so it
    // has to pass alive() once handlers have run.
    Window* window = owned.get();
    window->set_modal({}, modality == Modality::Modal);
    // Stored before any handler runs, so that find_window() and destroy_window() already work on
    // it from inside bind and created.
    m_windows.push_back(std::move(owned));
    m_ever_loaded = true;

    // Binding comes before the created event, because on_created is tested only once, below.
    if (recipe->second.bind)
        recipe->second.bind(*window);
    m_backend.build(*window);
    start_marks::mark("backend built");
    {
        EventScope scope(*window);
        if (window->on_created)
            window->on_created();
    }
    // The created handler may have destroyed the window, and leaving its scope may have freed it.
    if (!alive(window))
        return nullptr;
    start_marks::mark("start state entered");
    m_backend.show(*window);
    start_marks::mark("window shown");
    if (modality == Modality::Modal) {
        // Sweeps can run inside this loop and free the window, so the pointer is checked by
        // address again before it is handed back.
        m_backend.run_modal(*window);
        return alive(window) ? window : nullptr;
    }
    return window;
}

bool Desktop::alive(const Window* window) const
{
    // The address is compared first, so destroyed() is asked of entries in the list and not of the
    // argument, which may point to freed memory.
    return std::any_of(m_windows.begin(), m_windows.end(),
        [window](const auto& w) { return w.get() == window && !w->destroyed(); });
}

void Desktop::destroy_window(Window& window)
{
    // A second request for the same window ends here, so it is hidden and scheduled once.
    if (window.destroyed())
        return;
    window.mark_destroyed();
    m_backend.hide(window);
    schedule_collect();
}

void Desktop::schedule_collect()
{
    // One sweep serves all requests made before it runs: three windows destroyed in one handler
    // post a single collect().
    if (m_collect_posted)
        return;
    m_collect_posted = true;
    m_backend.post([this] { collect(); });
}

void Desktop::collect()
{
    // Cleared before the sweep, so that a request made while it runs posts a new one instead of
    // being lost.
    m_collect_posted = false;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        Window& window = **it;
        // A window with a handler still on the stack stays in the list for a later sweep; freeing
        // it now would pull the model from under that handler.
        if (window.destroyed() && window.handler_depth() == 0) {
            m_backend.release(window);
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
    // m_ever_loaded keeps a sweep that runs before the first window from ending the program.
    if (m_windows.empty() && m_ever_loaded)
        m_backend.quit();
}

Window* Desktop::find_window(const std::string& name) const
{
    // Window names need not be unique: the one loaded first wins. A destroyed window that awaits
    // its sweep is passed over, so its successor of the same name is found.
    for (const auto& window : m_windows) {
        if (!window->destroyed() && window->name() == name)
            return window.get();
    }
    return nullptr;
}

std::vector<Window*> Desktop::windows() const
{
    // The result is a copy, so a caller may destroy windows while walking it. The pointers hold
    // until the next sweep.
    std::vector<Window*> live;
    for (const auto& window : m_windows) {
        if (!window->destroyed())
            live.push_back(window.get());
    }
    return live;
}

void Desktop::message_box(const std::string& text, int flags, const std::string& title)
{
    m_backend.message_box({ text, flags, title });
}

MessageAnswer Desktop::ask(const std::string& text, int flags, const std::string& title)
{
    // The yes/no bit is added to whatever icon the caller names: MessageQuestion (32) goes out as
    // 36.
    return m_backend.ask({ text, flags | MessageYesNo, title });
}

void Desktop::post(std::function<void()> task) { m_backend.post(std::move(task)); }

void Desktop::event_left()
{
    // Handlers can nest. Going from 2 to 1 does nothing; going from 1 to 0 settles the backend.
    if (--m_event_depth == 0)
        m_backend.settle();
}

} // namespace zeph
