// Why a path the game names cannot be reached, for messages that say more than "is missing".
#pragma once

#include <string>

namespace host {

// Why the game path cannot be reached at all: "leads round a loop of symbolic links", "is too long a
// path to open", "cannot be reached (permission denied)", "lies below a file, not a folder" or "is
// missing"; empty when the path exists.
std::string UnreachablePathReason(const char* gamePath);

}  // namespace host
