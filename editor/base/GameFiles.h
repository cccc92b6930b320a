// Files the editor writes at paths the user typed (game paths: drive letters and '\' allowed).
#pragma once

#include <cstdio>
#include <string>

// Makes the file at `gamePath` anew for writing text; null when it cannot be made (a missing folder,
// a folder or device of that name, no right to write).
std::FILE* CreateTextFile(const std::string& gamePath);
// The alert that names a file the editor could not make.
void AlertCannotCreate(const std::string& gamePath);
