/*
 * Runs the build panel: undo and redo at the left, twelve tabs in a grid, and the item chooser at
 * the right. The current tab and choice live in the shared CPState: OnNotify writes clicks there
 * and marks the change, and Refresh copies the state back to the controls. The panel owns the
 * choice images and hands the chooser plain pointers, so the images must outlive the chooser's use
 * of them.
 */
#include "game/panels/cWinArch.h"

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "game/panels/cWinIC.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

namespace {

constexpr JXRect kUndoRect{0, 0, 25, 75};
constexpr JXRect kRedoRect{0, 75, 25, 150};
constexpr JXRect kChooserRect{225, 0, 500, 150};
constexpr int32_t kTabLeft = 25;
constexpr int32_t kTabSide = 50;
// With Shift a floor pick reaches the second eight choices.
constexpr int32_t kShiftedFloorOffset = 7;

// Four tabs to a row: tab 6 is column 2, row 1, so its rectangle is 125, 50, 175, 100. The three
// rows end at x 225, where the chooser begins.
JXRect TabRect(int32_t tab) {
    const int32_t left = kTabLeft + (tab % 4) * kTabSide;
    const int32_t top = (tab / 4) * kTabSide;
    return JXRect{left, top, left + kTabSide, top + kTabSide};
}

}  // namespace

cWinArch::cWinArch(CPState* state) : cJXWinGenDlg(kFramePlain), mState(state) {}

cWinArch::~cWinArch() {
    Destroy();
}

bool cWinArch::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

cJXBMP* cWinArch::GetChoiceImage(int32_t tab, int32_t choice) const {
    // The limit is the tab's own image count, so a tab without images gives null for any choice.
    if (tab < 0 || tab >= kTabCount || choice < 0 || choice >= static_cast<int32_t>(mChoiceImages[tab].size()))
        return nullptr;
    return mChoiceImages[tab][static_cast<size_t>(choice)].get();
}

bool cWinArch::Create() {
    // A panel already created goes straight to the base, so its children and images are not built
    // twice.
    if (IsCreated())
        return cJXWinGenDlg::Create();
    panels::PreparePanel(*this);
    SetUserValue(MakeColor(52, 60, 84));
    mCaptionFont = panels::GetPanelFont(1, 16, false, 0, 0, 0);
    if (!cJXWinGenDlg::Create())
        return false;
    mUndo = new cJXWinPushBtn();
    mUndo->SetBitmap(panels::LoadPanelBitmap(panelbmp::kUndo, true));
    // The button owns its bitmap, unlike the choice images, which stay with the panel.
    mUndo->SetBitmapOwned(true);
    mUndo->SetRect(kUndoRect);
    mRedo = new cJXWinPushBtn();
    mRedo->SetBitmap(panels::LoadPanelBitmap(panelbmp::kRedo, true));
    mRedo->SetBitmapOwned(true);
    mRedo->SetRect(kRedoRect);
    AddChild(mUndo);
    AddChild(mRedo);
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        mTabs[tab] = new cJXWinTogglePushBtn();
        mTabs[tab]->SetBitmap(panels::LoadPanelBitmap(panelbmp::kFirstTab + tab, true));
        mTabs[tab]->SetBitmapOwned(true);
        mTabs[tab]->SetRect(TabRect(tab));
        // A tab without a tool would open a page of empty choices: it is shown disabled and takes no clicks.
        mTabs[tab]->SetFlag(kJXWinEnabled, CPState::BuildTabSelectsTool(tab));
        AddChild(mTabs[tab]);
    }
    // Must exist before LoadChoiceImages, which adds the items to it.
    mChooser = new cWinIC(nullptr, mState);
    mChooser->SetCaption(cQLString("Testing"));
    mChooser->SetCaptionFont(mCaptionFont);
    mChooser->SetUserValue(GetUserValue());
    if (LoadChoiceImages()) {
        mChooser->SetRect(kChooserRect);
        AddChild(mChooser);
    }
    return true;
}

bool cWinArch::LoadChoiceImages() {
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        const panelbmp::TabChoices& choices = panelbmp::kTabChoices[tab];
        // Emptied first, so that loading again replaces the images instead of appending to them.
        mChoiceImages[tab].clear();
        for (int32_t i = 0; i < choices.count; ++i)
            mChoiceImages[tab].emplace_back(panels::LoadPanelBitmap(choices.first + i, true));
    }
    // The chooser always holds eight items; the floors' images are the first ones.
    for (int32_t i = 0; i < cWinIC::kCellCount; ++i)
        mChooser->AddItem(i + 1, GetChoiceImage(kFloorTab, i));
    return true;
}

