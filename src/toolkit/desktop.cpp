#include "toolkit/desktop.h"

#include "toolkit/start_marks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace zeph {

namespace {

[[noreturn]] void bad_declaration(const std::string& window, const std::string& control, const char* why)
{
    std::fprintf(stderr, "window %s, control %s: %s\n", window.c_str(), control.c_str(), why);
    std::abort();
}

std::unique_ptr<Control> create_control(
    Window& window, ControlKind kind, const std::string& name, Control* parent, int page)
{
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
    for (auto& window : m_windows)
        m_backend.release(*window);
}

void Desktop::register_window(const std::string& name, WindowRecipe recipe)
{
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
    for (const ControlDecl& d : decl.m_controls) {
        if (d.m_name.empty() || !names.insert(d.m_name).second)
            bad_declaration(decl.m_name, d.m_name, "empty or repeated name");
        Control* parent = nullptr;
        if (!d.m_parent.empty()) {
            parent = window->find(d.m_parent);
            if (!parent)
                bad_declaration(decl.m_name, d.m_name, "parent is declared later or not at all");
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
        control->set_visible(d.m_visible);
        control->set_disabled(d.m_disabled);
        control->set_tooltip(d.m_tooltip);
        control->set_font(d.m_font);
        control->set_font_size(d.m_font_size);
        control->set_bold(d.m_bold);
        control->set_text_colour(d.m_text_colour);
        if (auto* e = dynamic_cast<EditBox*>(control.get())) {
            e->set_password(d.m_password);
            e->set_multiline({}, d.m_multiline);
            e->set_max_bytes(d.m_max_bytes);
            e->set_filter(d.m_filter);
            e->set_framed(d.m_framed);
            e->set_selects_all_on_click({}, d.m_selects_all_on_click);
            e->set_content(d.m_content);
        } else {
            control->set_caption(d.m_caption);
        }
        if (auto* p = dynamic_cast<PictureBox*>(control.get())) {
            if (!d.m_picture.empty())
                p->set_picture(resource(d.m_picture));
            p->set_background_colour(d.m_background_colour);
        } else if (auto* b = dynamic_cast<SuperButton*>(control.get())) {
            b->set_style({}, d.m_style);
            if (!d.m_picture.empty())
                b->set_picture(resource(d.m_picture));
            if (!d.m_checked_picture.empty())
                b->set_checked_picture(resource(d.m_checked_picture));
            b->set_checked(d.m_checked);
        } else if (auto* c = dynamic_cast<ComboBox*>(control.get())) {
            c->set_items(d.m_items);
            c->set_current_item(d.m_current);
        } else if (auto* k = dynamic_cast<CheckBox*>(control.get())) {
            k->set_checked(d.m_checked);
        } else if (auto* l = dynamic_cast<Label*>(control.get())) {
            l->set_multiline(d.m_multiline);
            l->set_centred(d.m_centred);
        } else if (auto* g = dynamic_cast<PageControl*>(control.get())) {
            for (const std::string& caption : d.m_items)
                g->add_page({}, caption);
            g->set_tabs_visible(d.m_tabs_visible);
            g->set_current_page(d.m_current < 0 ? 0 : d.m_current);
        } else if (auto* v = dynamic_cast<HtmlView*>(control.get())) {
            v->set_start_address(d.m_start_address);
        } else if (auto* plain = dynamic_cast<PlainControl*>(control.get())) {
            if (!d.m_picture.empty())
                plain->set_picture(resource(d.m_picture));
            plain->set_background_colour(d.m_background_colour);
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
    window->set_modal({}, modality == Modality::Modal);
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

MessageAnswer Desktop::ask(const std::string& text, int flags, const std::string& title)
{
    return m_backend.ask({ text, flags | MessageYesNo, title });
}

void Desktop::post(std::function<void()> task) { m_backend.post(std::move(task)); }

void Desktop::event_left()
{
    if (--m_event_depth == 0)
        m_backend.settle();
}

} // namespace zeph
