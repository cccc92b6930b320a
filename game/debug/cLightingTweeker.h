// The lighting tweaker the main game view shows with 'L': three boxes switch the house view's damage
// outlines, and a slider per lighting parameter sets it with the house relit at once.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/debug/DebugPanelClose.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/LightTweaks.h"

class cJXWinCheck;

class cLightingTweeker : public cJXWinGenDlg {
public:
    static constexpr JXRect kRect{500, 5, 760, 455};
    static constexpr int32_t kControlWidth = 230;
    static constexpr int32_t kControlHeight = 20;
    static constexpr int32_t kLeft = 5;
    static constexpr int32_t kBoxTop = 20;
    static constexpr int32_t kBoxStep = 25;
    static constexpr int32_t kNameTop = 128;
    static constexpr int32_t kSliderTop = 145;
    static constexpr int32_t kParameterStep = 25;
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
    DebugPanelClose mClose;
};
