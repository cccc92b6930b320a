/*
 * Builds the view buttons and labels from one table and connects them with the control-panel state
 * in both directions. A click arrives in OnNotify, which finds the button and changes the state or
 * the panel mode. Refresh carries the state back to the buttons and labels, so changes made
 * elsewhere show too. Both use the same small tables to match wall and mode buttons to their
 * modes.
 */
#include "game/panels/cWinViewControl.h"

#include <string>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "game/panels/cWinCPanel.h"

namespace {

constexpr int32_t kWidth = 235;
constexpr int32_t kHeight = 150;
constexpr int32_t kLabel = -1;  // a label's down state: a picture showing a text

// One row of the button table: the picture, the number of frames across it, the position in the
// panel and how a press behaves.
struct ButtonSpec {
    int32_t bitmap;
    int32_t columns;
    int32_t left;
    int32_t top;
    int32_t pressMode;  // 1 stays down, 0 springs back, kLabel
};

// The rows must follow the order of the button constants, because Create uses one index for this
// table and for mButtons. The three labels must stay together, starting at kFunds.
constexpr ButtonSpec kButtons[cWinViewControl::kButtonCount] = {
    {panelbmp::kDecoration, 1, 4, 4, 0},          {panelbmp::kRotateDown, 4, 130, 1, 0},
    {panelbmp::kRotateUp, 4, 80, 5, 0},           {panelbmp::kZoomIn, 6, 77, 43, 0},
    {panelbmp::kZoomOut, 6, 129, 43, 0},          {panelbmp::kWallsUp, 4, 62, 76, 1},
    {panelbmp::kCutaway, 4, 105, 76, 1},          {panelbmp::kWallsDown, 4, 144, 84, 1},
    {panelbmp::kLiveMode, 4, 197, 6, 1},          {panelbmp::kBuyMode, 4, 190, 40, 1},
    {panelbmp::kBuildMode, 4, 193, 78, 1},        {panelbmp::kOptionsMode, 4, 194, 115, 1},
    {panelbmp::kFundsLabel, 1, 2, 119, kLabel},   {panelbmp::kTimeLabel, 1, 2, 135, kLabel},
    {panelbmp::kFamilyLabel, 1, 84, 127, kLabel},
};

// Texts shown until the first Refresh, in the order funds, time, family; Create picks them with i
// - kFunds.
const char* const kInitialLabels[3] = {"$1,000,000", "12:00", "The Newcomers"};

// The wall buttons and the wall mode each stands for.
constexpr int32_t kWallButtons[3] = {cWinViewControl::kWallsUp, cWinViewControl::kCutaway, cWinViewControl::kWallsDown};
// Runs parallel to kWallButtons: the same index must mean the same wall mode in both.
constexpr int32_t kWallModes[3] = {CPState::kWallsStanding, CPState::kWallsCutAway, CPState::kWallsCutDown};
// The mode buttons in panel-mode order: live, buy, build, options.
constexpr int32_t kModeButtons[4] = {cWinViewControl::kLive, cWinViewControl::kBuy, cWinViewControl::kBuild,
                                     cWinViewControl::kOptions};
// The panel mode of each state mode (build, buy, live, options).
constexpr int32_t kPanelModeOfState[4] = {2, 1, 0, 3};

}  // namespace

cWinViewControl::cWinViewControl(CPState* state) : cJXWinGenDlg(kFrameWhole), mState(state) {}

cWinViewControl::~cWinViewControl() {
    Destroy();
}

bool cWinViewControl::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    SetSize(kWidth, kHeight);
    panels::PreparePanel(*this);
    SetFrameBitmap(panels::LoadPanelBitmap(panelbmp::kViewControlFrame, false));
    if (!cJXWinGenDlg::Create())
        return false;
    mLabelFont = panels::GetPanelFont(1, 18, true, 80, 55, 5);
    for (int32_t i = 0; i < kButtonCount; ++i) {
        const ButtonSpec& spec = kButtons[i];
        auto* button = new cJXWinNicePushBtn();
        mButtons[i] = button;
        button->SetBitmapGrid(panels::LoadPanelBitmap(spec.bitmap, true), spec.columns, 1);
        // Hands the picture to the button, so Destroy has no pictures to free itself.
        button->SetBitmapOwned(true);
        button->MoveTo(spec.left, spec.top);
        button->SetNotifyOnPress(0);
        button->SetBehavior(spec.pressMode == 1 ? cJXWinNicePushBtn::kLatch : cJXWinNicePushBtn::kPush);
        // A label is the same kind of button turned into a picture with a caption; the push
        // behaviour set just above is replaced here.
        if (spec.pressMode == kLabel) {
            button->SetDown(kLabel);
            button->SetBehavior(cJXWinNicePushBtn::kPicture);
            button->SetFont(mLabelFont);
            button->SetCaption(kInitialLabels[i - kFunds]);
        }
        if (!AddChild(button))
            return false;
    }
    return true;
}

