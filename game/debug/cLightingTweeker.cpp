/*
 * Builds a dialog with three check boxes and a column of named sliders, and turns their
 * notifications into changes of the house view. Create reads the present state from the viewer and
 * from LightTweaks, so the controls open showing what is in force, and OnNotify writes the other
 * way. The dialog keeps no values of its own, only pointers to its controls and two borrowed
 * fonts, which Destroy gives back once the base dialog is done with the controls. A slider's id is
 * the number of its lighting parameter, and that ties a notification to the parameter it sets.
 */
#include "game/debug/cLightingTweeker.h"

#include "framework/core/cQLString.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cIJXWinSlider.h"
#include "framework/gfx/controls/cIJXWinText.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "game/debug/DebugPanelSetUp.h"
#include "game/panels/PanelSupport.h"
#include "game/shell/GameShell.h"
#include "host/VirtualKeys.h"

namespace {

// The name texts share this one id, and a slider's id can be the same number, so OnNotify also
// tests the control's type.
constexpr uint32_t kNameControl = 1;
constexpr int32_t kHorizontal = kJXHorizontal;

constexpr const char* kBoxCaptions[HouseViewer::kDamageDisplayCount] = {"Show refresh damage", "Show previous damage",
                                                                        "Show show current damage"};

HouseViewer* ShellHouseViewer() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetHouseViewer() : nullptr;
}

// The third box, for example, has its top at 8 + 22 * 2 = 52 and so gets the rectangle 5, 52, 285,
// 72.
JXRect ControlRect(int32_t top, int32_t height = cLightingTweeker::kControlHeight) {
    return JXRect{cLightingTweeker::kLeft, top, cLightingTweeker::kLeft + cLightingTweeker::kControlWidth,
                  top + height};
}

}  // namespace

cLightingTweeker::cLightingTweeker() : cJXWinGenDlg(kFramePlain) {}

// A tweaker deleted without a call of Destroy still gives its fonts back here.
cLightingTweeker::~cLightingTweeker() {
    panels::ReleasePanelFont(mBoxFont);
    panels::ReleasePanelFont(mNameFont);
}

bool cLightingTweeker::Create() {
    // A repeated call on a created tweaker goes straight to the base, so no control is made twice.
    if (IsCreated())
        return cJXWinGenDlg::Create();
    DebugPanels::SetUp(*this, kRect);
    if (!cJXWinGenDlg::Create())
        return false;
    HouseViewer* viewer = ShellHouseViewer();
    if (mBoxFont == nullptr)
        mBoxFont = panels::GetPanelFont(1, 14, false, 230, 230, 230);
    for (int32_t i = 0; i < HouseViewer::kDamageDisplayCount; ++i) {
        const auto which = static_cast<HouseViewer::DamageDisplay>(i);
        mBoxes[i] =
            dynamic_cast<cJXWinCheck*>(CreateCheck(ControlRect(kBoxTop + kBoxStep * i), cQLString(kBoxCaptions[i])));
        if (mBoxes[i] != nullptr) {
            // With no house viewer the boxes open unchecked.
            mBoxes[i]->SetChecked(viewer != nullptr && viewer->GetDamageDisplay(which));
            if (mBoxFont != nullptr)
                mBoxes[i]->SetFont(mBoxFont);
        }
    }
    const LightTweaks& tweaks = LightTweaks::Get();
    if (mNameFont == nullptr)
        mNameFont = panels::GetPanelFont(1, 11, false, 230, 230, 230);
    for (int32_t n = 0; n < kLightTweakCount; ++n) {
        const auto which = static_cast<LightTweak>(n);
        // The third parameter's name runs from 74 + 28 * 2 = 130 to 142 and its slider from 142 to
        // 158, where the next name begins: kNameHeight and kSliderHeight together must not exceed
        // kParameterStep.
        if (cIJXWin* name = GetWinCtrlMgr()->CreateText(kNameControl, cQLString(LightTweaks::GetName(which)))) {
            name->SetRect(ControlRect(kNameTop + kParameterStep * n, kNameHeight));
            if (auto* text = dynamic_cast<cIJXWinText*>(name); text != nullptr && mNameFont != nullptr)
                text->SetFont(mNameFont);
            AddChild(name);
        }
        mSliders[n] = CreateSliderControl(ControlRect(kSliderTop + kParameterStep * n, kSliderHeight), 0, kSliderRange,
                                          tweaks.GetSliderValue(which), kHorizontal, static_cast<uint32_t>(n),
                                          cQLString(LightTweaks::GetName(which)));
    }
    return true;
}

bool cLightingTweeker::Destroy() {
    if (IsCreated())
        DebugPanels::TearDown(*this);
    // Cleared before the base takes the controls down, so that GetBox and GetSlider give null
    // afterwards.
    for (cJXWinCheck*& box : mBoxes)
        box = nullptr;
    for (cIJXWin*& slider : mSliders)
        slider = nullptr;
    const bool destroyed = cJXWinGenDlg::Destroy();
    // After the controls that borrowed them are gone.
    panels::ReleasePanelFont(mBoxFont);
    panels::ReleasePanelFont(mNameFont);
    return destroyed;
}

bool cLightingTweeker::OnChar(uint32_t character) {
    // The Escape character has the key's code; other characters go on to the view, whose keys they are.
    if (character != VK_ESCAPE)
        return cJXWinGenDlg::OnChar(character);
    if (mClose)
        mClose();
    else
        EndModal(DebugPanels::kClosedResult);
    return true;
}

bool cLightingTweeker::OnNotify(uintptr_t code, uintptr_t control) {
    HouseViewer* viewer = ShellHouseViewer();
    if (code == kJXNotifyClicked) {
        // The click is not traced to its box: each box's present state is written to the viewer,
        // which repeats the old value for those that did not change.
        for (int32_t i = 0; i < HouseViewer::kDamageDisplayCount; ++i) {
            if (viewer != nullptr && mBoxes[i] != nullptr)
                viewer->SetDamageDisplay(static_cast<HouseViewer::DamageDisplay>(i), mBoxes[i]->IsChecked());
        }
    } else if (code == kJXNotifyValue) {
        auto* window = reinterpret_cast<cIJXWin*>(control);
        auto* slider = dynamic_cast<cIJXWinSlider*>(window);
        // A null control gets an id one past the last parameter, which the range test below turns
        // away.
        const uint32_t id = window != nullptr ? window->GetID() : kLightTweakCount;
        if (slider != nullptr && id < static_cast<uint32_t>(kLightTweakCount)) {
            // The value is stored first, so the redraw asked for below already uses it; without a
            // viewer it is stored all the same.
            LightTweaks::Get().SetFromSlider(static_cast<LightTweak>(id), slider->GetValue());
            if (viewer != nullptr)
                viewer->DamageAll();
        }
    }
    return false;
}

bool cLightingTweeker::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    // A copy, since the base's drag may change the rectangle behind the pointer and the old place
    // is needed afterwards.
    const JXRect before = *GetGlobalRectPtr();
    const bool handled = cJXWinGenDlg::OnMouseMove(x, y, flags);
    DebugPanels::RestoreIfMoved(before, *GetGlobalRectPtr());
    return handled;
}

bool cLightingTweeker::EndModal(int32_t result) {
    return DebugPanels::PostEndModal(*this, result);
}
