/*
 * Draws the decorations laid over a graph and frees what they hold. Rectangles and text boxes
 * share one box routine, and lines and boxes lock the buffer for each drawing step. Only the
 * picture uses the graph argument, to find the plot rectangle.
 */
#include "framework/gfx/controls/graphs/MiscGraphDecorations.h"

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/graphs/cJXGraph.h"

namespace {

cIJXFontSys* FontSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
}

// The box under a text or a rectangle: filled, then framed.
void DrawBox(cIJXBuffer* buffer, const JXRect& rect, bool fillOn, int32_t fillColor, bool frameOn, int32_t frameColor,
             int32_t thickness) {
    // Each step has its own lock, so a failed fill still lets the frame be drawn. The fill goes
    // first, or it would cover the frame.
    if (fillOn && buffer->LockColor(kJXLockFill)) {
        buffer->FillAll(static_cast<uint32_t>(fillColor), &rect);
        buffer->UnlockColor(kJXLockFill);
    }
    if (frameOn && buffer->LockColor(kJXLockFrame)) {
        buffer->FrameRect(rect, static_cast<uint32_t>(frameColor), thickness);
        buffer->UnlockColor(kJXLockFrame);
    }
}

}  // namespace

void MiscGraphLine::Draw(cJXGraph*, cIJXBuffer* buffer) {
    if (!buffer->LockColor(kJXLockLine))
        return;
    // The cast is unchecked: the buffer handed in must really be a cJXBuffer.
    static_cast<cJXBuffer*>(buffer)->DrawLine(start.x, start.y, end.x, end.y, static_cast<uint32_t>(color), thickness);
    buffer->UnlockColor(kJXLockLine);
}

void MiscGraphRect::Draw(cJXGraph*, cIJXBuffer* buffer) {
    DrawBox(buffer, rect, fillOn, fillColor, frameOn, frameColor, frameThickness);
}

MiscGraphTextInfo::~MiscGraphTextInfo() {
    if (font != nullptr && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(font);
    font = nullptr;
}

bool MiscGraphTextInfo::AcquireFont() {
    // A font already held is kept, so changing fontSize after the first successful call has no
    // effect.
    if (font == nullptr && FontSystem() != nullptr)
        font = FontSystem()->GetFont(0, fontSize, 0, 0);
    return font != nullptr;
}

void MiscGraphTextInfo::Draw(cJXGraph*, cIJXBuffer* buffer) {
    DrawBox(buffer, rect, fillOn, fillColor, frameOn, frameColor, 1);
    if (font != nullptr)
        font->DrawTextAligned(buffer, rect, text.GetData(), static_cast<int32_t>(text.GetLength()), alignment);
}

MiscGraphPicture::~MiscGraphPicture() {
    // Ownership is decided by the name at destruction, so setting or clearing it later changes who
    // must delete the picture.
    if (name.GetLength() == 0)
        delete picture;
    picture = nullptr;
}

void MiscGraphPicture::Draw(cJXGraph* graph, cIJXBuffer* buffer) {
    if (picture == nullptr)
        return;
    const JXRect& source = *picture->GetBoundsRef();
    // The target takes its size from the picture's bounds: bounds of 32 by 16 at position (10, 20)
    // give 10, 20, 42, 36. With a plot corner at (50, 30) that becomes 60, 50, 92, 66.
    JXRect target{position.x, position.y, position.x + source.right - source.left,
                  position.y + source.bottom - source.top};
    if (relativeToPlot) {
        const JXRect& plot = graph->GetPlotRect();
        target =
            JXRect{target.left + plot.left, target.top + plot.top, target.right + plot.left, target.bottom + plot.top};
    }
    buffer->Blit(picture, source, target, nullptr);
}
