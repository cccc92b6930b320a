/*
 * Builds the strip's child windows once, at fixed rectangles, and from then on changes what is
 * visible by attaching and detaching them. SetPanelMode swaps the mode panel and the person panels
 * and then writes the matching mode to the state. Refresh carries the state the other way, into
 * the view control and the windows of the current mode. A click on the person selector goes
 * through OnNotify to ShowPersonPanel, which also remembers the choice for the next return to live
 * mode.
 */
#include "game/panels/cWinCPanel.h"

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "game/panels/CPState.h"
#include "game/panels/MainWindows.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "game/panels/cWinArch.h"
#include "game/panels/cWinCatalog.h"
#include "game/panels/cWinCatalogPopup.h"
#include "game/panels/cWinOptions.h"
#include "game/panels/cWinPeople.h"
#include "game/panels/cWinPersonMotives.h"
#include "game/panels/cWinPersonPersonality.h"
#include "game/panels/cWinPersonRelationships.h"
#include "game/panels/cWinPersonSkills.h"
#include "game/panels/cWinViewControl.h"

namespace {

// Rectangles are left, top, right, bottom within the strip. The four mode panels all start at 235
// and overlap, so only one may be attached at a time. In live mode the people panel, selector and
// person panel sit side by side: 235 to 576, 576 to 608, 608 to 800. The pop-up ends at 436, left
// of the catalogue's first cell at 235 + 232 = 467, so it covers category and sort buttons but no
// objects.
constexpr JXRect kViewControlRect{0, 0, 235, 150};
constexpr JXRect kBuildRect{235, 0, 735, 150};
constexpr JXRect kOptionsRect{235, 0, 735, 150};
constexpr JXRect kPeopleRect{235, 0, 576, 150};
constexpr JXRect kCatalogRect{235, 0, 800, 150};
constexpr JXRect kPopupRect{235, 0, 436, 150};
constexpr JXRect kSelectorRect{576, 0, 608, 150};
constexpr JXRect kPersonRect{608, 0, 800, 150};
constexpr JXRect kFillerRect{800, 0, 1024, 150};

// The state's mode of each panel mode.
constexpr int32_t kStateModeOfPanel[4] = {CPState::kModeLive, CPState::kModeBuy, CPState::kModeBuild,
                                          CPState::kModeOptions};

}  // namespace

// The state knows the panel from here on, before any window exists. Refresh therefore returns at
// once until Create has succeeded.
cWinCPanel::cWinCPanel(CPState* state) : cJXWinGenDlg(kFramePlain), mState(state) {
    if (state != nullptr)
        state->AttachPanel(this);
}

// The children go first, while the panel is still registered with the state.
cWinCPanel::~cWinCPanel() {
    Destroy();
    if (mState != nullptr)
        mState->DetachPanel(this);
}

// The index is the selector's cell number. Any other value gives null, which Refresh relies on
// while no person panel has been chosen yet (-1).
cWinPersonGraph* cWinCPanel::GetPersonPanel(int32_t index) const {
    switch (index) {
        case 0:
            return mMotives;
        case 1:
            return mRelationships;
        case 2:
            return mPersonality;
        case 3:
            return mSkills;
        default:
            return nullptr;
    }
}

// A child that starts hidden is still added once, so that it comes up with the panel, and is then
// taken out. Its pointer stays in the caller's field, ready for panels::SetAttached.
bool cWinCPanel::MakeChild(cJXWin* child, const JXRect& rect, bool attached) {
    child->SetRect(rect);
    if (!AddChild(child))
        return false;
    if (!attached)
        RemoveChild(child);
    return true;
}

