#pragma once

// After the user clears history, the view must not step back into the pages cleared. WebKit
// has no call that empties a view's back/forward list, so its saved session is cut down to the
// page on show and given back to the view, which keeps that page as it is.

#include <webkit2/webkit2.h>

namespace zeph::gtk {

// False when the view's session could not be read in the form known here: the list is unchanged.
bool keep_only_current_step(WebKitWebView*);
// The list cut down, and the engine's memory and disk caches of pages emptied.
void forget_history(WebKitWebView*);

} // namespace zeph::gtk
