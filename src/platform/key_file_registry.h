#pragma once

#include "platform/registry.h"

#include <string>

namespace zeph {

// The registry stand-in: a GLib key file, one group per key path, rewritten atomically on each set.
class KeyFileRegistry final : public Registry {
public:
    explicit KeyFileRegistry(std::string path);
    bool set_dword(const std::string& key, const std::string& name, std::uint32_t value) override;
    std::optional<std::uint32_t> dword(const std::string& key, const std::string& name) const override;

    // <user config dir>/ZephBrowser/registry.ini
    static std::string default_path();

private:
    std::string m_path;
};

} // namespace zeph
