// The main game view's debug panels in a whole headless run, driven by an input script: 'D' shows and
// removes the debug panel (never two), Escape and a click on its text close it as the key does, and it
// drags by its frame; 'L' shows the lighting tweaker, whose boxes switch the house view's damage outlines
// and whose sliders set the lighting parameters and redraw the whole view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cIJXWinSlider.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "game/debug/cDebugPanel.h"
#include "game/debug/cLightingTweeker.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "game/view/cXRDTovisView.h"
#include "host/Display.h"
#include "host/InputScript.h"
#include "host/VirtualKeys.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/LightTweaks.h"

namespace {

constexpr uint16_t kGreen565 = 0x07E0;

// The view's panels as the main loop takes a message (so they show what the messages before it did).
struct Seen {
    UINT message = 0;
    WPARAM wParam = 0;
    int debugPanels = 0;  // children of the view that are debug panels
    int tweakers = 0;
    bool held = false;  // the view holds a debug panel
    JXRect panelRect{0, 0, 0, 0};
    bool allDamaged = false;
    int32_t outsideAmbientSlider = -1;
    bool refreshOutline = false;
    bool previousOutline = false;
    bool refreshBoxChecked = false;  // the tweaker's first box
};

template <class Panel>
int CountChildren(cXRDTovisView& view) {
    const std::vector<cIJXWin*>& children = view.GetChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](cIJXWin* child) {
        return dynamic_cast<Panel*>(child) != nullptr && gWinMgr->IsLiveWindow(child) &&
               !gWinMgr->IsQueuedForDestroy(child);
    }));
}

Seen Snapshot(HookedApp& app, const MSG& msg) {
    Seen seen{msg.message, msg.wParam};
    cXRDTovisView* view = app.GetGameView();
    if (view == nullptr)
        return seen;
    seen.debugPanels = CountChildren<cDebugPanel>(*view);
    seen.tweakers = CountChildren<cLightingTweeker>(*view);
    if (cDebugPanel* panel = view->GetDebugPanel()) {
        seen.held = true;
        panel->GetRect(&seen.panelRect);
    }
    HouseViewer* viewer = GameShell::GetInstance()->GetHouseViewer();
    seen.allDamaged = viewer->IsAllDamaged();
    seen.refreshOutline = viewer->GetDamageDisplay(HouseViewer::kShowRefreshDamage);
    seen.previousOutline = viewer->GetDamageDisplay(HouseViewer::kShowPreviousDamage);
    if (cLightingTweeker* tweaker = view->GetLightingTweeker()) {
        if (auto* slider = dynamic_cast<cIJXWinSlider*>(tweaker->GetSlider(kOutsideAmbient)))
            seen.outsideAmbientSlider = slider->GetValue();
        cJXWinCheck* box = tweaker->GetBox(HouseViewer::kShowRefreshDamage);
        seen.refreshBoxChecked = box != nullptr && box->IsChecked();
    }
    return seen;
}

// The state after the n-th message taken that is `message` with `wParam`: what the next one saw.
Seen After(const std::vector<Seen>& seen, UINT message, WPARAM wParam, int n = 0) {
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        if (seen[i].message == message && seen[i].wParam == wParam && n-- == 0)
            return seen[i + 1];
    }
    ADD_FAILURE() << "no message 0x" << std::hex << message << " with 0x" << wParam;
    return Seen{};
}

// No two controls of the panel overlap (a name over its neighbour's slider hides both), and the panel
// lies wholly inside the view, so the strip below does not cover its last controls.
void ExpectControlsApartInsideTheView(cJXWin& panel, cIJXWin& view) {
    JXRect outer{0, 0, 0, 0};
    panel.GetRect(&outer);
    EXPECT_GE(outer.top, 0);
    EXPECT_LE(outer.bottom, view.GetHeight());
    EXPECT_LE(outer.right, view.GetWidth());
    std::vector<JXRect> rects;
    for (cIJXWin* child : panel.GetChildren()) {
        JXRect rect{0, 0, 0, 0};
        child->GetRect(&rect);
        EXPECT_LE(rect.bottom, outer.bottom - outer.top);
        for (const JXRect& other : rects) {
            const bool overlap = rect.left < other.right && other.left < rect.right && rect.top < other.bottom &&
                                 other.top < rect.bottom;
            EXPECT_FALSE(overlap) << "a control at " << rect.top << " overlaps one at " << other.top;
        }
        rects.push_back(rect);
    }
    EXPECT_GT(rects.size(), 13u);
}

std::vector<host::InputEvent> Script(const std::string& text) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "test.input", &events, &error)) << error;
    return events;
}

