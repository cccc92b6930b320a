// Shared by the file functions: errno translation and the bookkeeping of the path cache.
#pragma once

#include <string>

#include "host/Win32Types.h"

namespace host::files {

// The Windows error number closest to a POSIX errno. `creating` tells a missing parent folder
// (ERROR_PATH_NOT_FOUND) from a missing file.
DWORD ErrorFromErrno(int error, bool creating);
// Sets the thread's last error from errno and returns FALSE, for one-line failure paths.
BOOL FailFromErrno(bool creating = false);
// ASCII case folding: never the C library's locale.
char FoldCase(char c);
bool EqualNoCase(const std::string& a, const std::string& b);
// host::ResolvePath, also telling whether the path is known not to exist: a component was missed in
// a listing read and unchanged since. False says nothing either way (the folder could not be read).
std::string ResolvePathNotingMissing(const char* gamePath, bool& knownMissing);
// The game path as given ('/' for its separators, a drive letter replaced by its root, and its "." and
// empty parts kept), each part that exists spelled as on disk and the rest in UTF-8: the name a message
// shows, which is the one the user gave, on disk.
std::string SpelledPath(const char* gamePath);
// The upper-case letters of the drives: C and every letter given a root, in order.
std::string DriveLetters();

}  // namespace host::files
