// The 3D library's debug text. Writers flush after each piece; text left unflushed when the program
// ends goes out then, with a newline.
#pragma once

#include "sim/tree/DebugStringStream.h"

DebugStringStream& XRDDebugStream();
