/*
 * Wraps one GDI region that is created with the object and deleted with it, and moves it to and
 * from the port's clip. Whatever the operation, the handle stays the same and its contents are
 * replaced.
 */
#include "resfile/toolbox/MacRegion.h"

namespace {
// The region of a port without a clip: wider than any 16-bit drawing.
constexpr int kNoClipExtent = 32000;
}  // namespace

MacRegion::MacRegion() : mRegion(CreateRectRgn(0, 0, 0, 0)), mValid(1) {}

MacRegion::MacRegion(const MacRect& rect)
    : mRegion(CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom)), mValid(1) {}

MacRegion::~MacRegion() {
    DeleteObject(mRegion);
}

void MacRegion::GetClip() {
    // GetClipRgn gives 0 for no clip, 1 for a copied clip and -1 for an error, which leaves the
    // object unchanged. The wide rectangle lets a later Sect with another region yield that
    // region.
    const int result = GetClipRgn(gPortDC, mRegion);
    if (result == 0) {
        HRGN everything = CreateRectRgn(-kNoClipExtent, -kNoClipExtent, kNoClipExtent, kNoClipExtent);
        CombineRgn(mRegion, everything, nullptr, RGN_COPY);
        DeleteObject(everything);
        mValid = 0;
    } else if (result == 1) {
        mValid = 1;
    }
}

void MacRegion::SetClip() {
    SelectClipRgn(gPortDC, mValid ? mRegion : nullptr);
}

void MacRegion::Sect(const MacRegion& other) {
    CombineRgn(mRegion, mRegion, other.mRegion, RGN_AND);
    mValid = 1;
}

void MacRegion::Copy(HRGN region) {
    CombineRgn(mRegion, region, nullptr, RGN_COPY);
    mValid = 1;
}

int16_t MacRegion::ContainsPoint(MacPoint point) const {
    return !mValid || PtInRegion(mRegion, point.h, point.v) ? 1 : 0;
}

void MacRegion::GetBounds(MacRect* bounds) const {
    RECT box{};
    if (GetRgnBox(mRegion, &box) == RGN_ERROR)
        box = RECT{0, 0, 0, 0};
    WinRectToMacRect(bounds, &box);
}
