// The lighting tweaker the main game view shows with 'L': three boxes switch the house view's damage
// outlines, and a slider per lighting parameter sets it with the house relit at once.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/debug/DebugPanelClose.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/LightTweaks.h"

class cJXFont;
class cJXWinCheck;

class cLightingTweeker : public cJXWinGenDlg {
public:
    // Every name above its own slider, clear of the one below, and the whole panel above the control
    // panel's strip (the view it lies in is 450 high): rows of 28 pixels where 25 would make each name
    // overlap the slider above it, and a width that holds the longest name.
    static constexpr JXRect kRect{500, 5, 790, 450};
    static constexpr int32_t kControlWidth = 280;
    static constexpr int32_t kControlHeight = 20;
    static constexpr int32_t kLeft = 5;
    static constexpr int32_t kBoxTop = 8;
    static constexpr int32_t kBoxStep = 22;
    static constexpr int32_t kNameTop = 74;
    static constexpr int32_t kNameHeight = 12;
    static constexpr int32_t kSliderTop = 86;
    static constexpr int32_t kSliderHeight = 16;
    static constexpr int32_t kParameterStep = 28;
    static constexpr int32_t kSliderRange = 1000;

    cLightingTweeker();
    ~cLightingTweeker() override;

    // Without a close call the tweaker ends its modal run with DebugPanels::kClosedResult for Escape.
    void SetClose(DebugPanelClose close) { mClose = std::move(close); }
    cJXWinCheck* GetBox(HouseViewer::DamageDisplay which) const { return mBoxes[which]; }
    cIJXWin* GetSlider(LightTweak which) const { return mSliders[which]; }

    bool Create() override;
    bool Destroy() override;
    bool OnChar(uint32_t character) override;
    bool OnNotify(uintptr_t code, uintptr_t control) override;
    // The base dialog's drag, with the house picture restored where the panel stood.
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    // Posts the end of the tweaker's modal run with the result.
    bool EndModal(int32_t result);

private:
    cJXWinCheck* mBoxes[HouseViewer::kDamageDisplayCount] = {};
    cIJXWin* mSliders[kLightTweakCount] = {};
    // The boxes' and the names' fonts, light on the panel's dark fill; the controls only borrow them.
    cJXFont* mBoxFont = nullptr;
    cJXFont* mNameFont = nullptr;
    DebugPanelClose mClose;
};
