// The pie menu in the running game: the item under the mouse by angle and radius, arming by a release
// near the centre, choosing on a press or only on a release, the opening press's release choosing only an
// item the pointer was moved onto, closing by Escape or outside the outer radius, and a menu popped up
// near the edge moved inside with the pointer, a quick click there choosing nothing, and the keys it leaves
// to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/gfx/controls/JXControlNotify.h"
#include "game/tests/ControlProgramTest.h"
#include "host/Windows.h"
#include "resfile/base/MathConstants.h"

namespace {

class PieMenuProgramTest : public ControlProgramTest {};

// At the end of a run with a compass pie: the pie's results kept, the panel and the menu gone.
void EndCompassPie(PiePanel* panel, cJXPieMenu* menu, std::vector<int32_t>* results) {
    *results = panel->results;
    gWinMgr->DestroyWindow(panel);
    gWinMgr->DestroyWindow(menu);
}

TEST_F(PieMenuProgramTest, TheItemUnderTheMouseArmingChoosingAndClosing) {
    constexpr int cx = 400;
    constexpr int cy = 300;
    struct Expect {
        int32_t selection;
        bool open;
        const char* notes;  // the menu's notifications since the previous step
    };
    // Four text items: 0 north, 1 east, 2 south, 3 west; the look's centre picture (48 x 48) makes the
    // dead zone a radius of 24.
    const struct {
        ScriptStep step;
        Expect expect;
        const char* setUp;  // how a popup step sets the menu up: "" plain, "armed", "outer"
    } steps[] = {
        // Popped up by a press; the release at the centre only arms it; the press then chooses.
        {{2, WM_RBUTTONDOWN, cx, cy, false}, {-1, true, ""}, ""},
        {{2, WM_RBUTTONUP, cx, cy, false}, {-1, true, ""}, ""},
        {{2, WM_MOUSEMOVE, cx + 70, cy, false}, {1, true, "16"}, ""},
        {{2, WM_MOUSEMOVE, cx, cy - 70, false}, {0, true, "16"}, ""},
        {{2, WM_MOUSEMOVE, cx, cy - 20, false}, {-1, true, "16"}, ""},
        {{2, WM_MOUSEMOVE, cx + 20, cy + 60, false}, {2, true, "16"}, ""},
        {{2, WM_LBUTTONDOWN, cx + 20, cy + 60, true}, {2, false, "16 17"}, ""},
        {{2, WM_LBUTTONUP, cx + 20, cy + 60, false}, {2, false, ""}, ""},
        // Armed from the start and choosing on release only: a press just moves the highlight.
        {{2, WM_RBUTTONDOWN, cx, cy, false}, {-1, true, ""}, "armed"},
        {{2, WM_MOUSEMOVE, cx - 70, cy, false}, {3, true, "16"}, ""},
        {{2, WM_LBUTTONDOWN, cx - 70, cy, true}, {3, true, ""}, ""},
        {{2, WM_MOUSEMOVE, cx, cy - 70, true}, {0, true, "16"}, ""},
        {{2, WM_LBUTTONUP, cx, cy - 70, false}, {0, false, "16 17"}, ""},
        // The release of the opening press away from where it was pressed, with no move between (a quick
        // click reported where the pointer was before the menu moved it): it lights the item there but
        // chooses nothing, and a later press chooses.
        {{2, WM_RBUTTONDOWN, cx, cy, false}, {-1, true, ""}, ""},
        {{2, WM_RBUTTONUP, cx + 70, cy, false}, {1, true, "16"}, ""},
        {{2, WM_LBUTTONDOWN, cx + 70, cy, true}, {1, false, "16 17"}, ""},
        {{2, WM_LBUTTONUP, cx + 70, cy, false}, {1, false, ""}, ""},
        // Held and moved onto an item, the release there chooses it.
        {{2, WM_RBUTTONDOWN, cx, cy, false}, {-1, true, ""}, ""},
        {{2, WM_MOUSEMOVE, cx - 70, cy, true}, {3, true, "16"}, ""},
        {{2, WM_RBUTTONUP, cx - 70, cy, false}, {3, false, "16 17"}, ""},
        // Escape closes it without a choice.
        {{2, WM_RBUTTONDOWN, cx, cy, false}, {-1, true, ""}, ""},
        {{2, WM_KEYDOWN, 0x1B, 0, false}, {-1, false, "18:27 19"}, ""},
        // With an outer radius and cancel outside, leaving the circle closes it.
        {{2, WM_RBUTTONDOWN, cx, cy, false}, {-1, true, ""}, "outer"},
        {{2, WM_MOUSEMOVE, cx + 90, cy, false}, {1, true, "16"}, ""},
        {{2, WM_MOUSEMOVE, cx + 150, cy, false}, {-1, false, "16 16 18"}, ""},
    };
    const std::vector<int32_t> expectedResults = {2, 0, 1, 3, -1, -1};

    std::vector<ScriptStep> input;
    for (const auto& s : steps)
        input.push_back(s.step);
    InputScript script(input);
    PiePanel* panel = nullptr;
    cJXPieMenu* menu = nullptr;
    struct Observed {
        int32_t selection;
        bool open;
        std::string notes;
    };
    std::vector<Observed> observed;
    std::vector<int32_t> results;
    std::vector<std::string> sounds;
    size_t notesSeen = 0;
    // The item toward points around the centre, asked while the first popup is up.
    const struct {
        int dx, dy;
        int32_t item;
        float distance, angle;
    } points[] = {
        {0, 0, -1, 0.0f, 0.0f},          {0, -24, -1, 24.0f, 0.0f},      {0, -25, 0, 25.0f, 0.0f},
        {60, 0, 1, 60.0f, kPiFloat / 2}, {0, 60, 2, 60.0f, kPiFloat},    {-60, 0, 3, 60.0f, -kPiFloat / 2},
        {44, -45, 0, 62.936f, 0.7741f},  {46, -45, 1, 64.351f, 0.7964f}, {300, 10, 1, 300.167f, 1.6041f},
    };
    std::vector<int32_t> pointItems;
    std::vector<float> pointDistances;
    std::vector<float> pointAngles;
    int32_t disabledItem = 0;
    ASSERT_EQ(
        Run(script.FramesNeeded(),
            [&](HookedApp& app) {
                app.onStart = [&] {
                    panel = AddCompassPie();
                    menu = panel->menu;
                    TakeSounds();
                    script.beforeInput = [&](size_t step) {
                        if (steps[step].step.message != WM_RBUTTONDOWN)
                            return;
                        const std::string setUp = steps[step].setUp;
                        panel->armed = setUp == "armed";
                        menu->SetSelectOnPress(setUp == "armed" ? 0 : 1);
                        if (setUp == "outer") {
                            menu->SetOuterRadius(100);
                            menu->SetCancelOutside(1);
                        }
                    };
                    script.observe = [&](size_t step) {
                        std::string notes;
                        for (size_t i = notesSeen; i < panel->notes.size(); ++i) {
                            const ControlPanel::Note& note = panel->notes[i];
                            notes += (notes.empty() ? "" : " ") + std::to_string(note.code);
                            if (note.code == kJXNotifyPieCancelled &&
                                note.parameter != reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(menu))) {
                                notes += ":";
                                notes += std::to_string(note.parameter);
                            }
                        }
                        notesSeen = panel->notes.size();
                        observed.push_back(Observed{menu->GetSelection(), gWinMgr->GetModalWindow() == menu, notes});
                        for (const std::string& sound : TakeSounds())
                            sounds.push_back(std::to_string(step) + ":" + sound);
                        if (step != 0)
                            return;
                        for (const auto& p : points) {
                            pointItems.push_back(
                                menu->ItemFromPoint(cx + p.dx - menu->GetLeft(), cy + p.dy - menu->GetTop()));
                            pointDistances.push_back(menu->GetLastDistance());
                            pointAngles.push_back(menu->GetLastAngle());
                        }
                        menu->SetItemEnabled(2, false);
                        disabledItem = menu->ItemFromPoint(cx - menu->GetLeft(), cy + 60 - menu->GetTop());
                        menu->SetItemEnabled(2, true);
                    };
                    panel->onFrame = [&](int frame) { script.OnFrame(frame); };
                };
                app.onExit = [&] { EndCompassPie(panel, menu, &results); };
            }),
        0);
    ASSERT_EQ(observed.size(), std::size(steps));
    for (size_t i = 0; i < observed.size(); ++i) {
        SCOPED_TRACE(std::string("step ") + std::to_string(i));
        EXPECT_EQ(observed[i].selection, steps[i].expect.selection);
        EXPECT_EQ(observed[i].open, steps[i].expect.open);
        EXPECT_EQ(observed[i].notes, steps[i].expect.notes);
    }
    EXPECT_EQ(results, expectedResults);
    for (size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(std::string("point ") + std::to_string(points[i].dx) + "," + std::to_string(points[i].dy));
        EXPECT_EQ(pointItems[i], points[i].item);
        EXPECT_NEAR(pointDistances[i], points[i].distance, 0.005f);
        EXPECT_NEAR(pointAngles[i], points[i].angle, 0.0005f);
    }
    EXPECT_EQ(disabledItem, -1);
    // The popup plays sound 2 (each highlight too), leaving every item sound 1, closing sound 1.
    const std::vector<std::string> firstSounds(sounds.begin(), sounds.begin() + 7);
    EXPECT_EQ(firstSounds, (std::vector<std::string>{"0:BtnDown.WAV", "2:BtnDown.WAV", "3:BtnDown.WAV", "4:BtnUp.WAV",
                                                     "5:BtnDown.WAV", "6:BtnUp.WAV", "8:BtnDown.WAV"}));
}

