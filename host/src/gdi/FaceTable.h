// The game's face names and the DejaVu faces that stand in for them.
#pragma once

#include <string>
#include <string_view>

namespace host::detail {

// The folder of the DejaVu TrueType files.
inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// The DejaVu file name (without folder) for a face name, bold and italic; unknown faces read as
// DejaVu Sans. Face names compare without regard to case.
std::string DejaVuFileFor(std::string_view faceName, bool bold, bool italic);

}  // namespace host::detail
