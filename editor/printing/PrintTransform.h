// What printing a diagram draws through: the part of diagram space that maps to the page's origin and
// the dots per diagram unit each way.
#pragma once

#include <cstdint>

#include "host/Gdi.h"
#include "resfile/toolbox/MacRect.h"

class PrintTransform {
public:
    void Init(const RECT& rect, float horizontalScale, float verticalScale);
    // Diagram units to printer dots.
    void MapRect(const MacRect* in, MacRect* out) const;
    // The arrowhead in dots: 8 times the smaller scale.
    float GetArrowSize() const;
    const MacRect& GetRect() const { return macRect_; }

private:
    RECT rect_{0, 0, 0, 0};
    MacRect macRect_{0, 0, 0, 0};
    float horizontalScale_ = 1;
    float verticalScale_ = 1;
};
