// The C stdio way to a file, for code that writes text with fprintf. Code above the host opens files
// this way or through CreateFileA (host/Files.h), never with fopen itself.
#pragma once

#include <cstdio>

namespace host {

// fopen of a game path: the path resolved as CreateFileA resolves it, a path that is not a file
// refused (nullptr, errno EISDIR or EINVAL: a FIFO or device would block), and the folder listings
// forgotten when the mode may create the file. `mode` is fopen's ("w", "a", "r"...).
std::FILE* OpenStdioFile(const char* gamePath, const char* mode);

}  // namespace host
