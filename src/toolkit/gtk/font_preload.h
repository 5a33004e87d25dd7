#pragma once

// Work the first page waits for that needs no UI thread, started ahead on a thread of its own:
// the toolkit's settings and the first view read the font configuration.

namespace zeph::gtk {

// Starts reading the font configuration (fontconfig's files and caches) in the background;
// returns at once. Call once, after the environment is set and before the toolkit starts.
void start_font_preload();

} // namespace zeph::gtk
