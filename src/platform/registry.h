#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zeph {

// The per-user registry stand-in: one group per key path, DWORD values as integers.
class Registry {
public:
    virtual ~Registry() = default;
    // Creates the key when missing, overwrites an existing value. False when it cannot be stored.
    virtual bool set_dword(const std::string& key, const std::string& name, std::uint32_t value) = 0;
    virtual std::optional<std::uint32_t> dword(const std::string& key, const std::string& name) const = 0;
};

} // namespace zeph
