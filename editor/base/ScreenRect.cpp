/*
 * Measures the editor desktop's frame buffer, or the current one without it, anew on each call.
 */
#include "editor/base/ScreenRect.h"

#include "host/Display.h"
#include "host/EditorDesktop.h"

JXRect GetScreenRect() {
    const host::FrameBuffer* frame = host::EditorDesktopFrameBuffer();
    if (frame == nullptr)
        frame = host::CurrentFrameBuffer();
    return frame != nullptr ? JXRect{0, 0, frame->width, frame->height} : JXRect{0, 0, 0, 0};
}
