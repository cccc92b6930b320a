// What code that writes a new file asks first: whether its name fits the system, whether something
// other than a file stands at that name, and whether the folder takes new files at all.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// The longest name of one file or folder the system takes, in bytes of its UTF-8 (host/SystemText.h):
// a letter of the game's past ASCII takes two or three.
constexpr size_t kMaxNameBytes = 255;

// What stands at the game path that a save may not simply delete to write a file of that name:
// NotAFileReason's kinds (host/Files.h), and "is a symbolic link to nothing" (a file written there would
// be made wherever the link points). Empty when nothing is there, or a file or a link to one.
std::string InTheWayReason(const char* gamePath);
// Whether files can be made in the folder at the game path: not when it is marked read-only (no write
// permission for its owner, as GetFileAttributesA tells of a file), when this process may not write
// it, or when it is on a read-only file system.
bool FolderTakesNewFiles(const char* gameFolder);

}  // namespace host
