/*
 * Holds one process-wide drawing function, set from outside, and calls it only while one is set.
 */
#include "view/people/AnimationBrowserPreview.h"

namespace {
AnimationBrowserPreviewDraw gPreview = nullptr;
}  // namespace

void SetAnimationBrowserPreview(AnimationBrowserPreviewDraw draw) {
    gPreview = draw;
}

bool HasAnimationBrowserPreview() {
    return gPreview != nullptr;
}

void DrawAnimationBrowserPreview(ViewDrawContext& context) {
    if (gPreview != nullptr)
        gPreview(context);
}
