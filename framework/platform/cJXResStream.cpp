/*
 * Reads one resource through an open file, on which the stream holds a reference from construction
 * to Close. Positions given to Seek count from the resource's base offset, and its limit is the
 * size set through SetSize, which is 0 until then.
 */
#include "framework/platform/cJXResStream.h"

#include "framework/platform/cIJXFile.h"

cJXResStream::cJXResStream(cIJXFile* file, int32_t baseOffset) : mFile(file), mBaseOffset(baseOffset) {
    if (mFile != nullptr)
        mFile->AddRef();
}

cJXResStream::~cJXResStream() {
    Close();
}

uint32_t cJXResStream::Read(void* buffer, uint32_t count) {
    if (mFile == nullptr)
        return 0;
    // Goes in as the bytes wanted and comes back as the bytes read.
    uint32_t done = count;
    if (!mFile->Read(buffer, done))
        return 0;
    return done;
}

bool cJXResStream::Seek(int32_t offset) {
    if (mFile == nullptr || offset < 0 || offset > mSize)
        return false;
    // Added in 64 bits, so that a large base plus offset is refused below and does not overflow.
    const int64_t target = static_cast<int64_t>(mBaseOffset) + offset;
    if (target > INT32_MAX)
        return false;
    return mFile->Seek(static_cast<int32_t>(target), 0) == static_cast<uint32_t>(target);
}

bool cJXResStream::GetName(cQLString* out) {
    *out = mName;
    return true;
}

bool cJXResStream::Close() {
    if (mFile == nullptr)
        return false;
    mFile->Close();
    // The last reference: the file object is deleted and leaves the list of live files now, not at
    // shut-down.
    mFile->Release();
    // Makes a second Close, or the destructor after a Close, do nothing.
    mFile = nullptr;
    return true;
}
