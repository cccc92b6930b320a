// Files the editor writes at paths the user typed (game paths: drive letters and '\' allowed).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Makes the file at `gamePath` anew for writing text; null when it cannot be made (a missing folder,
// a folder or device of that name, no right to write).
std::FILE* CreateTextFile(const std::string& gamePath);
// The alert that names a file the editor could not make.
void AlertCannotCreate(const std::string& gamePath);
// The alert that a path chosen in a file dialog was longer than the `limit` characters the editor takes
// (`needed` bytes with its ending NUL); nothing was opened or saved.
void AlertPathTooLong(size_t needed, size_t limit);
