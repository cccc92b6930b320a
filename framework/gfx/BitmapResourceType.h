// The resource type of the interface's bitmaps. Besides being compiled, this header is read by the
// resource-table scripts of the data folder (the content build copies it to "h\"), which take only its
// declarations of Sint32 constants; Sint32 is the 32-bit integer those declarations are written in.
#pragma once

#include <cstdint>

typedef int32_t Sint32;

const Sint32 kResTypeBitmap = 37;
