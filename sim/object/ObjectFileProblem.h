// How a fault of an object file is said: the file named as the game opened it, and each text once a
// run, since the definitions of one file (the parts of a multi-tile object) and the trees that ask again
// would otherwise say it over and over.
#pragma once

#include <cstdint>
#include <string>

struct MacHandle;
class iResFile;

// "object file \"Objects/Lamp\""; a file without a name (or none) is said as "".
std::string ObjectFileText(iResFile* file);

// Reports the text unless it was said before in this run.
void SayObjectFileProblemOnce(const std::string& text);

// The size of a resource whose every byte is 0 and that is longer than `emptySize`, the size of the
// shortest whole one that is all 0; else 0. Such a resource is one wiped in place.
int32_t ZeroedSize(const MacHandle* handle, int32_t emptySize);
