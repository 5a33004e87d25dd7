#include "toolkit/desktop.h"

#include "toolkit/start_marks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace zeph {

namespace {

[[noreturn]] void bad_declaration(const WindowDecl& decl, const ControlDecl& control, const char* why)
{
    std::fprintf(stderr, "window %s, control %s: %s\n", decl.name.c_str(), control.name.c_str(), why);
    std::abort();
}

std::unique_ptr<Control> create_control(Window& window, const ControlDecl& decl, Control* parent)
{
    switch (decl.kind) {
    case ControlKind::EditBox:
        return std::make_unique<EditBox>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::PictureBox:
        return std::make_unique<PictureBox>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::SuperButton:
        return std::make_unique<SuperButton>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::Label:
        return std::make_unique<Label>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::ComboBox:
        return std::make_unique<ComboBox>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::CheckBox:
        return std::make_unique<CheckBox>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::PageControl:
        return std::make_unique<PageControl>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::HtmlView:
        return std::make_unique<HtmlView>(&window, decl.kind, decl.name, parent, decl.page);
    case ControlKind::Splitter:
    case ControlKind::GroupBox:
    case ControlKind::PictureButton:
        return std::make_unique<PlainControl>(&window, decl.kind, decl.name, parent, decl.page);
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
    for (auto& window : m_windows)
        m_backend.release(*window);
}

void Desktop::register_window(const std::string& name, WindowRecipe recipe)
{
    m_recipes[name] = std::move(recipe);
}

std::unique_ptr<Window> Desktop::build_window(const WindowDecl& decl)
{
    auto window = std::make_unique<Window>(*this, decl.name);
    window->set_caption(decl.caption);
    window->set_rect({ 50, 50, decl.width, decl.height });
    window->set_frame(decl.frame);
    if (!decl.icon.empty())
        window->set_icon(resource(decl.icon));
    if (!decl.background.empty())
        window->set_background(resource(decl.background));
    window->set_background_colour(decl.background_colour);
    window->set_min_size(decl.min_width, decl.min_height);

    std::set<std::string> names;
    for (const ControlDecl& d : decl.controls) {
        if (d.name.empty() || !names.insert(d.name).second)
            bad_declaration(decl, d, "empty or repeated name");
        Control* parent = nullptr;
        if (!d.parent.empty()) {
            parent = window->find(d.parent);
            if (!parent)
                bad_declaration(decl, d, "parent is declared later or not at all");
            if (d.page >= 0) {
                auto* pages = dynamic_cast<PageControl*>(parent);
                if (!pages || d.page >= pages->page_count())
                    bad_declaration(decl, d, "page of a parent that has no such page");
            }
        }
        auto control = create_control(*window, d, parent);
        if (!control)
            bad_declaration(decl, d, "not a control kind");
        control->set_rect(d.rect);
        control->set_visible(d.visible);
        control->set_disabled(d.disabled);
        control->set_tooltip(d.tooltip);
        control->set_font(d.font);
        control->set_font_size(d.font_size);
        control->set_bold(d.bold);
        control->set_text_colour(d.text_colour);
        if (auto* e = dynamic_cast<EditBox*>(control.get())) {
            e->set_password(d.password);
            e->set_multiline(d.multiline);
            e->set_max_bytes(d.max_bytes);
            e->set_filter(d.filter);
            e->set_framed(d.framed);
            e->set_content(d.caption);
        } else {
            control->set_caption(d.caption);
        }
        if (auto* p = dynamic_cast<PictureBox*>(control.get())) {
            if (!d.picture.empty())
                p->set_picture(resource(d.picture));
            p->set_background_colour(d.background_colour);
        } else if (auto* b = dynamic_cast<SuperButton*>(control.get())) {
            b->set_style(d.style);
            if (!d.picture.empty())
                b->set_picture(resource(d.picture));
            if (!d.checked_picture.empty())
                b->set_checked_picture(resource(d.checked_picture));
            b->set_checked(d.checked);
        } else if (auto* c = dynamic_cast<ComboBox*>(control.get())) {
            c->set_items(d.items);
            c->set_current_item(d.current);
        } else if (auto* k = dynamic_cast<CheckBox*>(control.get())) {
            k->set_checked(d.checked);
        } else if (auto* l = dynamic_cast<Label*>(control.get())) {
            l->set_multiline(d.multiline);
            l->set_centred(d.centred);
        } else if (auto* g = dynamic_cast<PageControl*>(control.get())) {
            for (const std::string& caption : d.items)
                g->add_page(caption);
            g->set_tabs_visible(d.tabs_visible);
            g->set_current_page(d.current < 0 ? 0 : d.current);
        } else if (auto* v = dynamic_cast<HtmlView*>(control.get())) {
            v->set_start_address(d.start_address);
        } else if (auto* plain = dynamic_cast<PlainControl*>(control.get())) {
            if (!d.picture.empty())
                plain->set_picture(resource(d.picture));
            plain->set_colour(d.background_colour);
        }
        window->adopt(std::move(control));
    }
    return window;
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
    Window* window = owned.get();
    window->set_modal(modality == Modality::Modal);
    m_windows.push_back(std::move(owned));
    m_ever_loaded = true;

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
        m_backend.run_modal(*window);
        return alive(window) ? window : nullptr;
    }
    return window;
}

bool Desktop::alive(const Window* window) const
{
    return std::any_of(m_windows.begin(), m_windows.end(),
        [window](const auto& w) { return w.get() == window && !w->destroyed(); });
}

void Desktop::destroy_window(Window& window)
{
    if (window.destroyed())
        return;
    window.mark_destroyed();
    m_backend.hide(window);
    schedule_collect();
}

void Desktop::schedule_collect()
{
    if (m_collect_posted)
        return;
    m_collect_posted = true;
    m_backend.post([this] { collect(); });
}

void Desktop::collect()
{
    m_collect_posted = false;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        Window& window = **it;
        if (window.destroyed() && window.handler_depth() == 0) {
            m_backend.release(window);
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
    if (m_windows.empty() && m_ever_loaded)
        m_backend.quit();
}

Window* Desktop::find_window(const std::string& name) const
{
    for (const auto& window : m_windows) {
        if (!window->destroyed() && window->name() == name)
            return window.get();
    }
    return nullptr;
}

std::vector<Window*> Desktop::windows() const
{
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

void Desktop::post(std::function<void()> task)
{
    m_backend.post(std::move(task));
}

void Desktop::event_left()
{
    if (--m_event_depth == 0)
        m_backend.settle();
}

} // namespace zeph
