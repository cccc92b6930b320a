// The bitmap resources compiled into the program (the splash pictures), made at build time by bmpmake
// as a source file of the build folder. The process entry installs them with the host.
#pragma once

#include <cstddef>

#include "host/ProgramBitmaps.h"

const ProgramBitmap* GetProgramBitmaps(size_t* count);
