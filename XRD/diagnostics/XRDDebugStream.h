// The 3D library's debug text. Writers flush after each piece; text left unflushed when the program
// ends goes out then, with a newline.
#pragma once

#include "framework/platform/DebugStringStream.h"

DebugStringStream& XRDDebugStream();
