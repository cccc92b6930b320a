// A clip region of the current port. An invalid region stands for no clipping: it is never selected
// as a clip and contains every point.
#pragma once

#include <cstdint>

#include "resfile/toolbox/QuickDraw.h"

class MacRegion {
public:
    MacRegion();
    explicit MacRegion(const MacRect& rect);
    ~MacRegion();
    MacRegion(const MacRegion&) = delete;
    MacRegion& operator=(const MacRegion&) = delete;

    // The port's clip; without one the region becomes the widest rectangle and invalid.
    void GetClip();
    // Selects the region as the port's clip, or turns clipping off when invalid.
    void SetClip();
    void Sect(const MacRegion& other);
    void Copy(HRGN region);
    int16_t ContainsPoint(MacPoint point) const;
    // All zero when the box cannot be had.
    void GetBounds(MacRect* bounds) const;

    HRGN GetHandle() const { return mRegion; }
    int16_t IsValid() const { return mValid; }

private:
    HRGN mRegion;
    int16_t mValid;
};