TEST_F(PieMenuProgramTest, AMenuPoppedUpAtTheEdgeMovesInsideAndThePointerJumpsToItsCentre) {
    // A quick click: the release comes where the press was, before the pointer's jump, over an item.
    InputScript script(
        {{2, WM_RBUTTONDOWN, 10, 10, false}, {2, WM_RBUTTONUP, 10, 10, false}, {2, WM_KEYDOWN, 0x1B, 0, false}});
    PiePanel* panel = nullptr;
    cJXPieMenu* menu = nullptr;
    JXRect rect{};
    JXPoint centre{};
    POINT pointer{};
    bool openAfterRelease = false;
    std::vector<int32_t> results;
    ASSERT_EQ(Run(script.FramesNeeded(),
                  [&](HookedApp& app) {
                      app.onStart = [&] {
                          panel = AddCompassPie();
                          menu = panel->menu;
                          script.observe = [&](size_t step) {
                              if (step == 1)
                                  openAfterRelease = gWinMgr->GetModalWindow() == menu;
                              if (step != 0)
                                  return;
                              menu->GetRect(&rect);
                              centre = JXPoint{menu->GetCentreX(), menu->GetCentreY()};
                              GetCursorPos(&pointer);
                              ScreenToClient(gMainWindowHandle, &pointer);
                          };
                          panel->onFrame = [&](int frame) { script.OnFrame(frame); };
                      };
                      app.onExit = [&] { EndCompassPie(panel, menu, &results); };
                  }),
              0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    // The centre keeps its place in the menu: as far from the corner as the pie's items reach.
    EXPECT_GT(centre.x, 10);
    EXPECT_GT(centre.y, 10);
    EXPECT_EQ(pointer.x, centre.x);
    EXPECT_EQ(pointer.y, centre.y);
    // The quick click's release left it open; Escape closed it without a choice.
    EXPECT_TRUE(openAfterRelease);
    EXPECT_EQ(results, std::vector<int32_t>{-1});
}

// A pie left open by a quick click keeps the keys it answers (Escape, a key its owner takes, Shift, Ctrl
// and Alt on their own); any other key closes it without a choice and reaches the window under it, its
// release and character too, as if the pie had not been open.
TEST_F(PieMenuProgramTest, AKeyThePieDoesNotAnswerClosesItAndGoesOnToTheWindowUnderIt) {
    constexpr int cx = 400;
    constexpr int cy = 300;
    const struct Case {
        const char* what;
        UINT key;
        bool open;         // after the key
        const char* keys;  // what reached the panel
    } cases[] = {
        {"a speed key", '1', false, "d49 c49 u49"},
        {"an arrow key", VK_RIGHT, false, "d39 u39"},
        {"the Tab key held for the hand", VK_TAB, false, "d9 c9 u9"},
        {"Shift alone", VK_SHIFT, true, ""},
        {"the owner's own key", VK_SPACE, true, ""},
        {"Escape", VK_ESCAPE, false, ""},
    };
    std::vector<ScriptStep> input;
    std::vector<size_t> keySteps;
    for (const Case& c : cases) {
        input.push_back({2, WM_RBUTTONDOWN, cx, cy, false});
        input.push_back({2, WM_RBUTTONUP, cx, cy, false});
        keySteps.push_back(input.size());
        input.push_back({2, WM_KEYDOWN, static_cast<int>(c.key), 0, false});
        if (c.open)
            input.push_back({2, WM_KEYDOWN, VK_ESCAPE, 0, false});
    }
    InputScript script(input);
    PiePanel* panel = nullptr;
    cJXPieMenu* menu = nullptr;
    std::vector<bool> open;
    std::vector<std::string> keys;
    std::vector<int32_t> results;
    ASSERT_EQ(Run(script.FramesNeeded(),
                  [&](HookedApp& app) {
                      app.onStart = [&] {
                          panel = AddCompassPie();
                          panel->ownKey = VK_SPACE;
                          menu = panel->menu;
                          gWinMgr->SetFocusWindow(panel);
                          script.observe = [&](size_t step) {
                              if (std::find(keySteps.begin(), keySteps.end(), step) == keySteps.end()) {
                                  panel->keys.clear();
                                  return;
                              }
                              open.push_back(gWinMgr->GetModalWindow() == menu);
                              keys.push_back(panel->keys);
                              panel->keys.clear();
                          };
                          panel->onFrame = [&](int frame) { script.OnFrame(frame); };
                      };
                      app.onExit = [&] { EndCompassPie(panel, menu, &results); };
                  }),
              0);
    ASSERT_EQ(open.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(open[i], cases[i].open);
        EXPECT_EQ(keys[i], cases[i].keys);
    }
    // Every pie closed without a choice.
    EXPECT_EQ(results, std::vector<int32_t>(std::size(cases), -1));
}

}  // namespace
