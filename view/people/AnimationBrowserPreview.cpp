#include "view/people/AnimationBrowserPreview.h"

namespace {
AnimationBrowserPreviewDraw gPreview = nullptr;
}  // namespace

void SetAnimationBrowserPreview(AnimationBrowserPreviewDraw draw) {
    gPreview = draw;
}

void DrawAnimationBrowserPreview(ViewDrawContext& context) {
    if (gPreview != nullptr)
        gPreview(context);
}
