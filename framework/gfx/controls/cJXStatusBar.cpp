/*
 * Paints a strip of panes from right to left in layout: the indicators have a fixed width and the
 * first pane gets what remains. SetPaneText changes a text and asks for a repaint, and Paint works
 * the places out anew each time.
 */
#include "framework/gfx/controls/cJXStatusBar.h"

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/cJXPlainDialog.h"

cJXStatusBar::cJXStatusBar(std::vector<std::string> panes, cJXFont* font) : mPanes(std::move(panes)), mFont(font) {}

void cJXStatusBar::SetPaneText(size_t pane, const std::string& text) {
    // An index past the last pane is ignored, and an unchanged text costs no repaint.
    if (pane < mPanes.size() && mPanes[pane] != text) {
        mPanes[pane] = text;
        InvalidateWithAncestors();
    }
}

bool cJXStatusBar::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr || mPanes.empty() || !buffer->LockColor(kJXLockFill))
        return true;
    const JXRect& draw = GetDrawRect();
    const int32_t right = draw.left + GetWidth();
    buffer->FillRectCoords(jxplain::Grey(buffer), draw.left, draw.top, right, draw.top + GetHeight(), nullptr);
    std::vector<JXRect> panes;
    // At a width of 300 with three panes x is 300 - 2 - 80 = 218: the first pane runs from 2 to
    // 216, the indicators from 218 to 256 and from 258 to 296.
    int32_t x = right - 2 - kIndicatorWidth * static_cast<int32_t>(mPanes.size() - 1);
    panes.push_back(JXRect{draw.left + 2, draw.top + 2, x - 2, draw.top + GetHeight() - 2});
    for (size_t i = 1; i < mPanes.size(); ++i, x += kIndicatorWidth)
        panes.push_back(JXRect{x, draw.top + 2, x + kIndicatorWidth - 2, draw.top + GetHeight() - 2});
    for (const JXRect& pane : panes)
        jxplain::DrawBevel(buffer, pane, true, false);
    buffer->UnlockColor(kJXLockFill);
    if (mFont == nullptr)
        return true;
    for (size_t i = 0; i < mPanes.size(); ++i) {
        mFont->DrawText(buffer, panes[i].left + 3,
                        panes[i].top + (panes[i].bottom - panes[i].top - mFont->GetLineHeight()) / 2, mPanes[i].data(),
                        static_cast<int32_t>(mPanes[i].size()));
    }
    return true;
}
