#pragma once

// One running copy per data folder: a later start hands its command line to the running copy over
// D-Bus (GApplication) and exits with the status that copy gives back.

#include "platform/process_launcher.h"
#include "platform/start_arguments.h"

#include <functional>
#include <string>

typedef struct _GApplication GApplication;

namespace zeph {

class SingleInstance {
public:
    // A `separate` copy (the menu's new window) neither hands over nor takes over later starts.
    SingleInstance(const std::string& application_id, bool separate);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Registers on the session bus; true when another copy already holds the id. Without a
    // session bus this copy simply runs on its own.
    bool another_is_running();
    // Passes this start's command line to the running copy; returns its exit status.
    int hand_over(int argc, char** argv);

    // In the running copy, for each later start: its arguments, read against its working folder.
    std::function<void(const StartRequest&)> on_start;

private:
    GApplication* m_application = nullptr;
};

// Starts the program's own executable with the new-window flag, so that it opens a window of its
// own instead of handing over to this one; anything else goes to `inner` unchanged.
class SeparateWindowLauncher final : public ProcessLauncher {
public:
    explicit SeparateWindowLauncher(ProcessLauncher& inner)
        : m_inner(inner)
    {
    }
    std::string running_executable() const override { return m_inner.running_executable(); }
    bool start(const std::string& executable) override;

private:
    ProcessLauncher& m_inner;
};

} // namespace zeph
