// Loading the interface's bitmaps by resource id: through the application's resource manager, or
// from an object resource file's 'BMP_' resources.
#pragma once

#include <cstdint>
#include <string>

#include "framework/gfx/BitmapResourceType.h"

class cJXBMP;
class cJXResMgr;
class iResFile;

// False when the id cannot be opened; true once opened, with *out null when the bitmap could not be
// read. `colorCode` is the buffer's colour format code.
bool LoadBMPResource(int32_t id, cJXBMP** out, int32_t colorCode);
// The same through a given manager (the application's one is used above).
bool LoadBMPResourceFrom(cJXResMgr* manager, int32_t id, cJXBMP** out, int32_t colorCode);
// True when the file's 'BMP_' resource with that id loaded.
bool LoadBMPFromResFile(iResFile* file, int32_t id, cJXBMP** out, int32_t colorCode);
// Why the application's bitmap `id` did not load, `listed` being what LoadBMPResource answered, for a
// sentence starting with `kind` ("Interface bitmap 7 (\"Res\\UI\\x.bmp\") cannot be opened: ...").
std::string BMPResourceProblem(const char* kind, int32_t id, bool listed);
