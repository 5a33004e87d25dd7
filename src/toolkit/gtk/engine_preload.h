#pragma once

// Work the first page waits for that needs no UI thread, started ahead on threads of their own.
// The engine sets up its GL display when it first asks for a page, and most of that is the
// dynamic linker loading Mesa's driver and LLVM; the toolkit's settings and the first view read
// the font configuration.

namespace zeph::gtk {

// Starts loading the engine's GL libraries in the background; returns at once. Call once, early.
void start_engine_preload();

// Starts reading the font configuration (fontconfig's files and caches) in the background;
// returns at once. Call once, after the environment is set and before the toolkit starts.
void start_font_preload();

} // namespace zeph::gtk