bool cWinArch::Destroy() {
    if (!IsCreated())
        return cJXWinGenDlg::Destroy();
    // The chooser goes first: its cells show the choice images.
    if (mChooser != nullptr) {
        if (IsChild(mChooser))
            RemoveChild(mChooser);
        // Destroyed here directly, because Discard may pass the chooser to QueueWindowDestroy, and
        // the images its cells show are freed further down.
        mChooser->Destroy();
        panels::Discard(this, mChooser);
    }
    panels::Discard(this, mUndo);
    panels::Discard(this, mRedo);
    for (cJXWinTogglePushBtn*& tab : mTabs)
        panels::Discard(this, tab);
    for (auto& images : mChoiceImages)
        images.clear();
    // Released after the chooser, which was given this same font for its caption.
    panels::ReleasePanelFont(mCaptionFont);
    panels::ReleasePanelBuffer(*this);
    return cJXWinGenDlg::Destroy();
}

// The second argument is either the clicked control's address or an item number. The buttons are
// compared first, and what matches none of them is read as a number.
bool cWinArch::OnNotify(uintptr_t code, uintptr_t senderOrValue) {
    if (code != kJXNotifyClicked || mState == nullptr)
        return true;
    auto* sender = reinterpret_cast<cIJXWin*>(senderOrValue);
    if (mUndo != nullptr && sender == static_cast<cIJXWin*>(mUndo)) {
        // Asked again at the click, since the button's enabled state is only as recent as the last
        // Refresh.
        if (mState->CanUndo())
            mState->Undo();
        return true;
    }
    if (mRedo != nullptr && sender == static_cast<cIJXWin*>(mRedo)) {
        if (mState->CanRedo())
            mState->Redo();
        return true;
    }
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        if (mTabs[tab] == nullptr || sender != static_cast<cIJXWin*>(mTabs[tab]))
            continue;
        for (cJXWinTogglePushBtn* button : mTabs)
            button->SetToggleState(cJXWinTogglePushBtn::kUp);
        // Set after all tabs went up, so exactly this one is down, even when the click was on the
        // tab already chosen.
        mTabs[tab]->SetToggleState(cJXWinTogglePushBtn::kDown);
        mState->SetBuildTab(tab);
        mState->MarkChanged(CPState::kChangeBuildTab);
        return true;
    }
    // A pick of the chooser: the item's value. An empty cell (-1) stands for no choice.
    const auto value = static_cast<int32_t>(static_cast<intptr_t>(senderOrValue));
    if (value < 1 || value > cWinIC::kCellCount)
        return true;
    // A negative GetKeyState means the key is held. Items count from 1 and choices from 0: item 3
    // gives choice 2, or with Shift on the floor tab 3 + 7 = 10, eight further on.
    const bool shifted = mState->GetBuildTab() == kFloorTab && GetKeyState(VK_SHIFT) < 0;
    mState->SetTabChoice(shifted ? value + kShiftedFloorOffset : value - 1);
    mState->MarkChanged(CPState::kChangeTabChoice);
    return true;
}

void cWinArch::Refresh(CPState* state) {
    if (state == nullptr || !IsCreated())
        return;
    const int32_t current = state->GetBuildTab();
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        if (mTabs[tab] != nullptr)
            mTabs[tab]->SetToggleState(tab == current ? cJXWinTogglePushBtn::kDown : cJXWinTogglePushBtn::kUp);
    }
    // The flag is touched only when it differs from the state, so a refresh without a change
    // leaves the button alone.
    if (mUndo != nullptr && mUndo->IsEnabled() != state->CanUndo())
        mUndo->SetFlag(kJXWinEnabled, state->CanUndo());
    if (mRedo != nullptr && mRedo->IsEnabled() != state->CanRedo())
        mRedo->SetFlag(kJXWinEnabled, state->CanRedo());
    if (mChooser == nullptr)
        return;
    const int32_t count = state->GetTabChoiceCount();
    mChooser->SetVisibleCount(count);
    // A tab without choices selects slot -1, so no earlier pick stays marked.
    mChooser->SelectSlot(count >= 1 ? state->GetTabChoice() : -1);
    if (current >= 0 && current < kTabCount) {
        const int32_t images = static_cast<int32_t>(mChoiceImages[current].size());
        // Only items with an image in this tab are changed: tab 0 has three, so items 4 and up
        // keep their previous picture.
        for (int32_t i = 0; i < images && i < cWinIC::kCellCount; ++i)
            mChooser->SetItemImage(i + 1, mChoiceImages[current][static_cast<size_t>(i)].get());
    }
    // Comes last, so that the slots are drawn with the new count, selection and images together.
    mChooser->RedrawSlots();
}
