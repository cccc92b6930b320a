/*
 * Builds an 8-bit DIB section in a memory device context and gives two ways to fill it: GDI
 * drawing through the port, or direct writes to its rows. Creation sets up the context, colour
 * table, row address and stride together, and Dispose undoes them and clears the fields. Drawing
 * is bracketed by a begin call, which saves the current port, and EndDraw, which restores it;
 * CopyBits then goes to whichever port is current.
 */
#include "resfile/toolbox/OffscreenBitmap.h"

#include "resfile/toolbox/MacPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

struct EightBitInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[ToolboxPalette::kEntryCount];
};

constexpr WORD kBitsPerPixel = 8;

// DIB rows are padded to a multiple of four bytes: width 5 takes 8 bytes, width 8 also takes 8.
int32_t RowBytes(int32_t width) {
    return (width + 3) & ~3;
}

}  // namespace

OffscreenBitmap::OffscreenBitmap() {
    Reset();
}

OffscreenBitmap::OffscreenBitmap(const MacRect& rect) {
    Reset();
    Create(rect);
}

OffscreenBitmap::~OffscreenBitmap() {
    if (mBitmap != nullptr)
        Dispose();
}

void OffscreenBitmap::Reset() {
    mBitmap = nullptr;
    mOldBitmap = nullptr;
    mDC = nullptr;
    mSavedPort = MacPort{nullptr, nullptr};
    mBounds = MacRect{0, 0, 0, 0};
    mPalette = nullptr;
    mTopRow = nullptr;
    mStride = 0;
}

bool OffscreenBitmap::Create(const MacRect& rect) {
    return CreateWithPalette(rect, GetGamePalette());
}

bool OffscreenBitmap::CreateWithPalette(const MacRect& rect, const ToolboxPalette* palette) {
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    // The sides are differences of 16-bit values and can exceed 16 bits: left -20000 and right
    // 20000 give 40000, which is refused.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return false;
    mPalette = palette;
    mDC = CreateCompatibleDC(gPortDC);
    if (mDC == nullptr)
        return false;
    EightBitInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;  // positive: bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = kBitsPerPixel;
    info.header.biCompression = BI_RGB;
    for (int32_t i = 0; palette != nullptr && i < ToolboxPalette::kEntryCount; ++i) {
        const ToolboxColor c = palette->GetColor(i);
        info.colors[i] = RGBQUAD{c.blue, c.green, c.red, 0};
    }
    void* bits = nullptr;
    mBitmap = CreateDIBSection(mDC, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (mBitmap == nullptr || bits == nullptr) {
        DeleteDC(mDC);
        Reset();
        return false;
    }
    // Colours travel in the section's colour table; there are no palette objects to select.
    mOldBitmap = SelectObject(mDC, mBitmap);
    const int32_t rowBytes = RowBytes(width);
    // In a bottom-up section the top row is the last in memory. For width 5 and height 3 the rows
    // take 8 bytes each, so the top row starts at bits + 16 and the stride is -8.
    mTopRow = static_cast<uint8_t*>(bits) + static_cast<size_t>(height - 1) * static_cast<size_t>(rowBytes);
    mStride = -rowBytes;
    mBounds = rect;
    return true;
}

bool OffscreenBitmap::CreateFromPicture(MacPicture& picture) {
    if (mBitmap == nullptr) {
        MacRect frame;
        picture.GetFrame(&frame);
        MacOffsetRect(&frame, static_cast<int16_t>(-frame.left), static_cast<int16_t>(-frame.top));
        Create(frame);
    }
    if (mBitmap == nullptr)
        return false;
    BeginDraw(nullptr);
    // Draw uses an offscreen of its own and restores this bitmap as the port before copying, so
    // the picture lands here, stretched if an existing bitmap differs in size from the frame.
    picture.Draw(mBounds);
    EndDraw();
    return true;
}

void OffscreenBitmap::GetBounds(MacRect* bounds) const {
    *bounds = mBitmap != nullptr ? mBounds : MacRect{0, 0, 0, 0};
}

void OffscreenBitmap::BeginDrawGetBits(const MacRect* rect, MacRect* clipped, uint8_t** topRow, int32_t* stride) {
    if (rect != nullptr)
        MacSectRect(&mBounds, rect, clipped);
    else
        *clipped = mBounds;
    // There is one slot for the saved port, so each begin needs its EndDraw before the next begin
    // on the same object; otherwise the slot would hold this bitmap's own port.
    MacGetPort(&mSavedPort);
    MacSetPortDC(mDC);
    *topRow = mTopRow;
    *stride = mStride;
}

void OffscreenBitmap::BeginDraw(const MacRect* rect) {
    MacRect clipped;
    BeginDrawGetBits(rect, &clipped, &mTopRow, &mStride);
}

void OffscreenBitmap::EndDraw() {
    MacSetPort(mSavedPort);
}

bool OffscreenBitmap::ContainsBytes(const void* address, int32_t count) const {
    if (mTopRow == nullptr || count < 0)
        return false;
    const int32_t rows = mBounds.bottom - mBounds.top;
    // The stride is negative, so the bottom row has the lowest address and the pixels end one row
    // length above the top row's start. Row padding counts as inside. Comparing the count with the
    // space left avoids forming an address past the end.
    const uint8_t* lowest = mTopRow + static_cast<std::ptrdiff_t>(rows - 1) * mStride;
    const uint8_t* end = mTopRow - mStride;
    const auto* first = static_cast<const uint8_t*>(address);
    return first >= lowest && first <= end && count <= end - first;
}

void OffscreenBitmap::CopyBits(const MacRect& source, const MacRect& destination) {
    const int sw = source.right - source.left;
    const int sh = source.bottom - source.top;
    const int dw = destination.right - destination.left;
    const int dh = destination.bottom - destination.top;
    if (sw == dw && sh == dh)
        BitBlt(gPortDC, destination.left, destination.top, dw, dh, mDC, source.left, source.top, SRCCOPY);
    else
        StretchBlt(gPortDC, destination.left, destination.top, dw, dh, mDC, source.left, source.top, sw, sh, SRCCOPY);
}

void OffscreenBitmap::Flip(int16_t horizontal, int16_t vertical) {
    if (mTopRow == nullptr)
        return;
    const int32_t height = mBounds.bottom - mBounds.top;
    const int32_t width = mBounds.right - mBounds.left;
    const auto row = [&](int32_t i) { return mTopRow + static_cast<std::ptrdiff_t>(i) * mStride; };
    if (vertical) {
        std::vector<uint8_t> temporary(static_cast<size_t>(width));
        // Going halfway swaps each pair once; with an odd height the middle row stays where it is.
        for (int32_t i = 0; i < height / 2; ++i) {
            std::memcpy(temporary.data(), row(i), temporary.size());
            std::memcpy(row(i), row(height - 1 - i), temporary.size());
            std::memcpy(row(height - 1 - i), temporary.data(), temporary.size());
        }
    }
    if (horizontal) {
        for (int32_t i = 0; i < height; ++i)
            std::reverse(row(i), row(i) + width);
    }
}

void OffscreenBitmap::Dispose() {
    if (mDC != nullptr) {
        // GDI does not delete a bitmap that is still selected into a context, so the original one
        // goes back first.
        SelectObject(mDC, mOldBitmap);
        DeleteObject(mBitmap);
        DeleteDC(mDC);
    }
    Reset();
}
