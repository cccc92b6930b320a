#include "resfile/swap/ObjectDefinition.h"

#include "resfile/files/iResFile.h"
#include "resfile/swap/ByteSwap.h"

#include <cstring>

namespace {

void Swap32At(uint8_t* data, int32_t size, int32_t offset) {
    if (offset + 4 <= size) {
        ByteSwap32(data + offset);
    }
}

void Swap16Range(uint8_t* data, int32_t size, int32_t from, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t offset = from + 2 * i;
        if (offset + 2 <= size) {
            ByteSwap16(data + offset);
        }
    }
}

int32_t Get32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Put32(uint8_t* p, int32_t v) {
    std::memcpy(p, &v, 4);
}

}  // namespace

void ObjdSwapProc(void* data, int32_t size) {
    auto* bytes = static_cast<uint8_t*>(data);
    Swap32At(bytes, size, 0);
    Swap16Range(bytes, size, 4, 12);
    Swap32At(bytes, size, 28);
    Swap16Range(bytes, size, 32, 26);
}

bool IsKnownObjectDefinitionVersion(int32_t version) {
    return version >= kObjdOldestVersion && version <= kObjdCurrentVersion;
}

uint8_t UpgradeObjectDefinition(iResFile* file, MacHandle* handle) {
    if (handle == nullptr || GetHandleSize(handle) < 4) {
        return 0;
    }
    const int32_t version = Get32(HLock(handle));
    HUnlock(handle);
    if (!file->IsWritable() || version == kObjdCurrentVersion) {
        return 0;
    }
    // A version no upgrade knows is damage, and stamping it as current would make the damage look
    // sound: it is left as it is.
    if (!IsKnownObjectDefinitionVersion(version)) {
        return 0;
    }
    // Only a shorter definition is resized: a longer one keeps the bytes the layout has no field for,
    // so that writing it back loses nothing.
    if (GetHandleSize(handle) < kObjdCurrentSize && SetHandleSize(handle, kObjdCurrentSize) != 0) {
        return 0;
    }
    uint8_t* data = HLock(handle);
    if (version == 133) {
        std::memset(data + 20, 0, 4);
    }
    if (version == 133 || version == 134) {
        uint8_t name[256];
        name[0] = 0;
        file->GetResourceName(handle, name);
        int32_t sum = 0;
        for (int i = 0; i <= name[0]; ++i) {
            sum += name[i];
        }
        Put32(data + 28, sum);
    }
    Put32(data, kObjdCurrentVersion);
    HUnlock(handle);
    return 1;
}
