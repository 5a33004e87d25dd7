#include "toolkit/gtk/peer_kinds.h"
#include "toolkit/gtk/widget_style.h"

#include <glibmm/main.h>
#include <gtkmm/label.h>
#include <gtkmm/notebook.h>

#include <algorithm>

namespace zeph::gtk {

namespace {

// Long enough for "当前浏览页：" and a title of a dozen characters, counted in the widths of
// Latin letters (a Chinese character takes two).
constexpr int max_tab_chars = 40;

// A tab shows its caption whole up to that width and is cut there with an ellipsis; a notebook
// gives its tabs no more than they must have, so the whole width is what they must have.
void show_tab_caption(Gtk::Label& tab, const std::string& caption)
{
    int width = 0;
    for (const char* c = caption.c_str(); *c; c = g_utf8_next_char(c))
        width += static_cast<unsigned char>(*c) < 0x80 ? 1 : 2;
    tab.set_text(caption);
    tab.set_tooltip_text(caption);
    tab.set_width_chars(std::min(width, max_tab_chars));
}

// A notebook with one layout per page. A hidden page's layout is hidden, which hides its tab.
class PagesPeer final : public WidgetPeer {
public:
    PagesPeer(WindowPeer& window, PageControl& pages)
        : WidgetPeer(window, pages)
        , m_pages(pages)
    {
        m_notebook.set_show_border(false);
        m_notebook.set_scrollable(true);
        m_notebook.get_style_context()->add_class("zeph");
        style_text(m_notebook, "notebook");
        for (int i = 0; i < pages.page_count(); ++i) {
            auto layout = std::make_unique<AbsoluteLayout>();
            auto tab = std::make_unique<Gtk::Label>(pages.page_caption(i));
            // A page's title in a tab is cut short: the tabs beside it stay on screen.
            tab->set_ellipsize(Pango::ELLIPSIZE_END);
            tab->set_max_width_chars(max_tab_chars);
            show_tab_caption(*tab, pages.page_caption(i));
            m_notebook.append_page(*layout, *tab);
            layout->show();
            tab->show();
            m_layouts.push_back(std::move(layout));
            m_tabs.push_back(std::move(tab));
        }
        m_notebook.signal_switch_page().connect(sigc::mem_fun(*this, &PagesPeer::on_switch_page));
        m_notebook.show();
    }
    ~PagesPeer() override { m_resync.disconnect(); }
    Gtk::Widget& outer() override { return m_notebook; }
    AbsoluteLayout* inner_layout(int page) override
    {
        return page >= 0 && page < static_cast<int>(m_layouts.size()) ? m_layouts[page].get() : nullptr;
    }

protected:
    std::vector<Property> unlisted_properties() const override { return { Property::PageHidden }; }
    void refresh(Property property) override
    {
        Syncing syncing(*this);
        switch (property) {
        case Property::PageCaption:
            for (int i = 0; i < m_pages.page_count(); ++i) {
                show_tab_caption(*m_tabs[i], m_pages.page_caption(i));
            }
            break;
        case Property::PageHidden:
            for (int i = 0; i < m_pages.page_count(); ++i)
                m_layouts[i]->set_visible(!m_pages.page_hidden(i));
            // Hiding the current page made GTK pick another one; the model has its own rule.
            show_current();
            break;
        case Property::CurrentPage:
            show_current();
            break;
        case Property::TabsVisible:
            m_notebook.set_show_tabs(m_pages.tabs_visible());
            break;
        default:
            break;
        }
    }

private:
    void show_current()
    {
        if (m_notebook.get_current_page() != m_pages.current_page())
            m_notebook.set_current_page(m_pages.current_page());
    }

    void on_switch_page(Gtk::Widget*, guint page)
    {
        if (syncing())
            return;
        m_pages.user_select_page(static_cast<int>(page));
        // GTK switches only after this signal; when the model said no, switch back afterwards.
        if (m_pages.current_page() != static_cast<int>(page) && !m_resync.connected()) {
            m_resync = Glib::signal_idle().connect([this] {
                refresh(Property::CurrentPage);
                return false;
            });
        }
    }

    PageControl& m_pages;
    // The pages outlive the notebook, which lets go of them as it goes.
    std::vector<std::unique_ptr<AbsoluteLayout>> m_layouts;
    std::vector<std::unique_ptr<Gtk::Label>> m_tabs;
    Gtk::Notebook m_notebook;
    sigc::connection m_resync;
};

} // namespace

std::unique_ptr<WidgetPeer> make_pages_peer(WindowPeer& window, PageControl& pages)
{
    return std::make_unique<PagesPeer>(window, pages);
}

} // namespace zeph::gtk
