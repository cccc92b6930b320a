/*
 * Draws the card of one catalogue object, with its picture, name, price and description.
 * SetContents fills the card, and the control panel attaches and detaches it. A press closes it at
 * once, while the pointer moving onto it closes it through a posted message. Each filling gets a
 * new number, so a message posted for an earlier object cannot close the card of a later one.
 */
#include "game/panels/cWinCatalogPopup.h"

#include <algorithm>
#include <cstdio>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "game/panels/cWinCPanel.h"

namespace {

// Moves a box from card coordinates to buffer coordinates; only the corner of the draw rectangle
// counts.
JXRect Offset(const JXRect& rect, const JXRect& draw) {
    return JXRect{draw.left + rect.left, draw.top + rect.top, draw.left + rect.right, draw.top + rect.bottom};
}

}  // namespace

cWinCatalogPopup::cWinCatalogPopup(CPState* state) : cJXWinGenDlg(kFrameWhole), mState(state) {}

cWinCatalogPopup::~cWinCatalogPopup() {
    Destroy();
}

bool cWinCatalogPopup::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

// Groups the digits by thousands: 950 gives $950, 12050 gives $12,050 and 1234567 gives
// $1,234,567. The padding to three digits keeps the zeros, without which 12050 would read $12,50.
// A negative price takes the first branch, so -5 gives $-5.
std::string cWinCatalogPopup::PriceText(int32_t price) {
    char text[32];
    if (price < 1000)
        std::snprintf(text, sizeof(text), "$%d", price);
    else if (price > 999999)
        std::snprintf(text, sizeof(text), "$%d,%03d,%03d", price / 1000000, (price % 1000000) / 1000, price % 1000);
    else
        std::snprintf(text, sizeof(text), "$%d,%03d", price / 1000, price % 1000);
    return text;
}

bool cWinCatalogPopup::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    panels::PreparePanel(*this);
    SetFrameBitmap(panels::LoadPanelBitmap(panelbmp::kCatalogPopupFrame, false));
    mNameFont = panels::GetPanelFont(1, 18, true, 0, 0, 0);
    mDescriptionFont = panels::GetPanelFont(1, 16, false, 0, 0, 0);
    return cJXWinGenDlg::Create();
}

bool cWinCatalogPopup::Destroy() {
    if (!IsCreated())
        return cJXWinGenDlg::Destroy();
    // Gives back the two fonts taken in Create; a font added there needs its release here.
    panels::ReleasePanelFont(mNameFont);
    panels::ReleasePanelFont(mDescriptionFont);
    panels::ReleasePanelBuffer(*this);
    return cJXWinGenDlg::Destroy();
}

void cWinCatalogPopup::SetContents(const cQLString& name, const cQLString& description, int32_t price,
                                   cIJXBuffer* picture) {
    mName = name;
    mDescription = description;
    // Only the pointer is kept, so the picture must live as long as the card may be painted with
    // it.
    mPicture = picture;
    mPrice = PriceText(price);
    ++mShowing;
    Invalidate();
}

// False without the fonts. A box 50 high with lines of 16 has room for three whole lines. The
// height is tested before the division, so a font reporting 0 does not divide by zero.
bool cWinCatalogPopup::TextsFit() const {
    const auto fits = [](cJXFont* font, const cQLString& text, const JXRect& box) {
        const int32_t lineHeight = font->GetLineHeight();
        const int32_t lines = font->CountLines(text.data(), static_cast<int32_t>(text.size()), box.right - box.left);
        return lineHeight > 0 && lines <= (box.bottom - box.top) / lineHeight;
    };
    return mNameFont != nullptr && mDescriptionFont != nullptr && fits(mNameFont, mName, kNameBox) &&
           fits(mDescriptionFont, mDescription, kDescriptionBox);
}

// Ends the rectangle just past the top of the last line that fits whole. With a box 50 high and
// lines of 16, three fit and the bottom is top + 33: the third line starts at 32, inside, and a
// fourth would start at 48, outside. At least one line is kept even in a box lower than a line.
JXRect cWinCatalogPopup::WholeLines(const JXRect& box, int32_t lineHeight) {
    if (lineHeight <= 0)
        return box;
    const int32_t lines = std::max(1, (box.bottom - box.top) / lineHeight);
    return JXRect{box.left, box.top, box.right, box.top + (lines - 1) * lineHeight + 1};
}

// The picture sits at the top-left corner of its box (the catalogue's pictures are drawn to its size)
// and each text in its own box; each part is cut at its box, so that a larger picture of an object from
// elsewhere, a long name or a long description never runs over another part or the card's frame.
bool cWinCatalogPopup::Paint() {
    cJXWinGenDlg::Paint();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& draw = GetDrawRect();
    // Without a picture or a lock the texts are still drawn.
    if (mPicture != nullptr && buffer->LockColor(kJXLockBlit)) {
        const JXRect box = Offset(kPictureBox, draw);
        buffer->Blit(mPicture, *mPicture->GetBoundsRef(),
                     JXRect{box.left, box.top, box.left + mPicture->GetWidth(), box.top + mPicture->GetHeight()}, &box);
        buffer->UnlockColor(kJXLockBlit);
    }
    if (mNameFont != nullptr) {
        const JXRect name = Offset(kNameBox, draw);
        mNameFont->DrawTextInRectCut(buffer, WholeLines(name, mNameFont->GetLineHeight()), mName.data(),
                                     static_cast<int32_t>(mName.size()), name);
        const JXRect price = Offset(kPriceBox, draw);
        mNameFont->DrawTextCut(buffer, price.left, price.top, mPrice.data(), static_cast<int32_t>(mPrice.size()),
                               price);
    }
    if (mDescriptionFont != nullptr) {
        const JXRect description = Offset(kDescriptionBox, draw);
        mDescriptionFont->DrawTextInRectCut(buffer, WholeLines(description, mDescriptionFont->GetLineHeight()),
                                            mDescription.data(), static_cast<int32_t>(mDescription.size()),
                                            description);
    }
    return true;
}

// Goes through the control panel, which only detaches the card, so the window and its contents
// stay for the next showing.
void cWinCatalogPopup::Close() {
    cWinCPanel* panel = mState != nullptr ? mState->GetPanel() : nullptr;
    if (panel != nullptr)
        panel->HideCatalogPopup();
}

bool cWinCatalogPopup::OnMouseDownL(int32_t, int32_t, uint32_t) {
    Close();
    return true;
}

// Closed once the events already queued are handled: a press that came with the move (a quick click
// on the card) still lands on the card and closes it, instead of pressing the tab beneath.
bool cWinCatalogPopup::OnMouseEnter(int32_t, int32_t, uint32_t) {
    // Sends the number of the current showing along. If the message cannot be posted, the card
    // closes right away instead of staying open.
    if (gWinMgr == nullptr || gWinMgr->PostWinMessage(this, kJXEventNotify, kPointedAtNotify, mShowing, 0) == 0)
        Close();
    return true;
}

bool cWinCatalogPopup::OnNotify(uintptr_t code, uintptr_t parameter) {
    if (code != kPointedAtNotify)
        return false;
    // If the pointer enters during showing 4 and SetContents makes it 5 before the message
    // arrives, the numbers differ and the new card stays open.
    if (parameter == mShowing)
        Close();
    return true;
}