// On a panel that is already created only the base is called, so the children are not made twice.
// When a child fails, those made before it stay in their fields until Destroy discards them.
bool cWinCPanel::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    panels::PreparePanel(*this);
    // The game view presents only what changed on the screen: a window drawn straight into the screen is
    // not shown again. Drawn through its own buffer, the strip is put on the screen at every frame.
    SetSize(kWidth, kHeight);
    UseOwnBuffer(true);
    SetUserValue(MakeColor(40, 40, 40));
    if (!cJXWinGenDlg::Create())
        return false;
    mViewControl = new cWinViewControl(mState);
    if (!MakeChild(mViewControl, kViewControlRect, true))
        return false;
    mBuild = new cWinArch(mState);
    if (!MakeChild(mBuild, kBuildRect, false))
        return false;
    mPeople = new cWinPeople(mState);
    if (!MakeChild(mPeople, kPeopleRect, false))
        return false;
    mCatalog = new cWinCatalog(mState);
    if (!MakeChild(mCatalog, kCatalogRect, false))
        return false;
    mOptions = new cWinOptions(mState);
    if (!MakeChild(mOptions, kOptionsRect, false))
        return false;
    mPopup = new cWinCatalogPopup(mState);
    if (!MakeChild(mPopup, kPopupRect, false))
        return false;
    mSelector = new cJXWinNicePushBtn();
    // One column for each person panel in a single row, so ShowPersonPanel can pass its index
    // straight on as the cell.
    mSelector->SetBitmapGrid(panels::LoadPanelBitmap(panelbmp::kPersonSelector, true), 4, 1);
    mSelector->SetBitmapOwned(true);
    mSelector->SetNotifyOnPress(1);
    mSelector->SetBehavior(cJXWinNicePushBtn::kPicture);
    mSelector->SetDown(-1);
    if (!MakeChild(mSelector, kSelectorRect, false))
        return false;
    mMotives = new cWinPersonMotives(mState);
    if (!MakeChild(mMotives, kPersonRect, false))
        return false;
    mRelationships = new cWinPersonRelationships(mState);
    if (!MakeChild(mRelationships, kPersonRect, false))
        return false;
    mPersonality = new cWinPersonPersonality(mState);
    if (!MakeChild(mPersonality, kPersonRect, false))
        return false;
    mSkills = new cWinPersonSkills(mState);
    if (!MakeChild(mSkills, kPersonRect, false))
        return false;
    mFiller = new cJXWin();
    if (!MakeChild(mFiller, kFillerRect, true))
        return false;
    // Has to come after the base Create, because Refresh ignores a panel that is not created.
    Refresh(mState);
    return true;
}

// The view control is the first child made, so a null pointer there on an uncreated panel means
// there is nothing to discard. The test also lets a half-built panel through to be cleaned up.
bool cWinCPanel::Destroy() {
    if (!IsCreated() && mViewControl == nullptr)
        return true;
    panels::Discard(this, mViewControl);
    panels::Discard(this, mBuild);
    panels::Discard(this, mPeople);
    panels::Discard(this, mCatalog);
    panels::Discard(this, mOptions);
    panels::Discard(this, mPopup);
    panels::Discard(this, mSelector);
    panels::Discard(this, mMotives);
    panels::Discard(this, mRelationships);
    panels::Discard(this, mPersonality);
    panels::Discard(this, mSkills);
    panels::Discard(this, mFiller);
    if (IsCreated())
        panels::ReleasePanelBuffer(*this);
    const bool ok = cJXWinGenDlg::Destroy();
    // Cleared whatever the base call returned, so a failed destroy does not leave the panel marked
    // as created.
    SetFlag(kJXWinCreated, false);
    return ok;
}

bool cWinCPanel::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

bool cWinCPanel::OnNotify(uintptr_t code, uintptr_t sender) {
    // The sender arrives as the number of a cIJXWin pointer. The selector is cast to that base
    // first, since the address of a base part can differ from that of the whole object.
    if (code != kJXNotifyClicked || mSelector == nullptr ||
        sender != reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(mSelector)) || gWinMgr == nullptr)
        return true;
    int32_t x = 0;
    int32_t y = 0;
    gWinMgr->GetCursorPointIn(mSelector, &x, &y);
    // Counting down leaves the lowest index whose bound is not above the click. A y past bound 0
    // but within bounds 1 and 2 sets 2, then 1, and ends at 1. Below all three bounds it stays 3.
    int32_t panel = 3;
    for (int32_t i = 2; i >= 0; --i) {
        if (y <= panelbmp::kPersonSelectorBounds[i])
            panel = i;
    }
    ShowPersonPanel(panel);
    return true;
}

