/*
 * Builds a panel with a title, three push buttons and a decoration picture, and turns clicks into
 * calls on the application or the panel state. Create makes the children once the base dialog
 * exists and keeps the button pointers, which OnNotify compares with the click's sender; Destroy
 * clears them along with the children. The CPState given to the constructor supplies the
 * application, and without either of them a click does nothing.
 */
#include "game/panels/cWinOptions.h"

#include "framework/core/cQLString.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "game/app/cTovisApp.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"

namespace {

constexpr JXRect kTitleRect{10, 10, 200, 30};
constexpr int32_t kTitleAlignment = 0;
// Buttons by their top-left corner, at the look's button size.
constexpr int32_t kButtonWidth = 120;
constexpr int32_t kButtonHeight = 24;
constexpr JXPoint kSavePlace{50, 80};
constexpr JXPoint kNeighborhoodPlace{250, 80};
constexpr JXPoint kLevelInfoPlace{50, 30};
// The save and neighbourhood buttons' ids; the level info button shares the second (the panel tells the
// buttons apart by the sender).
constexpr uint32_t kSaveId = 3;
constexpr uint32_t kNeighborhoodId = 4;

// Widens the corner to a full rectangle, so Save at 50, 80 covers 50 to 170 by 80 to 104. Returns
// null if the button could not be made.
cIJXWin* MakeButton(cJXWinGenDlg& panel, const char* caption, JXPoint place, uint32_t id) {
    cIJXWin* button = panel.CreatePushButton(JXRect{place.x, place.y, place.x + kButtonWidth, place.y + kButtonHeight},
                                             cQLString(caption));
    if (button != nullptr) {
        button->SetID(id);
        button->MoveTo(place.x, place.y);
    }
    return button;
}

}  // namespace

cWinOptions::cWinOptions(CPState* state) : cJXWinGenDlg(kFramePlain), mState(state) {}

cWinOptions::~cWinOptions() {
    Destroy();
}

bool cWinOptions::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    panels::PreparePanel(*this);
    SetFlag(kJXWinRaisable | kJXWinMovable, false);
    SetUserValue(MakeColor(31, 124, 31));
    if (!cJXWinGenDlg::Create())
        return false;
    mDecoration = panels::LoadPanelBitmap(panelbmp::kOptionsDecoration, false);
    CreateText(kTitleRect, cQLString("Options"), kTitleAlignment, true);
    mSave = MakeButton(*this, "Save", kSavePlace, kSaveId);
    mNeighborhood = MakeButton(*this, "Neighborhood", kNeighborhoodPlace, kNeighborhoodId);
    mLevelInfo = MakeButton(*this, "Level Info", kLevelInfoPlace, kNeighborhoodId);
    return true;
}

bool cWinOptions::Destroy() {
    if (!IsCreated())
        return cJXWinGenDlg::Destroy();
    Hide();
    // The pointers to the children are cleared right after, so OnNotify has no stale button to
    // match.
    DestroyAllChildren();
    mSave = nullptr;
    mNeighborhood = nullptr;
    mLevelInfo = nullptr;
    panels::ReleasePanelBuffer(*this);
    const bool destroyed = cJXWinGenDlg::Destroy();
    delete mDecoration;
    mDecoration = nullptr;
    return destroyed;
}

bool cWinOptions::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

bool cWinOptions::Paint() {
    // The base dialog paints first, so the decoration lies over it, at its own size.
    cJXWinGenDlg::Paint();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (mDecoration == nullptr || buffer == nullptr || !buffer->LockColor(kJXLockBlit))
        return true;
    const JXRect& draw = GetDrawRect();
    buffer->Blit(mDecoration, *mDecoration->GetBoundsRef(),
                 JXRect{draw.left, draw.top, draw.left + mDecoration->GetWidth(), draw.top + mDecoration->GetHeight()},
                 nullptr);
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

bool cWinOptions::OnNotify(uintptr_t code, uintptr_t sender) {
    cTovisApp* app = mState != nullptr ? mState->GetApp() : nullptr;
    if (code != kJXNotifyClicked || app == nullptr)
        return false;
    auto* window = reinterpret_cast<cIJXWin*>(sender);
    // A button that was not made is null too, and a null sender would match it.
    if (window == nullptr)
        return false;
    if (window == mSave) {
        app->SaveHouse(-1);
    } else if (window == mNeighborhood) {
        // The neighbourhood opens only if AskSaveGame returns true; otherwise the click changes
        // nothing more here.
        if (app->AskSaveGame())
            app->RunNeighborhoodWindow();
    } else if (window == mLevelInfo) {
        if (gCurrentObjectModule != nullptr)
            gCurrentObjectModule->RunTree53OfAll();
        // mState cannot be null here, since app was reached through it.
        mState->SetMode(CPState::kModeLive, false);
    }
    return false;
}
