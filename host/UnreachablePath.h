// Why a path the game names cannot be reached, for messages that say more than "is missing".
#pragma once

#include <string>

namespace host {

// Why the game path cannot be reached at all: "leads round a loop of symbolic links", "is too long a
// path to open", "cannot be reached (permission denied)", "lies below a file, not a folder" or "is
// missing"; empty when the path exists.
std::string UnreachablePathReason(const char* gamePath);
// Why the files of the game folder cannot be listed or opened: the folder's UnreachablePathReason, or "is
// too long a path for the files in it to be opened" when `entry` (a name or a pattern) in it would be a path
// too long to open; empty when they can be.
std::string UnlistableFolderReason(const char* gameFolder, const char* entry);

}  // namespace host
