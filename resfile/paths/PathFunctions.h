// Splitting paths into folder and file name (standard strings, and length-prefixed strings with
// either DOS separators or Mac ':' separators), colon paths made DOS paths, and extensions.
#pragma once

#include "resfile/base/PString.h"

#include <cstdint>
#include <string>

// Up to and including the last '\' or '/'; "" when there is none.
void SplitPathDirectory(const std::string& path, std::string& directory);
// After the last '\' or '/'; the whole path when there is none.
void SplitPathFileName(const std::string& path, std::string& name);
// Separators are ':' with the colon flag, otherwise '\' and '/'.
void PStrPathDirectory(ConstPStr path, PStr directory, int16_t colons);
void PStrPathFileName(ConstPStr path, PStr name, int16_t colons);
// "vol:dir:file" becomes "vol\dir\file" and a run of n colons n - 1 times "..\"; a path holding a
// '\' is already a DOS path and is left alone. Returns 0, or -1 (path unchanged) when the result
// would not fit in 255 characters.
[[nodiscard]] int16_t MacPathToDosPath(PStr path);
// From the last '.' (included); "" without one.
void PStrGetExtension(ConstPStr name, PStr extension);
void PStrSplitExtension(ConstPStr name, PStr base, PStr extension);
