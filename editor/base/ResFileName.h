// The name the editor's windows give a resource file: the last part of its path.
#pragma once

#include <string>

class iResFile;

// The part of `path` after its last '/' or '\'; the whole path when it has none.
std::string LastPathPart(const std::string& path);
// The last part of the file's path; empty without a file or a name.
std::string ResFileName(iResFile* file);
