#pragma once

#include <string>

namespace zeph {

// The bytes of a built-in resource file, by its path under resources/ ("badges/certified.png");
// empty when there is none.
std::string resource_bytes(const std::string& path);

} // namespace zeph