TEST_F(ControlProgramTest, DTogglesTheDebugPanelWhichEscapeAndItsTextCloseAndItsFrameDrags) {
    // The panel stands at (5, 5), its text at (5, 5) inside it.
    const std::vector<host::InputEvent> events = Script(
        "3 key D\n5 key D\n7 key d\n"
        "9 press 200 200\n10 move 260 230\n11 release 260 230\n"
        "13 key Escape\n15 key D\n17 click 14 16\n19 key D\n");
    std::vector<Seen> seen;
    ASSERT_EQ(Run(
                  22,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&](const MSG& msg) { seen.push_back(Snapshot(app, msg)); };
                      app.onExit = [&] { seen.push_back(Snapshot(app, MSG{})); };
                  },
                  "", "", events),
              0);
    const Seen opened = After(seen, WM_CHAR, 'D', 0);
    EXPECT_TRUE(opened.held);
    EXPECT_EQ(opened.debugPanels, 1);
    EXPECT_EQ(opened.panelRect.left, 5);
    EXPECT_EQ(opened.panelRect.top, 5);
    EXPECT_EQ(opened.panelRect.right - opened.panelRect.left, 400);
    EXPECT_EQ(opened.panelRect.bottom - opened.panelRect.top, 300);
    const Seen removed = After(seen, WM_CHAR, 'D', 1);
    EXPECT_FALSE(removed.held);
    EXPECT_EQ(removed.debugPanels, 0);
    const Seen again = After(seen, WM_CHAR, 'd', 0);
    EXPECT_TRUE(again.held);
    EXPECT_EQ(again.debugPanels, 1);
    // Dragged by 60, 30 from a point of its frame.
    const Seen dragged = After(seen, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(dragged.debugPanels, 1);
    EXPECT_EQ(dragged.panelRect.left, 65);
    EXPECT_EQ(dragged.panelRect.top, 35);
    // Escape closes it as the key does.
    const Seen escaped = After(seen, WM_CHAR, 27, 0);
    EXPECT_FALSE(escaped.held);
    EXPECT_EQ(escaped.debugPanels, 0);
    EXPECT_TRUE(After(seen, WM_CHAR, 'D', 2).held);
    // So does a click on its text.
    const Seen clicked = After(seen, WM_LBUTTONUP, 0, 1);
    EXPECT_FALSE(clicked.held);
    EXPECT_EQ(clicked.debugPanels, 0);
    // And the key opens it once more afterwards.
    EXPECT_TRUE(seen.back().held);
    EXPECT_EQ(seen.back().debugPanels, 1);
}

TEST_F(ControlProgramTest, TheLightingTweakerSwitchesTheOutlinesAndItsSlidersRelightTheWholeView) {
    // The tweaker stands at (500, 5): its first box at (5, 8) and the "kOutsideAmbient" slider at
    // (5, 170), 16 high.
    const std::vector<host::InputEvent> events = Script(
        "3 key L\n5 key l\n7 key L\n"
        "9 click 512 23\n"
        "11 click 507 183\n"
        "16 key Escape\n18 key L\n");
    std::vector<Seen> seen;
    Frame frame;
    JXRect viewport{0, 0, 0, 0};
    float outsideAmbient = 0.0f;
    int32_t sliderAtEscape = -1;
    ASSERT_EQ(Run(
                  22,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onStart = [&] { LightTweaks::Get().RestoreDefaults(); };
                      app.onMessage = [&](const MSG& msg) {
                          seen.push_back(Snapshot(app, msg));
                          // What the slider set, while the tweaker is still up.
                          if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                              outsideAmbient = LightTweaks::Get().GetValue(kOutsideAmbient);
                              sliderAtEscape = seen.back().outsideAmbientSlider;
                          }
                      };
                      app.onExit = [&] {
                          seen.push_back(Snapshot(app, MSG{}));
                          if (cLightingTweeker* tweaker = app.GetGameView()->GetLightingTweeker())
                              ExpectControlsApartInsideTheView(*tweaker, *app.GetGameView());
                          viewport = GameShell::GetInstance()->GetHouseViewer()->GetViewportRect();
                          frame = Capture(*host::CurrentFrameBuffer());
                          LightTweaks::Get().RestoreDefaults();
                      };
                  },
                  "", "", events),
              0);
    EXPECT_EQ(After(seen, WM_CHAR, 'L', 0).tweakers, 1);
    EXPECT_EQ(After(seen, WM_CHAR, 'l', 0).tweakers, 0);
    EXPECT_EQ(After(seen, WM_CHAR, 'L', 1).tweakers, 1);
    // The first box switched the refresh outline on, and only that one.
    EXPECT_FALSE(After(seen, WM_LBUTTONDOWN, MK_LBUTTON, 0).refreshOutline);
    const Seen boxed = After(seen, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(boxed.refreshOutline);
    EXPECT_FALSE(boxed.previousOutline);
    // The press at the slider's left end moved it down from the default's 1000, set parameter 3 from it
    // and damaged the whole view at once (seen by the release, before the next frame).
    const Seen before = After(seen, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(before.outsideAmbientSlider, 1000);
    EXPECT_FALSE(before.allDamaged);
    const Seen slid = After(seen, WM_LBUTTONDOWN, MK_LBUTTON, 1);
    EXPECT_LT(slid.outsideAmbientSlider, 1000);
    EXPECT_TRUE(slid.allDamaged);
    ASSERT_GE(sliderAtEscape, 0);
    EXPECT_FLOAT_EQ(outsideAmbient, 0.001f * static_cast<float>(sliderAtEscape));
    // Escape closed it; the key opened it again with the boxes as the view's flags are.
    EXPECT_EQ(After(seen, WM_CHAR, 27, 0).tweakers, 0);
    EXPECT_EQ(seen.back().tweakers, 1);
    EXPECT_TRUE(seen.back().refreshOutline);
    EXPECT_TRUE(seen.back().refreshBoxChecked);
    EXPECT_FALSE(After(seen, WM_CHAR, 'L', 0).refreshBoxChecked);
    // The whole view was redrawn with its outline: green down the viewport's left edge.
    int green = 0;
    for (int y = viewport.top; y < viewport.bottom; ++y)
        green += frame.At(viewport.left, y) == kGreen565 ? 1 : 0;
    EXPECT_GT(green, (viewport.bottom - viewport.top) / 2);
}

}  // namespace
