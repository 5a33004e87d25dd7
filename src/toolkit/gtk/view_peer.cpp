#include "toolkit/gtk/peer_kinds.h"
#include "toolkit/gtk/webkit_engine.h"

#include <gtk/gtk.h>

namespace zeph::gtk {

namespace {

// The view's widget belongs to its engine, which the model owns; the peer only places it.
class ViewPeer final : public WidgetPeer {
public:
    ViewPeer(WindowPeer& window, HtmlView& view, const WebOptions& options)
        : WidgetPeer(window, view)
    {
        auto engine = WebKitEngine::create(view, options);
        m_widget = Glib::wrap(engine->widget());
        view.set_engine(std::move(engine));
        m_widget->show();
    }
    Gtk::Widget& outer() override { return *m_widget; }

private:
    Gtk::Widget* m_widget = nullptr;
};

} // namespace

std::unique_ptr<WidgetPeer> make_view_peer(WindowPeer& window, HtmlView& view, const WebOptions& options)
{
    return std::make_unique<ViewPeer>(window, view, options);
}

} // namespace zeph::gtk
