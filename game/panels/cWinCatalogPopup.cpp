#include "game/panels/cWinCatalogPopup.h"

#include <cstdio>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXFont.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "game/panels/cWinCPanel.h"

namespace {

constexpr int32_t kPictureLeft = 14;
constexpr int32_t kPictureTop = 15;
constexpr JXRect kNameRect{88, 15, 188, 55};
constexpr int32_t kPriceLeft = 88;
constexpr int32_t kPriceTop = 60;
constexpr JXRect kDescriptionRect{14, 84, 188, 139};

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
    panels::ReleasePanelFont(mNameFont);
    panels::ReleasePanelFont(mDescriptionFont);
    panels::ReleasePanelBuffer(*this);
    return cJXWinGenDlg::Destroy();
}

void cWinCatalogPopup::SetContents(const cQLString& name, const cQLString& description, int32_t price,
                                   cIJXBuffer* picture) {
    mName = name;
    mDescription = description;
    mPicture = picture;
    mPrice = PriceText(price);
    Invalidate();
}

bool cWinCatalogPopup::Paint() {
    cJXWinGenDlg::Paint();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& draw = GetDrawRect();
    if (mPicture != nullptr && buffer->LockColor(kJXLockBlit)) {
        const int32_t left = draw.left + kPictureLeft;
        const int32_t top = draw.top + kPictureTop;
        buffer->Blit(mPicture, *mPicture->GetBoundsRef(),
                     JXRect{left, top, left + mPicture->GetWidth(), top + mPicture->GetHeight()}, nullptr);
        buffer->UnlockColor(kJXLockBlit);
    }
    if (mNameFont != nullptr) {
        mNameFont->DrawTextInRect(buffer, Offset(kNameRect, draw), mName.data(), static_cast<int32_t>(mName.size()));
        mNameFont->DrawString(buffer, draw.left + kPriceLeft, draw.top + kPriceTop, mPrice);
    }
    if (mDescriptionFont != nullptr)
        mDescriptionFont->DrawTextInRect(buffer, Offset(kDescriptionRect, draw), mDescription.data(),
                                         static_cast<int32_t>(mDescription.size()));
    return true;
}

void cWinCatalogPopup::Close() {
    cWinCPanel* panel = mState != nullptr ? mState->GetPanel() : nullptr;
    if (panel != nullptr)
        panel->HideCatalogPopup();
}

bool cWinCatalogPopup::OnMouseDownL(int32_t, int32_t, uint32_t) {
    Close();
    return false;
}

bool cWinCatalogPopup::OnMouseEnter(int32_t, int32_t, uint32_t) {
    Close();
    return false;
}
