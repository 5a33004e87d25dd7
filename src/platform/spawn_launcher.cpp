#include "platform/spawn_launcher.h"

#include <glib.h>

namespace zeph {

std::string SpawnLauncher::running_executable() const
{
    gchar* target = g_file_read_link("/proc/self/exe", nullptr);
    if (!target)
        return {};
    std::string path = target;
    g_free(target);
    return path;
}

bool SpawnLauncher::start(const std::string& executable)
{
    // The path is the whole command line: no shell, no search of PATH, no arguments. GLib reaps
    // the child, so none is left behind as a zombie.
    gchar* argv[] = { const_cast<gchar*>(executable.c_str()), nullptr };
    GError* error = nullptr;
    bool started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    g_clear_error(&error);
    return started;
}

std::string program_directory()
{
    std::string executable = SpawnLauncher().running_executable();
    if (executable.empty())
        return ".";
    gchar* dir = g_path_get_dirname(executable.c_str());
    std::string result = dir;
    g_free(dir);
    return result;
}

} // namespace zeph
