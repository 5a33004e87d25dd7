#pragma once

#include "platform/process_launcher.h"

namespace zeph {

class SpawnLauncher final : public ProcessLauncher {
public:
    std::string running_executable() const override;
    bool start(const std::string& executable) override;
};

// The directory of the running executable.
std::string program_directory();

} // namespace zeph
