#include "platform/single_instance.h"

#include <gio/gio.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace zeph {

namespace {

int on_command_line(GApplication*, GApplicationCommandLine* command_line, SingleInstance* self)
{
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(command_line, &argc);
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    g_strfreev(argv);
    const gchar* cwd = g_application_command_line_get_cwd(command_line);
    StartRequest request = read_start_arguments(arguments, cwd ? cwd : "/");
    // The messages belong on the terminal of the start that brought the arguments.
    for (const std::string& message : request.messages)
        g_application_command_line_printerr(command_line, "ZephBrowser: %s\n", message.c_str());
    if (self->on_start)
        self->on_start(request);
    return 0;
}

} // namespace

SingleInstance::SingleInstance(const std::string& application_id, bool separate)
{
    int flags = G_APPLICATION_HANDLES_COMMAND_LINE;
    if (separate)
        flags |= G_APPLICATION_NON_UNIQUE;
    m_application = g_application_new(application_id.c_str(), static_cast<GApplicationFlags>(flags));
    g_signal_connect(m_application, "command-line", G_CALLBACK(on_command_line), this);
}

SingleInstance::~SingleInstance() { g_object_unref(m_application); }

bool SingleInstance::another_is_running()
{
    GError* error = nullptr;
    if (!g_application_register(m_application, nullptr, &error)) {
        std::cerr << "ZephBrowser: running without single-window hand-over: " << error->message << "\n";
        g_error_free(error);
        return false;
    }
    return g_application_get_is_remote(m_application);
}

int SingleInstance::hand_over(int argc, char** argv) { return g_application_run(m_application, argc, argv); }

bool SeparateWindowLauncher::start(const std::string& executable)
{
    if (executable.empty() || executable != m_inner.running_executable())
        return m_inner.start(executable);
    gchar* argv[] = { const_cast<gchar*>(executable.c_str()), const_cast<gchar*>(new_window_flag), nullptr };
    GError* error = nullptr;
    bool started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    g_clear_error(&error);
    return started;
}

} // namespace zeph
