#pragma once

// The engine sets up its GL display when the first web context is made, and most of that is the
// dynamic linker loading Mesa's driver and LLVM. Loading them on a thread of their own while the
// toolkit starts takes that off the path to the first page.

namespace zeph::gtk {

// Starts loading the engine's GL libraries in the background; returns at once. Call once, early.
void start_engine_preload();

} // namespace zeph::gtk
