#include "framework/gfx/JXBMPResource.h"

#include "framework/gfx/cJXBMP.h"
#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cJXResStream.h"

bool LoadBMPResource(int32_t id, cJXBMP** out, int32_t colorCode) {
    *out = nullptr;
    return LoadBMPResourceFrom(GetAppResMgr(), id, out, colorCode);
}

bool LoadBMPResourceFrom(cJXResMgr* manager, int32_t id, cJXBMP** out, int32_t colorCode) {
    *out = nullptr;
    cJXResStream* stream = nullptr;
    if (manager == nullptr || !manager->OpenResource(id, kResTypeBitmap, &stream))
        return false;
    *out = CreateBMPFromStream(stream, false, colorCode);
    delete stream;
    return true;
}

bool LoadBMPFromResFile(iResFile* file, int32_t id, cJXBMP** out, int32_t colorCode) {
    *out = CreateBMPFromResFile(file, id, false, colorCode);
    return *out != nullptr;
}
