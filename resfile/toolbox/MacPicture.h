// A QuickDraw picture held as a 'PICT' resource: its frame, and its bitmap drawn through an 8-bit
// offscreen bitmap of the game palette into the current port.
#pragma once

#include <cstdint>

#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/toolbox/QuickDraw.h"

class iResFile;

constexpr uint32_t kPictureResType = TypeCode("PICT");

class MacPicture {
public:
    // Flags bit 0: map the colours into the palette afresh at the next decode (after the palette
    // changed).
    static constexpr uint16_t kForceColorReset = 0x0001;

    MacPicture(iResFile* file, int16_t id);
    MacPicture(iResFile* file, ConstPStr name);
    // Takes swapped picture data; no file releases it.
    explicit MacPicture(MacHandle* handle);
    ~MacPicture();
    MacPicture(const MacPicture&) = delete;
    MacPicture& operator=(const MacPicture&) = delete;

    // All zero without data.
    void GetFrame(MacRect* frame) const;
    // The picture at its frame's size, copied (stretched when the sizes differ) to the destination
    // of the current port. A picture without a bitmap it can decode draws a framed box instead.
    void Draw(const MacRect& destination);
    void DrawAt(int16_t h, int16_t v);
    // Decodes into an offscreen of the destination's size so that the picture's point (h, v) lands at
    // its top-left corner, and copies it to the destination.
    void DrawDecoded(int16_t h, int16_t v, const MacRect& destination);

    MacHandle* GetHandle() const { return mHandle; }
    uint16_t GetFlags() const { return mFlags; }
    void SetFlags(uint16_t flags) { mFlags = flags; }

private:
    // Decodes into the offscreen with the picture's point (h, v) at its top-left; the placeholder
    // when the picture cannot be decoded.
    void Render(class OffscreenBitmap& offscreen, int16_t h, int16_t v);

    MacHandle* mHandle;
    iResFile* mFile;
    uint16_t mFlags;
};
