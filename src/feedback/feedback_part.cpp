#include "feedback/feedback_part.h"

namespace zeph::feedback {

void declare_main_window_controls(WindowDecl&) { }

void bind_main_window_controls(Window&, Context&) { }

void register_windows(Desktop&, Context&) { }

} // namespace zeph::feedback
