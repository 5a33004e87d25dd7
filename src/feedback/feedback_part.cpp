#include "feedback/feedback_part.h"

// The review window (review_window.h) and the share window (share_window.h).

#include "feedback/review_window.h"
#include "feedback/share_window.h"

namespace zeph::feedback {

void declare_main_window_controls(WindowDecl&) { }

void bind_main_window_controls(Window&, Context&) { }

void register_windows(Desktop& desktop, Context& context)
{
    desktop.register_window(review_window, review_window_recipe(context));
    desktop.register_window(share_window, share_window_recipe(context));
}

} // namespace zeph::feedback
