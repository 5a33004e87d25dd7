#include "toolkit/gtk/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace zeph::gtk {

void start_font_preload()
{
    // Detached: the process may end before it is done (a start handed to a running copy).
    // fontconfig makes its configuration once; whoever asks for it meanwhile waits for that one
    // or takes it when done.
    std::thread([] { FcInit(); }).detach();
}

} // namespace zeph::gtk
