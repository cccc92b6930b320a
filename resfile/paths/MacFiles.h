// The system's file dialogs returning length-prefixed paths, and writing a handle's bytes to a file.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"

#include <cstdint>

// 1 when a file was chosen; its path is put in `path` (256 bytes). A chosen path longer than 255
// characters is not accepted (0), as a shortened one would name another file.
[[nodiscard]] int16_t MacGetFileDialog(PStr path, ConstPStr title);
[[nodiscard]] int16_t MacSaveFileDialog(PStr path, ConstPStr title);
// Creates or truncates the file and writes the handle's bytes: 0, or -1 when it cannot be created or
// not every byte was written.
[[nodiscard]] int16_t WriteHandleToFile(MacHandle* handle, const char* path);
