#pragma once

#include <string>

namespace zeph {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // The running executable's full path.
    virtual std::string running_executable() const = 0;
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool start(const std::string& executable) = 0;
};

} // namespace zeph
