#pragma once

// A form sent to a new window is sent to the view's own page instead: the one view holds every
// page, and a new window's POST could not be carried over to it with its body afterwards.

#include <webkit2/webkit2.h>

namespace zeph::gtk {

// Adds the page script that retargets such forms, in every frame, before the page's scripts run.
void keep_form_submissions_in_view(WebKitWebView*);

} // namespace zeph::gtk
