#include "accounts/accounts_part.h"

namespace zeph::accounts {

void declare_main_window_controls(WindowDecl&) { }

void bind_main_window_controls(Window&, Context&) { }

void register_windows(Desktop&, Context&) { }

} // namespace zeph::accounts
