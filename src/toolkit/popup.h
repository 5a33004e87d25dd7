#pragma once

// A borderless popup that hangs under a control of another window and goes as soon as it loses
// activation, as a drop-down does.

#include "toolkit/window.h"

namespace zeph {

// The popup's corner is the anchor window's outer corner, moved by the anchor control's position
// and then by the offsets.
struct PopupAnchor {
    const char* window;
    ControlName<Control> control;
    int offset_left;
    int offset_top;
};

// Places `popup` at its anchor before it is shown and again each time it gets the focus (the
// window manager may have put it elsewhere), and destroys it when it loses activation. While the
// anchor window is gone the popup stays where it is. A created handler set before this call
// still runs, after the placing.
void bind_popup(Window& popup, const PopupAnchor&);

} // namespace zeph