bool cWinViewControl::Destroy() {
    if (!IsCreated())
        return cJXWinGenDlg::Destroy();
    // Destroys the buttons too, so the pointers are cleared next. The font is released only after
    // the labels that used it are gone.
    DestroyAllChildren();
    for (cJXWinNicePushBtn*& button : mButtons)
        button = nullptr;
    panels::ReleasePanelFont(mLabelFont);
    panels::ReleasePanelBuffer(*this);
    return cJXWinGenDlg::Destroy();
}

bool cWinViewControl::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

// Handles clicks only, and none without a state. A click from an unknown sender changes nothing
// but still counts as handled.
bool cWinViewControl::OnNotify(uintptr_t code, uintptr_t sender) {
    if (code != kJXNotifyClicked || mState == nullptr)
        return false;
    int32_t pressed = -1;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        // The sender is the button's address as a window, so each button is cast to cIJXWin before
        // the comparison.
        if (mButtons[i] != nullptr && sender == reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(mButtons[i])))
            pressed = i;
    }
    // Any press on the view control closes the buy catalogue's item card.
    if (pressed != -1 && mState->GetPanel() != nullptr)
        mState->GetPanel()->HideCatalogPopup();
    switch (pressed) {
        case kRotateDown:
            mState->RotateDown();
            break;
        case kRotateUp:
            mState->RotateUp();
            break;
        case kZoomIn:
            // The zoom is changed only while the state allows another step, and the change is
            // marked only if it happened, so a press at the limit has no effect.
            if (mState->CanZoomIn()) {
                mState->SetZoom(mState->GetZoom() + 1);
                mState->MarkChanged(CPState::kChangeZoom);
            }
            break;
        case kZoomOut:
            if (mState->CanZoomOut()) {
                mState->SetZoom(mState->GetZoom() - 1);
                mState->MarkChanged(CPState::kChangeZoom);
            }
            break;
        case kWallsUp:
        case kCutaway:
        case kWallsDown:
            // The three buttons exclude each other: the pressed one is put down, the other two are
            // raised, and only the matching mode is set.
            for (int32_t i = 0; i < 3; ++i) {
                mButtons[kWallButtons[i]]->SetDown(kWallButtons[i] == pressed ? 3 : 0);
                if (kWallButtons[i] == pressed)
                    mState->SetWallMode(kWallModes[i]);
            }
            mState->MarkChanged(CPState::kChangeWallMode);
            break;
        case kLive:
        case kBuy:
        case kBuild:
        case kOptions:
            // `mode` here is the panel mode, the index in kModeButtons, and not the state's own
            // mode number.
            for (int32_t mode = 0; mode < 4; ++mode) {
                mButtons[kModeButtons[mode]]->SetDown(kModeButtons[mode] == pressed ? 1 : 0);
                if (kModeButtons[mode] == pressed && mState->GetPanel() != nullptr)
                    mState->GetPanel()->SetPanelMode(mode, true);
            }
            break;
        default:
            break;
    }
    return true;
}

// Sets a caption only when the text differs, so repeated refreshes with the same funds or time
// neither touch the button nor raise the change count.
void cWinViewControl::SetLabel(int32_t button, const std::string& text) {
    if (mButtons[button] == nullptr || mButtons[button]->GetCaption() == text)
        return;
    mButtons[button]->SetCaption(cQLString(text));
    ++mLabelChanges;
}

void cWinViewControl::Refresh(CPState* state) {
    // Before Create and after Destroy the button pointers are null, so nothing below may run then.
    if (state == nullptr || !IsCreated())
        return;
    const int32_t stateMode = state->GetMode();
    // A state mode outside 0 to 3 has no entry in the table, and the panel mode and mode buttons
    // are left as they are.
    if (stateMode >= 0 && stateMode < 4) {
        // The two numberings differ: state mode 0 is build, which maps to panel mode 2, and
        // kModeButtons[2] is the build button.
        const int32_t panelMode = kPanelModeOfState[stateMode];
        if (state->GetPanel() != nullptr)
            state->GetPanel()->SetPanelMode(panelMode, false);
        // Presses exactly one mode button and raises the others, whichever was clicked last.
        for (int32_t mode = 0; mode < 4; ++mode)
            mButtons[kModeButtons[mode]]->SetDown(mode == panelMode ? 1 : 0);
    }
    mButtons[kDecoration]->SetDown(0);
    for (int32_t i = 0; i < 3; ++i)
        mButtons[kWallButtons[i]]->SetDown(kWallModes[i] == state->GetWallMode() ? 1 : 0);
    // Each zoom button is switched only when its state really changes, so a refresh without a
    // change makes no call to SetActive.
    if (mButtons[kZoomIn]->IsActive() != state->CanZoomIn())
        mButtons[kZoomIn]->SetActive(state->CanZoomIn());
    if (mButtons[kZoomOut]->IsActive() != state->CanZoomOut())
        mButtons[kZoomOut]->SetActive(state->CanZoomOut());
    SetLabel(kFunds, state->GetFundsText());
    SetLabel(kTime, state->GetTimeText());
    SetLabel(kFamily, state->GetFamilyText());
}
