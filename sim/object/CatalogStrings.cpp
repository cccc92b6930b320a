/*
 * Reads the two catalogue texts out of a resource. LoadCatalogStrings fetches and locks the
 * handle, has CatalogStringsDamage judge the bytes, and only then lets ParseCatalogStrings cut
 * them into length-prefixed strings through TakeText. Both output buffers need room for 256 bytes.
 */
#include "sim/object/CatalogStrings.h"

#include "resfile/base/MacHandle.h"
#include "resfile/base/NulEndedTexts.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"

#include <cstring>

namespace {

const uint32_t kCatalogStringsType = TypeCode("CATS");

// Copies the text at `start` up to its NUL or the end of the data; answers where the next text begins.
int32_t TakeText(const uint8_t* data, int32_t size, int32_t start, PStr out) {
    int32_t end = start;
    while (end < size && data[end] != 0) {
        ++end;
    }
    // Only the copy is cut to 255, the most a length byte can hold; the return value still steps
    // over the whole text.
    const int32_t length = end - start < 255 ? end - start : 255;
    out[0] = static_cast<uint8_t>(length);
    if (length > 0) {
        std::memcpy(out + 1, data + start, static_cast<size_t>(length));
    }
    // Without a NUL, end equals size and the answer is size + 1, so the caller's test against size
    // finds no second text.
    return end + 1;
}

}  // namespace

void ParseCatalogStrings(const uint8_t* data, int32_t size, PStr description, PStr name) {
    PStrClear(description);
    PStrClear(name);
    if (data == nullptr || size <= 0) {
        return;
    }
    const int32_t next = TakeText(data, size, 0, description);
    if (next < size) {
        TakeText(data, size, next, name);
    }
}

std::string CatalogStringsDamage(const uint8_t* data, int32_t size) {
    return NulEndedTextsDamage(data, size, {"description", "name"}, 1);
}

bool LoadCatalogStrings(iResFile* file, int16_t id, PStr description, PStr name) {
    PStrClear(description);
    PStrClear(name);
    if (file == nullptr || !file->IsOpen()) {
        return false;
    }
    // Plain bytes: no swap routine.
    MacHandle* handle = file->GetResource(kCatalogStringsType, id, nullptr);
    if (handle == nullptr) {
        return false;
    }
    const uint8_t* data = HLock(handle);
    if (CatalogStringsDamage(data, GetHandleSize(handle)).empty())
        ParseCatalogStrings(data, GetHandleSize(handle), description, name);
    HUnlock(handle);
    (void)file->FreeResource(handle);  // the texts are copied out
    // Also true for a damaged resource, whose texts stay empty.
    return true;
}
