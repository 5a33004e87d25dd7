#include "settings/settings_part.h"

// Settings: the option-centre page (option_centre.h) and its start-page group (start_page.h).

#include "settings/option_centre.h"

namespace zeph::settings {

void declare_main_window_controls(WindowDecl& decl) { declare_option_centre(decl); }

void bind_main_window_controls(Window& main, Context& context) { bind_option_centre(main, context); }

void register_windows(Desktop&, Context&) { }

} // namespace zeph::settings
