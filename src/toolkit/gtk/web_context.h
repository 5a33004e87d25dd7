#pragma once

// The engine's process-wide state: one web context per set of options (data directory, proxy),
// shared by every view, and the settings every view runs with.

#include "toolkit/gtk/gtk_backend.h"

#include <webkit2/webkit2.h>

namespace zeph::gtk {

// Owned by the cache; valid for the life of the process.
WebKitWebContext* shared_web_context(const WebOptions& options);
WebKitSettings* shared_web_settings();

} // namespace zeph::gtk
