/*
 * Draws a row of menu titles and turns a press on one into a pop-up and a notice to the owner.
 * TitleRects works the layout out afresh from the menu on each call; painting, hit testing and
 * pop-up placement all use it, so they agree even after the menu's items have changed. A press
 * goes from OnMouseDownL to OpenTitle, which warns the owner, runs the pop-up and posts the chosen
 * command.
 */
#include "framework/gfx/controls/cJXMenuBar.h"

#include <string>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/MenuItemText.h"
#include "framework/gfx/controls/cJXPlainDialog.h"

namespace {

// A title without its '&' marks.
std::string TitleText(HMENU menu, int position) {
    // Holds 255 characters and the terminator; a longer title is cut.
    char text[256] = {};
    const int length = GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return SplitMenuItemText(text, length).label;
}

}  // namespace

cJXMenuBar::cJXMenuBar(HMENU menu, HWND hostWindow, cJXFont* font)
    : mMenu(menu), mHostWindow(hostWindow), mFont(font) {}

void cJXMenuBar::SetMenu(HMENU menu) {
    mMenu = menu;
    Redraw();
}

void cJXMenuBar::Redraw() {
    InvalidateWithAncestors();
}

std::vector<JXRect> cJXMenuBar::TitleRects() const {
    std::vector<JXRect> rects;
    int32_t x = 2;
    // A handle that is not a menu gives no titles, so the bar stays empty.
    const int count = IsMenu(mMenu) ? GetMenuItemCount(mMenu) : 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = TitleText(mMenu, i);
        // Without a font a character counts as 7 pixels: "File" is 4 * 7 + 2 * 8 = 44 wide, so as
        // the first title it spans 2 to 46 and the next begins at 46.
        const int32_t width = (mFont != nullptr ? mFont->MeasureText(text.data(), static_cast<int32_t>(text.size()))
                                                : static_cast<int32_t>(text.size()) * 7) +
                              2 * kTitlePadding;
        rects.push_back(JXRect{x, 0, x + width, kHeight});
        x += width;
    }
    return rects;
}

UINT cJXMenuBar::OpenTitle(int32_t index) {
    // The owner sets the items up first (a list of open windows is rebuilt each time).
    if (GetOwner() != nullptr && gWinMgr != nullptr)
        gWinMgr->SendWinMessage(GetOwner(), kJXEventNotify, kJXNotifyMenuOpening, static_cast<uintptr_t>(index), 0);
    // Looked up after the notice, since the owner may have changed the menu while handling it. A
    // bad index, or an item without a pop-up, ends here with 0 and no command notice.
    HMENU popup = GetSubMenu(mMenu, index);
    const std::vector<JXRect> rects = TitleRects();
    if (popup == nullptr || index < 0 || index >= static_cast<int32_t>(rects.size()))
        return 0;
    int32_t x = rects[static_cast<size_t>(index)].left;
    int32_t y = kHeight;
    LocalToGlobal(&x, &y);
    const UINT command = TrackPopupMenu(popup, TPM_LEFTBUTTON, x, y, 0, mHostWindow, nullptr);
    if (command != 0 && GetOwner() != nullptr && gWinMgr != nullptr)
        gWinMgr->PostWinMessage(GetOwner(), kJXEventNotify, kJXNotifyMenuCommand, command, 0);
    return command;
}

bool cJXMenuBar::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
        return true;
    const JXRect& draw = GetDrawRect();
    buffer->FillRectCoords(jxplain::Grey(buffer), draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight(),
                           nullptr);
    buffer->UnlockColor(kJXLockFill);
    // Without a font the bar is a plain grey strip, though its titles can still be pressed.
    if (mFont == nullptr)
        return true;
    const std::vector<JXRect> rects = TitleRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        const std::string text = TitleText(mMenu, static_cast<int>(i));
        mFont->DrawText(buffer, draw.left + rects[i].left + kTitlePadding,
                        draw.top + (kHeight - mFont->GetLineHeight()) / 2, text.data(),
                        static_cast<int32_t>(text.size()));
    }
    return true;
}

bool cJXMenuBar::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    const std::vector<JXRect> rects = TitleRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        // The right edge is exclusive, so of two touching titles only one can match.
        if (x >= rects[i].left && x < rects[i].right && y >= 0 && y < kHeight) {
            OpenTitle(static_cast<int32_t>(i));
            return true;
        }
    }
    // A press beside the titles is also answered as handled.
    return true;
}
