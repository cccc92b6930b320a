// The names the editor's windows and messages give files: as every message shows a name (host::ShownName),
// the name on disk, its bytes that are not UTF-8 and its control characters escaped.
#pragma once

#include <string>

class iResFile;

// The last part of the game path, as a message shows it; the whole when it has no separator.
std::string ShownFileName(const std::string& gamePath);
// The last part of the file's path, shown so; empty without a file or a name.
std::string ResFileName(iResFile* file);
// The file's whole path, shown so; empty without a file or a name.
std::string ResFilePath(iResFile* file);
