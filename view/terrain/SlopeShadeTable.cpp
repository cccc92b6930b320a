/*
 * Copies a square table of slope shades out of a resource, checking its size before anything is
 * kept, and then serves lookups from the copy. Loading from a file ends in the loading from bytes,
 * and either one first empties the table, so a failure leaves no shades and only the reason for
 * it.
 */
#include "view/terrain/SlopeShadeTable.h"

#include <algorithm>

#include "resfile/base/PString.h"
#include "resfile/files/iResFile.h"

bool SlopeShadeTable::Load(iResFile* file) {
    Release();
    if (file == nullptr || file->IsOpen() == 0) {
        problem_ = "the object file is not open: no 'LGHT' 128";
        return false;
    }
    uint8_t name[256] = {};
    std::string fileName = "the object file";
    // A result of 0 means the name was filled in: its length is in the first byte and its
    // characters follow.
    if (file->GetName(name) == 0)
        fileName.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    MacHandle* handle = file->GetResource(kResType, kResId, nullptr);
    if (handle == nullptr) {
        problem_ = fileName + ": no 'LGHT' 128";
        return false;
    }
    // The shades are copied while the handle is locked, so the table does not depend on the
    // resource once it is freed. A negative size becomes 0 and is refused as too short.
    const bool loaded = LoadBytes(HLock(handle), static_cast<size_t>(std::max(GetHandleSize(handle), 0)), fileName);
    // A table that cannot be given back stays with its file, which frees it on closing.
    (void)file->FreeResource(handle);
    return loaded;
}

bool SlopeShadeTable::LoadBytes(const uint8_t* data, size_t size, const std::string& fileName) {
    Release();
    if (data == nullptr || size < kHeaderBytes) {
        problem_ = fileName + ": 'LGHT' 128 is shorter than its 4-byte header";
        return false;
    }
    const int32_t count = data[3];
    // Fewer than two entries leave no last-but-one entry to hold large indexes to.
    if (count < 2) {
        problem_ = fileName + ": 'LGHT' 128 has " + std::to_string(count) + " entries a side; at least 2 are needed";
        return false;
    }
    const size_t cells = static_cast<size_t>(count) * static_cast<size_t>(count);
    if (size < kHeaderBytes + cells) {
        problem_ = fileName + ": 'LGHT' 128 holds " + std::to_string(size) + " bytes; its " + std::to_string(count) +
                   " x " + std::to_string(count) + " table needs " + std::to_string(kHeaderBytes + cells);
        return false;
    }
    smallest_ = static_cast<int8_t>(data[2]);
    count_ = count;
    shades_.assign(data + kHeaderBytes, data + kHeaderBytes + cells);
    return true;
}

void SlopeShadeTable::Release() {
    smallest_ = 0;
    count_ = 0;
    shades_.clear();
    problem_.clear();
}

uint8_t SlopeShadeTable::Lookup(int32_t i, int32_t j) const {
    if (count_ == 0)
        return 0;
    // With a smallest index of -5 and 11 entries a side, last is 4: an index of 9 is held to 4,
    // and (4, 4) reads entry 9 * 11 + 9 = 108.
    const int32_t last = smallest_ + count_ - 2;
    i = std::clamp(i, smallest_, last);
    j = std::clamp(j, smallest_, last);
    return shades_[static_cast<size_t>((i - smallest_) * count_ + (j - smallest_))];
}
