// A path in a tool's message, shown as the game shows a name in its messages.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

// `path` as a message shows it (host::ShownSystemName): its UTF-8 letters as letters, each byte that is not
// UTF-8 and each control character as "\xNN", in UTF-8 for the terminal; as given, not quoted (a
// std::filesystem::path written with << is quoted, each '\' in it doubled).
std::string ShownPath(const std::filesystem::path& path);

}  // namespace tools
