#include "app/resize_layout.h"

namespace zeph::app {

void lay_out_main_window(Window&) { }

} // namespace zeph::app
