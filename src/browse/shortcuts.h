#pragma once

// Window-wide keyboard shortcuts. Window::on_shortcut holds a single handler, so a subsystem
// never assigns it directly: it adds each of its chords here, and the chords of every subsystem
// then share the one handler. A chord added later is tried first.

#include "context.h"

#include <functional>

namespace zeph::browse {

// While `applies` answers false the key goes on as if the chord were not there: to the chords
// added before, then to the focused control or the page.
void add_shortcut(Window&, KeyChord, std::function<void()> action, std::function<bool()> applies = nullptr);

// Ctrl+L and F6 focus the address bar, Ctrl+K and Ctrl+E the search box; F5 and Ctrl+R
// refresh, Shift+F5, Ctrl+F5 and Ctrl+Shift+R bypass the cache; Esc stops a load (and is left to
// the page when nothing loads); Alt+Left, Alt+Right and the mouse's side buttons go back and
// forward, Alt+Home goes home; Ctrl+F finds, Ctrl+P prints, Ctrl+S saves the page; Ctrl+plus,
// Ctrl+minus and Ctrl+0 zoom; F11 toggles full screen; Ctrl+N opens a new window; Ctrl+W and
// Ctrl+Q close the window.
void bind_navigation_shortcuts(Window& main, Context&);

} // namespace zeph::browse
