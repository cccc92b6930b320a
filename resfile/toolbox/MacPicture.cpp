/*
 * Loads a picture resource and paints it into the current port by way of a temporary 8-bit bitmap.
 * Draw and DrawDecoded differ in the size of that bitmap and in which picture point goes to its
 * corner; both let Render fill it and then copy it out. The resource is byte-swapped on loading,
 * which is why the frame can be copied out of the data as it stands.
 */
#include "resfile/toolbox/MacPicture.h"

#include "resfile/files/iResFile.h"
#include "resfile/toolbox/OffscreenBitmap.h"
#include "resfile/toolbox/PictDecoder.h"

#include <cstring>

namespace {
uint8_t* DataOf(MacHandle* handle) {
    return handle != nullptr ? HLock(handle) : nullptr;
}
}  // namespace

MacPicture::MacPicture(iResFile* file, int16_t id)
    : mHandle(file->GetResource(kPictureResType, id, SwapPicture)), mFile(file), mFlags(0) {}

MacPicture::MacPicture(iResFile* file, ConstPStr name)
    : mHandle(file->GetNamedResource(kPictureResType, name, SwapPicture)), mFile(file), mFlags(0) {}

MacPicture::MacPicture(MacHandle* handle) : mHandle(handle), mFile(nullptr), mFlags(0) {}

MacPicture::~MacPicture() {
    if (mFile != nullptr && mHandle != nullptr) {
        // A picture that cannot be given back stays with its file, which frees it on closing.
        (void)mFile->FreeResource(mHandle);
    }
}

void MacPicture::GetFrame(MacRect* frame) const {
    *frame = MacRect{0, 0, 0, 0};
    const uint8_t* data = DataOf(mHandle);
    if (data != nullptr && GetHandleSize(mHandle) >= kPictOpcodesOffset)
        std::memcpy(frame, data + kPictFrameOffset, sizeof(MacRect));
}

void MacPicture::Render(OffscreenBitmap& offscreen, int16_t h, int16_t v) {
    MacRect frame;
    GetFrame(&frame);
    MacRect bounds;
    uint8_t* topRow = nullptr;
    int32_t stride = 0;
    offscreen.BeginDrawGetBits(nullptr, &bounds, &topRow, &stride);
    // The offsets say where picture column 0 and row 0 land. With frame.left 10 and h 30 the
    // column offset is -20, so picture column 20 becomes the leftmost one shown; Draw passes the
    // frame's own corner and gets 0.
    const bool decoded =
        DecodePictBits(DataOf(mHandle), GetHandleSize(mHandle), topRow, stride, bounds.right - bounds.left,
                       bounds.bottom - bounds.top, frame.left - h, frame.top - v, (mFlags & kForceColorReset) != 0);
    if (decoded) {
        // Cleared only after a successful decode, so a failed one leaves the request standing for
        // the next.
        mFlags &= static_cast<uint16_t>(~kForceColorReset);
    } else {
        MacEraseRect(&bounds);
        MacFrameRect(&bounds);
    }
    offscreen.EndDraw();
}

void MacPicture::Draw(const MacRect& destination) {
    if (DataOf(mHandle) == nullptr)
        return;
    MacRect frame;
    GetFrame(&frame);
    const int16_t h = frame.left;
    const int16_t v = frame.top;
    MacOffsetRect(&frame, static_cast<int16_t>(-h), static_cast<int16_t>(-v));
    OffscreenBitmap offscreen;
    if (!offscreen.Create(frame))
        return;
    Render(offscreen, h, v);
    // Render has already put the caller's port back, so the copy goes there and not into the
    // offscreen itself.
    offscreen.CopyBits(frame, destination);
}

void MacPicture::DrawAt(int16_t h, int16_t v) {
    MacRect frame;
    GetFrame(&frame);
    MacOffsetRect(&frame, static_cast<int16_t>(h - frame.left), static_cast<int16_t>(v - frame.top));
    Draw(frame);
}

void MacPicture::DrawDecoded(int16_t h, int16_t v, const MacRect& destination) {
    if (DataOf(mHandle) == nullptr)
        return;
    MacRect area = destination;
    MacOffsetRect(&area, static_cast<int16_t>(-area.left), static_cast<int16_t>(-area.top));
    OffscreenBitmap offscreen;
    if (!offscreen.Create(area))
        return;
    Render(offscreen, h, v);
    offscreen.CopyBits(area, destination);
}
