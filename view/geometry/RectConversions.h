// The view's two rectangle kinds: the screen's JXRect and the sprites' MacRect (16-bit, top first).
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"
#include "resfile/toolbox/MacRect.h"

inline MacRect ToMacRect(const JXRect& r) {
    return MacRect{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
                   static_cast<int16_t>(r.right)};
}

inline JXRect ToJXRect(const MacRect& r) {
    return JXRect{r.left, r.top, r.right, r.bottom};
}
