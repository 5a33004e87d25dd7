#pragma once

// The peer of each control kind; make_peer() picks one.

#include "toolkit/controls.h"
#include "toolkit/gtk/control_peers.h"
#include "toolkit/html_view.h"

namespace zeph::gtk {

std::unique_ptr<WidgetPeer> make_edit_peer(WindowPeer&, EditBox&);
std::unique_ptr<WidgetPeer> make_button_peer(WindowPeer&, SuperButton&);
std::unique_ptr<WidgetPeer> make_pages_peer(WindowPeer&, PageControl&);
std::unique_ptr<WidgetPeer> make_view_peer(WindowPeer&, HtmlView&, const WebOptions&);

} // namespace zeph::gtk
