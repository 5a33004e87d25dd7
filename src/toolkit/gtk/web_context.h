#pragma once

// The engine's process-wide state: one web context per set of options (data directory, proxy),
// shared by every view, and the settings every view runs with.

#include "toolkit/gtk/gtk_backend.h"

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>
#include <vector>

namespace zeph::gtk {

// What keeps pages from being shown at all: a program the sandboxed web process is started
// with that is missing (the engine would abort the whole program trying). Empty when nothing
// does. `programs` is for tests; by default, the ones the engine was built to use.
std::string web_process_obstacle(const std::vector<std::string>& programs = {});
// The sandbox also hands the web process the user's font folders under these; one that is a file
// makes it fail to start, and the engine then aborts the program. `folders` is for tests; by
// default, the user's data, configuration and cache folders.
std::string user_folder_obstacle(const std::vector<std::string>& folders = {});

// Owned by the cache; valid for the life of the process.
WebKitWebContext* shared_web_context(const WebOptions& options);
WebKitSettings* shared_web_settings();

// The option centre's choices, followed by every view from now on.
void apply_engine_options(const EngineOptions&);
const EngineOptions& engine_options();
// The engine refuses to paint with the GPU where it cannot, as with its shared-memory renderer.
bool hardware_acceleration_available();
// At the program's end: clears the engine's caches of the context for `options` when the options
// ask for it, and waits (a few seconds at most) until that is done.
void clear_cache_if_asked(const WebOptions& options);
// Geolocation requests follow the option; other permissions are left to the engine.
gboolean decide_permission(WebKitWebView*, WebKitPermissionRequest*, gpointer);

} // namespace zeph::gtk
