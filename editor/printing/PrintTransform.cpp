#include "editor/printing/PrintTransform.h"

#include "resfile/toolbox/QuickDraw.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr float kArrowHeadUnits = 8;

// A product truncated toward zero to 16 bits. One beyond 16 bits (a comment box far from the tile,
// which is printed without a test against it) is held at the limit rather than wrapped round onto
// the page.
int16_t Scaled(int16_t value, float scale) {
    const float product = static_cast<float>(value) * scale;
    const float held = std::clamp(product, static_cast<float>(std::numeric_limits<int16_t>::min()),
                                  static_cast<float>(std::numeric_limits<int16_t>::max()));
    return static_cast<int16_t>(held);
}

}  // namespace

void PrintTransform::Init(const RECT& rect, float horizontalScale, float verticalScale) {
    rect_ = rect;
    WinRectToMacRect(&macRect_, &rect);
    horizontalScale_ = horizontalScale;
    verticalScale_ = verticalScale;
}

void PrintTransform::MapRect(const MacRect* in, MacRect* out) const {
    const auto dh = static_cast<int16_t>(-rect_.left);
    const auto dv = static_cast<int16_t>(-rect_.top);
    const auto left = static_cast<int16_t>(in->left + dh);
    const auto top = static_cast<int16_t>(in->top + dv);
    const auto right = static_cast<int16_t>(in->right + dh);
    const auto bottom = static_cast<int16_t>(in->bottom + dv);
    out->left = Scaled(left, horizontalScale_);
    out->right = Scaled(right, horizontalScale_);
    out->top = Scaled(top, verticalScale_);
    out->bottom = Scaled(bottom, verticalScale_);
}

float PrintTransform::GetArrowSize() const {
    return std::min(horizontalScale_, verticalScale_) * kArrowHeadUnits;
}
