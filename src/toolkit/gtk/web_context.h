#pragma once

// The engine's process-wide state: one web context per set of options (data directory, proxy),
// shared by every view, and the settings every view runs with.

#include "toolkit/gtk/gtk_backend.h"

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

namespace zeph::gtk {

// What keeps pages from being shown at all: a program the sandboxed web process is started
// with that is missing (the engine would abort the whole program trying). Empty when nothing
// does. `programs` is for tests; by default, the ones the engine was built to use.
std::string web_process_obstacle(const std::vector<std::string>& programs = {});

// Owned by the cache; valid for the life of the process.
WebKitWebContext* shared_web_context(const WebOptions& options);
WebKitSettings* shared_web_settings();

} // namespace zeph::gtk
