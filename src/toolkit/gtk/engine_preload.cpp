#include "toolkit/gtk/engine_preload.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

namespace zeph::gtk {

namespace {

// The directory Mesa's loader takes its driver from: the first entry of its override, else the
// dri folder beside its EGL vendor library.
std::string driver_dir(void* egl_vendor)
{
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
        std::string first(paths);
        return first.substr(0, first.find(':'));
    }
    char origin[PATH_MAX] = {};
    if (!egl_vendor || dlinfo(egl_vendor, RTLD_DI_ORIGIN, origin) != 0)
        return {};
    return std::string(origin) + "/dri";
}

void preload()
{
    // The flags the users of each library open it with, so that their own dlopen later finds it
    // loaded as they want it and has nothing left to do.
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_LAZY);
    dlopen("libGLX_mesa.so.0", RTLD_LAZY);
    dlopen("libGLESv2.so.2", RTLD_LAZY);
    // Mesa's gallium drivers are one file under many names; the software one exists everywhere.
    if (std::string dir = driver_dir(egl); !dir.empty())
        dlopen((dir + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    // The handles stay open: the engine uses these libraries for the life of the process.
}

} // namespace

void start_font_preload()
{
    // Detached like the library preload. fontconfig makes its configuration once; whoever asks
    // for it meanwhile waits for that one or takes it when done.
    std::thread([] { FcInit(); }).detach();
}

void start_engine_preload()
{
    // Detached: the process may end before it is done (a start handed to a running copy), and
    // the dynamic linker's own lock orders it against any exit or other library load.
    std::thread(preload).detach();
}

} // namespace zeph::gtk
