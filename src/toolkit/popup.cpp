#include "toolkit/popup.h"

#include "toolkit/desktop.h"

namespace zeph {

void bind_popup(Window& popup, const PopupAnchor& anchor)
{
    popup.on_got_focus = [&popup, anchor] {
        const Window* owner = popup.desktop().find_window(anchor.window);
        if (!owner)
            return;
        const auto& control = owner->get(anchor.control);
        popup.set_screen_position(owner->left() + control.left() + anchor.offset_left,
            owner->top() + control.top() + anchor.offset_top);
    };
    popup.on_deactivated = [&popup] { popup.desktop().destroy_window(popup); };
}

} // namespace zeph
