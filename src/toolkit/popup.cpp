#include "toolkit/popup.h"

#include "toolkit/desktop.h"

namespace zeph {

void bind_popup(Window& popup, const PopupAnchor& anchor)
{
    auto place = [&popup, anchor] {
        const Window* owner = popup.desktop().find_window(anchor.window);
        if (!owner)
            return;
        const auto& control = owner->get(anchor.control);
        popup.set_screen_position(owner->left() + control.left() + anchor.offset_left,
            owner->top() + control.top() + anchor.offset_top);
    };
    // Placed before it is first shown as well: put by the window manager first and moved when
    // focused, it would flash elsewhere, and a click in that moment would land beside it.
    popup.on_created = [place, created = std::move(popup.on_created)] {
        place();
        if (created)
            created();
    };
    popup.on_got_focus = place;
    popup.on_deactivated = [&popup] { popup.desktop().destroy_window(popup); };
}

} // namespace zeph