void cWinCPanel::SetPanelMode(int32_t panelMode, bool force) {
    if (panelMode < kPanelLive || panelMode > kPanelOptions)
        return;
    // Live mode brings back the person panel chosen last, or panel 0 the first time. The other
    // modes pass -1 to hide them all.
    ShowPersonPanel(panelMode == kPanelLive ? (mSelectedPerson != -1 ? mSelectedPerson : 0) : -1);
    cIJXWin* const modePanels[4] = {mPeople, mCatalog, mBuild, mOptions};
    // The other panels are taken out before the chosen one goes in, because their rectangles
    // overlap.
    for (int32_t mode = 0; mode < 4; ++mode) {
        if (mode != panelMode)
            panels::SetAttached(this, modePanels[mode], false);
    }
    panels::SetAttached(this, modePanels[panelMode], true);
    if (mState != nullptr) {
        mState->SetMode(kStateModeOfPanel[panelMode], false);
        if (force)
            mState->Update(true);
    }
    // The card belongs to the catalogue and would otherwise lie over the left part of the next
    // mode's panel.
    if (panelMode != kPanelBuy)
        HideCatalogPopup();
}

void cWinCPanel::ShowPersonPanel(int32_t index) {
    // Leaving live mode hides the person panels but keeps the choice for the return.
    if (index != -1)
        mSelectedPerson = index;
    if (mSelector != nullptr) {
        if (index != -1) {
            panels::SetAttached(this, mSelector, true);
            mSelector->SetDown(-1);
            mSelector->SetCurrentCell(index, 0);
        } else {
            panels::SetAttached(this, mSelector, false);
        }
    }
    // With -1 no index matches, so all four panels are detached.
    for (int32_t i = 0; i < kPersonPanelCount; ++i)
        panels::SetAttached(this, GetPersonPanel(i), i == index);
}

void cWinCPanel::Refresh(CPState* state) {
    if (state == nullptr || !IsCreated())
        return;
    if (mViewControl != nullptr)
        mViewControl->Refresh(state);
    // The strip is repainted only when this value flips. Pausing in live mode turns it from false
    // to true and repaints; going from there to buy mode leaves it true and does not.
    const bool pausedOrNotLive = state->IsPaused() || state->GetMode() != CPState::kModeLive;
    if (pausedOrNotLive != mPausedOrNotLive) {
        mPausedOrNotLive = pausedOrNotLive;
        Invalidate();
    }
    switch (state->GetMode()) {
        case CPState::kModeBuild:
            if (mBuild != nullptr)
                mBuild->Refresh(state);
            break;
        case CPState::kModeBuy:
            if (mCatalog != nullptr)
                mCatalog->Refresh(state);
            break;
        case CPState::kModeLive:
            if (mPeople != nullptr)
                mPeople->Refresh(state);
            // The person panel is painted again only when what it shows changed.
            if (GetPersonPanel(mSelectedPerson) != nullptr)
                GetPersonPanel(mSelectedPerson)->Refresh(state);
            break;
        default:
            if (mOptions != nullptr)
                mOptions->Refresh(state);
            break;
    }
}

void cWinCPanel::ShowCatalogPopup(const cQLString& name, const cQLString& description, int32_t price,
                                  cIJXBuffer* picture) {
    if (mPopup == nullptr)
        return;
    // The card is filled before it is attached, so it does not appear with the previous object's
    // contents.
    mPopup->SetContents(name, description, price, picture);
    panels::SetAttached(this, mPopup, true);
}

void cWinCPanel::HideCatalogPopup() {
    panels::SetAttached(this, mPopup, false);
}
