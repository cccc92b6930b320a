// A reader over one resource: the open file that holds it, its size and its name. The stream owns
// the file: closing or destroying the stream closes and frees it.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"

class cIJXFile;

class cJXResStream {
public:
    // Takes a reference on `file` (released on Close or destruction).
    cJXResStream(cIJXFile* file, int32_t baseOffset);
    ~cJXResStream();
    cJXResStream(const cJXResStream&) = delete;
    cJXResStream& operator=(const cJXResStream&) = delete;

    // Bytes read from the current position; 0 without a file. Not clipped to the resource's size.
    uint32_t Read(void* buffer, uint32_t count);
    // Offsets 0 to the size are allowed; otherwise false with the position unchanged.
    bool Seek(int32_t offset);
    bool GetName(cQLString* out);
    void SetName(const cQLString& name) { mName = name; }
    int32_t GetSize() const { return mSize; }
    void SetSize(int32_t size) { mSize = size; }
    // Closes and frees the file; false when there is none.
    bool Close();

private:
    cIJXFile* mFile;
    int32_t mSize = 0;
    int32_t mBaseOffset;
    cQLString mName;
};
