/*
 * Finds the 'TMPL' resource that describes a type and reads single fields of a resource's data by
 * it. FindTemplate gives the template's handle, the reader wraps its bytes in a TemplateSpan, and
 * GetField locates a field there and takes its value from the data.
 */
#include "editor/browsers/TemplateFieldReader.h"

#include <cstring>

#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ByteSwap.h"
#include "resfile/swap/TemplateSwap.h"

MacHandle* FindTemplate(iResFile* file, uint32_t type) {
    if (file == nullptr)
        return nullptr;
    // Runs from the last index down, so of several matching templates the one with the highest
    // index is returned.
    for (int16_t index = file->CountResources(TypeCode("TMPL")); index >= 1; --index) {
        MacHandle* handle = file->GetIndResource(TypeCode("TMPL"), index, SwapTemplate);
        if (handle == nullptr || file->GetError() != 0)
            continue;
        uint8_t name[256] = {0};
        file->GetResourceName(handle, name);
        if (file->GetError() != 0 || name[0] < 4)
            continue;
        if (ReadBig32(name + 1) == type)
            return handle;
    }
    return nullptr;
}

// The data pointers are taken once here, so both handles must keep their data in place while the
// reader is used.
TemplateFieldReader::TemplateFieldReader(MacHandle* templateHandle, MacHandle* dataHandle, int32_t native)
    : mSpan(new TemplateSpan{templateHandle != nullptr ? templateHandle->data : nullptr,
                             templateHandle != nullptr ? GetHandleSize(templateHandle) : 0}),
      mData(dataHandle),
      mBytes(dataHandle != nullptr ? dataHandle->data : nullptr),
      mSwap(native == 0) {}

TemplateFieldReader::~TemplateFieldReader() {
    delete mSpan;
}

int32_t TemplateFieldReader::GetField(int32_t n, PStr name, int32_t* value) {
    if (n < 0)
        return 0;
    TemplateField field;
    int32_t found = -1;
    // Fields of size 0 are passed over in the count: with sizes 2, 0 and 4, n = 1 gives the third
    // field.
    for (int32_t index = 0; found < n; ++index) {
        if (mSpan->FindField(index, &field) == 0)
            return 0;
        if (field.size != 0)
            ++found;
    }
    if (mData == nullptr || GetHandleSize(mData) < field.offset + field.size)
        return 0;
    PStrCopy(field.entry, name);
    uint8_t* at = mBytes + field.offset;
    const bool swap = mSwap && field.size >= 2;
    if (swap)
        field.size == 2 ? ByteSwap16(at) : ByteSwap32(at);
    if (field.size == 1) {
        *value = field.isSigned ? static_cast<int8_t>(*at) : *at;
    } else if (field.size == 2) {
        int16_t v;
        std::memcpy(&v, at, 2);
        *value = field.isSigned ? v : static_cast<uint16_t>(v);
    } else {
        std::memcpy(value, at, 4);
    }
    // Swaps the bytes back, so that the resource's data is left as it was found.
    if (swap)
        field.size == 2 ? ByteSwap16(at) : ByteSwap32(at);
    return 1;
}
