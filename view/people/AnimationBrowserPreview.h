// The behaviour editor's animation browser draws its preview people among the house view's people. The
// editor, above the view, installs the drawing while its browser exists.
#pragma once

class ViewDrawContext;

using AnimationBrowserPreviewDraw = void (*)(ViewDrawContext& context);

// Null removes the drawing.
void SetAnimationBrowserPreview(AnimationBrowserPreviewDraw draw);
// Draws the preview when the browser exists; otherwise does nothing.
void DrawAnimationBrowserPreview(ViewDrawContext& context);
