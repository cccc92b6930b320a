// The behaviour editor's animation browser draws its preview people among the house view's people. The
// editor, above the view, installs the drawing while its browser exists.
#pragma once

class ViewDrawContext;

using AnimationBrowserPreviewDraw = void (*)(ViewDrawContext& context);

// Null removes the drawing.
void SetAnimationBrowserPreview(AnimationBrowserPreviewDraw draw);
// Whether a preview is installed (it changes every frame, so the people are drawn anew).
bool HasAnimationBrowserPreview();
// Draws the preview when the browser exists; otherwise does nothing.
void DrawAnimationBrowserPreview(ViewDrawContext& context);
