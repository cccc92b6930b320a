// The control panel along the bottom of the screen, driven by clicks through the real windows of a
// headless game: the view control switches the modes and the panel shows exactly the windows each mode
// needs; the build panel, its item chooser and the buy catalogue write the player's picks into the panel
// state and show it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PeopleRoster.h"
#include "game/panels/cWinArch.h"
#include "game/panels/cWinCPanel.h"
#include "game/panels/cWinCatalog.h"
#include "game/panels/cWinCatalogPopup.h"
#include "game/panels/cWinIC.h"
#include "game/panels/cWinOptions.h"
#include "game/panels/cWinPeople.h"
#include "game/panels/cWinViewControl.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "game/tools/ToolSet.h"
#include "host/Display.h"
#include "host/Files.h"
#include "host/RunReport.h"
#include "sim/object/BuyCatalog.h"
#include "sim/object/BuyCatalogEntry.h"
#include "sim/tree/CommandCodes.h"
#include "view/tools/cTool.h"

namespace {

// The strip's top on the 800 x 600 screen.
constexpr int kTop = 450;
// Panel coordinates of the children.
constexpr int kModePanelLeft = 235;
// The function category of the sample decorations, which fill more than a page.
constexpr int32_t kDecorations = 2;

// Things to do at frames of a run: input to queue, or what to look at.
class FrameSteps {
public:
    void At(int frame, std::function<void()> step) { steps_[frame].push_back(std::move(step)); }
    void Run(int frame) {
        auto it = steps_.find(frame);
        if (it == steps_.end())
            return;
        for (auto& step : it->second)
            step();
    }
    int Last() const { return steps_.empty() ? 0 : steps_.rbegin()->first; }

private:
    std::map<int, std::vector<std::function<void()>>> steps_;
};

void Post(UINT message, WPARAM wParam, int x, int y) {
    host::headless::QueueInput(
        MSG{gMainWindowHandle, message, wParam, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0});
}

// A left click at a point of the screen, with Shift held when asked.
void Click(int x, int y, bool shift = false) {
    if (shift)
        host::headless::QueueInput(MSG{gMainWindowHandle, WM_KEYDOWN, VK_SHIFT, 0, 0});
    Post(WM_MOUSEMOVE, 0, x, y);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
}

// Shift goes up: a click's notification reaches the panels frames after the click itself.
void ReleaseShift() {
    host::headless::QueueInput(MSG{gMainWindowHandle, WM_KEYUP, VK_SHIFT, 0, 0});
}

// The centre of a child window of the control panel on the screen.
void ClickWindow(cIJXWin* window, bool shift = false) {
    ASSERT_NE(window, nullptr);
    int32_t x = window->GetWidth() / 2;
    int32_t y = window->GetHeight() / 2;
    window->LocalToGlobal(&x, &y);
    Click(x, y, shift);
}

class ControlPanelProgramTest : public ControlProgramTest {
protected:
    // Runs the game with its view and panel; `steps` are played as the frames are drawn, a frame
    // apart from the observer's count, and the run ends some frames after the last.
    void RunWith(FrameSteps& steps) {
        ASSERT_EQ(Run(steps.Last() + 8,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              panel = app.GetControlPanel();
                              state = app.GetPanelState();
                              ASSERT_NE(panel, nullptr);
                              auto* observer = new ControlPanel();
                              observer->SetRect(JXRect{0, 0, 1, 1});
                              ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(observer));
                              observer->onFrame = [&steps](int frame) { steps.Run(frame); };
                          };
                          app.onExit = [&] {
                              if (onExit)
                                  onExit();
                          };
                      }),
                  0);
    }

    // The panel's view control button of that number.
    cIJXWin* ViewButton(int32_t n) { return panel->GetViewControl()->GetButton(n); }

    // Exactly the windows of the state's mode are attached.
    void ExpectModeWindows(const char* where) {
        SCOPED_TRACE(where);
        const int32_t mode = state->GetMode();
        EXPECT_TRUE(panel->IsChild(panel->GetViewControl()));
        EXPECT_TRUE(panel->IsChild(panel->GetFiller()));
        EXPECT_EQ(panel->IsChild(panel->GetPeople()), mode == CPState::kModeLive);
        EXPECT_EQ(panel->IsChild(panel->GetCatalog()), mode == CPState::kModeBuy);
        EXPECT_EQ(panel->IsChild(panel->GetBuildPanel()), mode == CPState::kModeBuild);
        EXPECT_EQ(panel->IsChild(panel->GetOptions()), mode == CPState::kModeOptions);
        EXPECT_EQ(panel->IsChild(panel->GetPersonSelector()), mode == CPState::kModeLive);
        int32_t personPanels = 0;
        for (int32_t i = 0; i < cWinCPanel::kPersonPanelCount; ++i)
            personPanels += panel->IsChild(panel->GetPersonPanel(i)) ? 1 : 0;
        EXPECT_EQ(personPanels, mode == CPState::kModeLive ? 1 : 0);
    }

    cWinCPanel* panel = nullptr;
    CPState* state = nullptr;
    std::function<void()> onExit;
};

TEST_F(ControlPanelProgramTest, ModesInAnyOrderShowTheirPanelsAndThePersonPanelSurvives) {
    FrameSteps steps;
    int frame = 6;
    steps.At(frame, [&] {
        ExpectModeWindows("start, live");
        EXPECT_EQ(panel->GetSelectedPersonPanel(), 0);
    });
    // Live, buy, build and options in two orders.
    const int32_t orders[] = {cWinViewControl::kBuild, cWinViewControl::kBuy,     cWinViewControl::kOptions,
                              cWinViewControl::kLive,  cWinViewControl::kOptions, cWinViewControl::kBuild,
                              cWinViewControl::kLive,  cWinViewControl::kBuy,     cWinViewControl::kLive};
    const int32_t modes[] = {CPState::kModeBuild, CPState::kModeBuy,     CPState::kModeOptions,
                             CPState::kModeLive,  CPState::kModeOptions, CPState::kModeBuild,
                             CPState::kModeLive,  CPState::kModeBuy,     CPState::kModeLive};
    for (size_t i = 0; i < std::size(orders); ++i) {
        steps.At(frame + 1, [&, i] { ClickWindow(ViewButton(orders[i])); });
        steps.At(frame + 4, [&, i] {
            EXPECT_EQ(state->GetMode(), modes[i]) << i;
            ExpectModeWindows(("step " + std::to_string(i)).c_str());
            EXPECT_EQ(panel->GetViewControl()->GetButton(orders[i])->GetDown(), 1);
        });
        frame += 4;
    }
    // The selector's cells by the height of the click.
    const struct {
        int y;
        int32_t person;
    } clicks[] = {{55, 0}, {56, 1}, {111, 2}, {112, 3}};
    for (const auto& c : clicks) {
        steps.At(frame + 1, [&, c] { Click(590, kTop + c.y); });
        steps.At(frame + 4, [&, c] {
            EXPECT_EQ(panel->GetSelectedPersonPanel(), c.person) << c.y;
            EXPECT_TRUE(panel->IsChild(panel->GetPersonPanel(c.person))) << c.y;
            ExpectModeWindows("selector");
        });
        frame += 4;
    }
    // The skills panel is shown again after build mode.
    steps.At(frame + 1, [&] { ClickWindow(ViewButton(cWinViewControl::kBuild)); });
    steps.At(frame + 5, [&] { ClickWindow(ViewButton(cWinViewControl::kLive)); });
    steps.At(frame + 9, [&] {
        EXPECT_EQ(state->GetMode(), CPState::kModeLive);
        EXPECT_TRUE(panel->IsChild(panel->GetPersonPanel(3)));
        ExpectModeWindows("back in live");
    });
    RunWith(steps);
}

TEST_F(ControlPanelProgramTest, ViewControlZoomsTurnsAndLabelsOnlyChangedTexts) {
    FrameSteps steps;
    int32_t labelChanges = 0;
    steps.At(6, [&] {
        state->SetZoom(3);
        state->MarkChanged(CPState::kChangeZoom);
        state->SetRotation(0);
        state->MarkChanged(CPState::kChangeRotation);
    });
    steps.At(8, [&] {
        EXPECT_FALSE(panel->GetViewControl()->GetButton(cWinViewControl::kZoomIn)->IsActive());
        EXPECT_TRUE(panel->GetViewControl()->GetButton(cWinViewControl::kZoomOut)->IsActive());
        ClickWindow(ViewButton(cWinViewControl::kZoomIn));
    });
    steps.At(11, [&] {
        EXPECT_EQ(state->GetZoom(), 3);
        state->SetZoom(1);
        state->MarkChanged(CPState::kChangeZoom);
    });
    steps.At(13, [&] {
        EXPECT_FALSE(panel->GetViewControl()->GetButton(cWinViewControl::kZoomOut)->IsActive());
        EXPECT_TRUE(panel->GetViewControl()->GetButton(cWinViewControl::kZoomIn)->IsActive());
        ClickWindow(ViewButton(cWinViewControl::kZoomOut));
    });
    steps.At(16, [&] {
        EXPECT_EQ(state->GetZoom(), 1);
        ClickWindow(ViewButton(cWinViewControl::kZoomIn));
    });
    steps.At(19, [&] {
        EXPECT_EQ(state->GetZoom(), 2);
        ClickWindow(ViewButton(cWinViewControl::kRotateDown));
    });
    steps.At(22, [&] {
        EXPECT_EQ(state->GetRotation(), 3);
        ClickWindow(ViewButton(cWinViewControl::kRotateUp));
    });
    steps.At(25, [&] {
        EXPECT_EQ(state->GetRotation(), 0);
        ClickWindow(ViewButton(cWinViewControl::kCutaway));
    });
    steps.At(28, [&] {
        EXPECT_EQ(state->GetWallMode(), 2);
        // The sample house's family names the label.
        EXPECT_EQ(state->GetFamilyText(), "Sample");
        EXPECT_EQ(panel->GetViewControl()->GetButton(cWinViewControl::kFamily)->GetCaption(), "Sample");
        // The same texts again replace no label; a new one replaces one.
        labelChanges = panel->GetViewControl()->GetLabelChanges();
        state->SetFamilyText(state->GetFamilyText());
        state->MarkChanged(CPState::kChangeStepped);
    });
    steps.At(30, [&] {
        EXPECT_EQ(panel->GetViewControl()->GetLabelChanges(), labelChanges);
        EXPECT_EQ(panel->GetViewControl()->GetButton(cWinViewControl::kFamily)->GetCaption(), state->GetFamilyText());
        state->SetFundsText("$12.00");
        state->MarkChanged(CPState::kChangeStepped);
    });
    steps.At(32, [&] {
        EXPECT_EQ(panel->GetViewControl()->GetLabelChanges(), labelChanges + 1);
        EXPECT_EQ(panel->GetViewControl()->GetButton(cWinViewControl::kFunds)->GetCaption(), "$12.00");
    });
    RunWith(steps);
}

TEST_F(ControlPanelProgramTest, BuildTabsAndChooserSelectChoicesAndUndoFollowsTheStack) {
    FrameSteps steps;
    auto arch = [&] { return panel->GetBuildPanel(); };
    auto chooser = [&] { return panel->GetBuildPanel()->GetChooser(); };
    steps.At(6, [&] { ClickWindow(ViewButton(cWinViewControl::kBuild)); });
    steps.At(9, [&] {
        ASSERT_EQ(state->GetMode(), CPState::kModeBuild);
        EXPECT_FALSE(arch()->GetUndoButton()->IsEnabled());
        ClickWindow(arch()->GetTabButton(3));
    });
    steps.At(12, [&] {
        EXPECT_EQ(state->GetBuildTab(), 3);
        EXPECT_EQ(chooser()->GetVisibleCount(), 8);
        ClickWindow(chooser()->GetCellButton(4));
    });
    steps.At(15, [&] {
        EXPECT_EQ(state->GetTabChoice(), 4);
        ASSERT_NE(state->GetTool(), nullptr);
        EXPECT_EQ(state->GetToolParameter(), 5);
        ClickWindow(chooser()->GetCellButton(4), true);
    });
    steps.At(18, [&] {
        ReleaseShift();
        EXPECT_EQ(state->GetTabChoice(), 12);
        for (int32_t cell = 0; cell < 8; ++cell)
            EXPECT_EQ(chooser()->GetCellButton(cell)->GetToggleState(),
                      cell == 4 ? cJXWinTogglePushBtn::kDown : cJXWinTogglePushBtn::kUp)
                << cell;
        // An edit leaves a record: undo comes on with the next refresh.
        GameShell::GetInstance()->GetToolSet()->GetUndoManager().Add(new Undoable());
        state->MarkChanged(CPState::kChangeUndo);
    });
    steps.At(20, [&] {
        EXPECT_TRUE(arch()->GetUndoButton()->IsEnabled());
        EXPECT_FALSE(arch()->GetRedoButton()->IsEnabled());
        ClickWindow(arch()->GetTabButton(2));
    });
    steps.At(23, [&] {
        // The tabs that offer no tool are greyed and take no click: the floors stay chosen.
        EXPECT_EQ(state->GetBuildTab(), 3);
        EXPECT_EQ(chooser()->GetVisibleCount(), 8);
        for (int32_t tab = 0; tab < CPState::kTabCount; ++tab)
            EXPECT_EQ(arch()->GetTabButton(tab)->IsEnabled(), tab != 2 && (tab < 8 || tab > 10)) << tab;
        ClickWindow(arch()->GetTabButton(9));
    });
    steps.At(26, [&] {
        EXPECT_EQ(state->GetBuildTab(), 3);
        EXPECT_EQ(chooser()->GetVisibleCount(), 8);
        ClickWindow(arch()->GetUndoButton());
    });
    steps.At(29, [&] {
        EXPECT_EQ(state->CanUndo(), false);
        EXPECT_FALSE(arch()->GetUndoButton()->IsEnabled());
        EXPECT_TRUE(arch()->GetRedoButton()->IsEnabled());
    });
    RunWith(steps);
}

TEST_F(ControlPanelProgramTest, CatalogueFiltersPagesPicksAndShowsThePopup) {
    FrameSteps steps;
    auto catalog = [&] { return panel->GetCatalog(); };
    // How many entries match each function category, by the catalogue's own entries.
    auto matching = [&](int32_t index) {
        int32_t count = 0;
        BuyCatalog* entries = catalog()->GetCatalog();
        for (int32_t i = 0; i < entries->GetCount(); ++i)
            count += entries->GetEntry(i)->MatchesFunctionSort(cWinCatalog::FunctionFlag(index)) ? 1 : 0;
        return count;
    };
    steps.At(6, [&] { ClickWindow(ViewButton(cWinViewControl::kBuy)); });
    steps.At(9, [&] {
        ASSERT_EQ(state->GetMode(), CPState::kModeBuy);
        // By function.
        ClickWindow(catalog()->GetControlButton(cWinCatalog::kSortByFunctionButton));
    });
    for (int32_t k = 0; k < cWinCatalog::kCategoryCount; ++k) {
        steps.At(12 + 3 * k, [&, k] { ClickWindow(catalog()->GetCategoryButton(k)); });
        steps.At(14 + 3 * k, [&, k] {
            EXPECT_EQ(state->GetPickIndex0(), k);
            const int32_t count = matching(k);
            EXPECT_GT(count, 0) << "every function category has an object: " << k;
            EXPECT_EQ(catalog()->IsChild(catalog()->GetControlButton(cWinCatalog::kNextPageButton)), count > 8) << k;
            EXPECT_FALSE(catalog()->IsChild(catalog()->GetControlButton(cWinCatalog::kPreviousPageButton)));
            for (int32_t cell = 0; cell < 8; ++cell)
                EXPECT_EQ(catalog()->GetShownEntry(cell) != nullptr, cell < count) << k << " " << cell;
        });
    }
    // Category 0 is left chosen: pick its first object.
    steps.At(34, [&] { ClickWindow(catalog()->GetCategoryButton(0)); });
    steps.At(37, [&] {
        const JXRect cell = cWinCatalog::CellRect(0);
        Click(kModePanelLeft + cell.left + 10, kTop + cell.top + 10);
    });
    steps.At(40, [&] {
        EXPECT_EQ(state->GetBuyCategory(), 3);
        ASSERT_NE(state->GetPickEntry(), nullptr);
        EXPECT_TRUE(panel->IsChild(panel->GetCatalogPopup()));
        EXPECT_NE(state->GetTool(), nullptr);
        EXPECT_EQ(panel->GetCatalogPopup()->GetPriceText(),
                  cWinCatalogPopup::PriceText(state->GetPickEntry()->GetPrice()));
        // Every object's card shows its name and description whole.
        BuyCatalog* objects = catalog()->GetCatalog();
        for (int32_t i = 0; i < objects->GetCount(); ++i) {
            BuyCatalogEntry* entry = objects->GetEntry(i);
            if (entry->GetPrice() == 0)
                continue;
            uint8_t name[256];
            uint8_t description[256];
            entry->GetName(name);
            entry->GetDescription(description);
            const std::string text(reinterpret_cast<const char*>(description + 1), description[0]);
            panel->ShowCatalogPopup(cQLString(std::string(reinterpret_cast<const char*>(name + 1), name[0])),
                                    cQLString(text), entry->GetPrice(), nullptr);
            EXPECT_TRUE(panel->GetCatalogPopup()->TextsFit()) << text;
        }
        state->ShowPickInfo();
        // Moving onto the pop-up closes it.
        Post(WM_MOUSEMOVE, 0, 300, kTop + 100);
    });
    steps.At(43, [&] {
        EXPECT_FALSE(panel->IsChild(panel->GetCatalogPopup()));
        // An empty cell of a category with fewer than eight objects picks nothing.
        int32_t sparse = -1;
        for (int32_t k = 0; k < 7 && sparse < 0; ++k)
            sparse = matching(k) < 8 ? k : -1;
        ASSERT_GE(sparse, 0);
        state->SetPickIndex0(sparse);
        state->MarkChanged(CPState::kChangeCatalogView);
    });
    steps.At(45, [&] {
        const JXRect cell = cWinCatalog::CellRect(7);
        Click(kModePanelLeft + cell.left + 10, kTop + cell.top + 10);
    });
    steps.At(48, [&] {
        EXPECT_EQ(state->GetBuyCategory(), 3);
        EXPECT_EQ(state->GetPickEntry(), nullptr);
        EXPECT_EQ(state->GetTool(), nullptr);
        EXPECT_FALSE(panel->IsChild(panel->GetCatalogPopup()));
        // By room: the room pictures, and the room category of its own.
        ClickWindow(catalog()->GetControlButton(cWinCatalog::kSortByRoomButton));
    });
    steps.At(51, [&] {
        EXPECT_EQ(state->GetBuyList(), 1);
        ClickWindow(catalog()->GetCategoryButton(1));
    });
    steps.At(54, [&] {
        EXPECT_EQ(state->GetPickIndex1(), 3);
        EXPECT_EQ(catalog()->GetCategoryButton(1)->GetToggleState(), cJXWinTogglePushBtn::kDown);
        const cIJXBuffer* roomPicture = catalog()->GetCategoryButton(1)->GetBitmap();
        ClickWindow(catalog()->GetControlButton(cWinCatalog::kSortByFunctionButton));
        steps.At(57, [&, roomPicture] {
            EXPECT_EQ(state->GetBuyList(), 0);
            EXPECT_NE(catalog()->GetCategoryButton(1)->GetBitmap(), roomPicture);
            // The function category chosen before comes back.
            EXPECT_EQ(catalog()->GetCategoryButton(state->GetPickIndex0())->GetToggleState(),
                      cJXWinTogglePushBtn::kDown);
        });
    });
    // A category of more than eight objects pages on and back.
    steps.At(60, [&] { ClickWindow(catalog()->GetCategoryButton(kDecorations)); });
    steps.At(63, [&] {
        ASSERT_GT(matching(kDecorations), 8);
        ASSERT_TRUE(catalog()->IsChild(catalog()->GetControlButton(cWinCatalog::kNextPageButton)));
        ClickWindow(catalog()->GetControlButton(cWinCatalog::kNextPageButton));
    });
    steps.At(66, [&] {
        EXPECT_EQ(state->GetPickValue(), 1);
        EXPECT_TRUE(catalog()->IsChild(catalog()->GetControlButton(cWinCatalog::kPreviousPageButton)));
        EXPECT_FALSE(catalog()->IsChild(catalog()->GetControlButton(cWinCatalog::kNextPageButton)));
        for (int32_t cell = 0; cell < 8; ++cell)
            EXPECT_EQ(catalog()->GetShownEntry(cell) != nullptr, cell < matching(kDecorations) - 8) << cell;
        ClickWindow(catalog()->GetControlButton(cWinCatalog::kPreviousPageButton));
    });
    steps.At(69, [&] {
        EXPECT_EQ(state->GetPickValue(), 0);
        EXPECT_FALSE(catalog()->IsChild(catalog()->GetControlButton(cWinCatalog::kPreviousPageButton)));
    });
    RunWith(steps);
}

// The strip of the screen the panel covers.
Frame Strip(const Frame& screen) {
    Frame strip{800, cWinCPanel::kHeight, {}};
    for (int y = kTop; y < kTop + cWinCPanel::kHeight; ++y) {
        for (int x = 0; x < strip.width; ++x)
            strip.pixels.push_back(screen.At(x, y));
    }
    return strip;
}

// The strip in each mode looks as its picture (TOVIS_WRITE_FRAME names a folder to write them to).
TEST_F(ControlPanelProgramTest, TheStripInEachModeLooksAsItsPicture) {
    const struct {
        int32_t button;
        const char* picture;
    } modes[] = {{cWinViewControl::kLive, "PanelLive.png"},
                 {cWinViewControl::kBuy, "PanelBuy.png"},
                 {cWinViewControl::kBuild, "PanelBuild.png"},
                 {cWinViewControl::kOptions, "PanelOptions.png"}};
    FrameSteps steps;
    std::vector<Frame> strips(std::size(modes));
    for (size_t i = 0; i < std::size(modes); ++i) {
        steps.At(6 + 6 * static_cast<int>(i), [&, i] { ClickWindow(ViewButton(modes[i].button)); });
        steps.At(11 + 6 * static_cast<int>(i), [&, i] { strips[i] = Strip(Capture(*host::CurrentFrameBuffer())); });
    }
    RunWith(steps);
    for (size_t i = 0; i < std::size(modes); ++i) {
        SCOPED_TRACE(modes[i].picture);
        if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
            EXPECT_TRUE(WritePng(std::string(out) + modes[i].picture, strips[i]));
        }
        Frame expected;
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + modes[i].picture;
        ASSERT_TRUE(ReadPng(path, &expected)) << path;
        ASSERT_EQ(expected.width, strips[i].width);
        ASSERT_EQ(expected.height, strips[i].height);
        // The clock and the funds labels may move a little with the game's time.
        const FrameDifference difference = CompareFrames(strips[i], expected, 2);
        EXPECT_LE(difference.count, 600u) << "first at " << difference.firstX << "," << difference.firstY;
    }
}

// A panel bitmap missing from the data folder is named in the load-problems report, and the panel still
// comes up, with a plain block in its place.
TEST_F(ControlPanelProgramTest, AMissingPanelBitmapIsReportedAndThePanelComesUp) {
    bool created = false;
    bool hasSelector = false;
    const size_t problemsBefore = host::ReportedProblems().size();
    ASSERT_EQ(Run(4,
                  [&](HookedApp& app) {
                      // The game runs in its copy of the data folder.
                      ASSERT_TRUE(std::filesystem::remove("UI/Panels/2015.bmp"));
                      host::ForgetDirectoryListings();
                      app.withGameView = true;
                      app.onStart = [&] {
                          cWinCPanel* controls = app.GetControlPanel();
                          created = controls != nullptr && controls->IsCreated();
                          hasSelector = created && controls->GetPersonSelector() != nullptr &&
                                        controls->GetPersonSelector()->GetBitmap() != nullptr;
                      };
                  }),
              0);
    EXPECT_TRUE(created);
    EXPECT_TRUE(hasSelector);
    const std::vector<std::string> problems = host::ReportedProblems();
    std::vector<std::string> panelProblems;
    for (size_t i = problemsBefore; i < problems.size(); ++i) {
        if (problems[i].find("Panel bitmap") != std::string::npos)
            panelProblems.push_back(problems[i]);
    }
    // Named with its table entry (the data folder's path, then the file's) and why.
    ASSERT_EQ(panelProblems.size(), 1u);
    EXPECT_EQ(panelProblems[0].rfind("Panel bitmap 2015 (\"", 0), 0u) << panelProblems[0];
    const std::string ending = "UI/Panels/2015.bmp\") cannot be opened: missing or unreadable.";
    EXPECT_TRUE(panelProblems[0].ends_with(ending)) << panelProblems[0];
}

// A roster picture missing from the data folder is named in the load-problems report by its id, once.
TEST_F(ControlPanelProgramTest, AMissingRosterPictureIsReportedOnce) {
    ResetRoster();
    const size_t problemsBefore = host::ReportedProblems().size();
    ASSERT_EQ(Run(4,
                  [&](HookedApp& app) {
                      ASSERT_TRUE(std::filesystem::remove("UI/Panels/1059.bmp"));
                      host::ForgetDirectoryListings();
                      app.withGameView = true;
                  }),
              0);
    // The failed load is remembered: later runs in this process try the picture again.
    ResetRoster();
    const std::vector<std::string> problems = host::ReportedProblems();
    std::vector<std::string> rosterProblems;
    for (size_t i = problemsBefore; i < problems.size(); ++i) {
        if (problems[i].find("Roster picture") != std::string::npos)
            rosterProblems.push_back(problems[i]);
    }
    ASSERT_EQ(rosterProblems.size(), 1u);
    EXPECT_EQ(rosterProblems[0].rfind("Roster picture 1059 (\"", 0), 0u) << rosterProblems[0];
    EXPECT_TRUE(rosterProblems[0].ends_with("UI/Panels/1059.bmp\") cannot be opened: missing or unreadable."))
        << rosterProblems[0];
}

// A picture of one colour, for the chooser's items.
std::unique_ptr<cJXBuffer> Picture(int32_t side, uint16_t colour) {
    auto picture = std::make_unique<cJXBuffer>();
    EXPECT_TRUE(picture->Init(side, side, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false));
    picture->FillAllUnclipped(colour);
    return picture;
}

uint16_t PixelOf(cIJXBuffer* buffer, int32_t x, int32_t y) {
    buffer->LockColor(kJXLockPixels);
    const uint16_t pixel = buffer->GetPixel(x, y);
    buffer->UnlockColor(kJXLockPixels);
    return pixel;
}

// The item chooser alone under a recording owner: arrows page through 8, 12 and 16 items, an empty
// cell reports -1, a slot past the visible cells wraps, and both widths of images sit in every frame.
TEST_F(ControlProgramTest, TheItemChooserPagesPicksAndPlacesItsImages) {
    for (const int32_t count : {8, 12, 16}) {
        SCOPED_TRACE(count);
        // Made once the display is up; they outlive the chooser, whose items only show them.
        std::vector<std::unique_ptr<cJXBuffer>> pictures;
        ControlPanel* owner = nullptr;
        cWinIC* chooser = nullptr;
        FrameSteps steps;
        auto click = [&](cIJXWin* window) { ClickWindow(window); };
        steps.At(4, [&] {
            EXPECT_FALSE(chooser->GetBackArrow()->IsVisible());
            EXPECT_EQ(chooser->GetForwardArrow()->IsVisible(), count > 8);
            // A narrow image sits 2 pixels in, a full one fills the cell, in each of the six frames; the
            // frames that show the cell chosen (2, 4 and 5) ring it, 3 pixels wide, over the image.
            for (int32_t frame = 0; frame < 6; ++frame) {
                const bool chosen = frame == 2 || frame == 4 || frame == 5;
                EXPECT_EQ(PixelOf(chooser->GetCellBuffer(0), 62 * frame + 3, 3), 0x1000) << frame;
                EXPECT_NE(PixelOf(chooser->GetCellBuffer(0), 62 * frame + 1, 1), 0x1000) << frame;
                EXPECT_EQ(PixelOf(chooser->GetCellBuffer(1), 62 * frame + 3, 3), 0x1001) << frame;
                EXPECT_EQ(PixelOf(chooser->GetCellBuffer(1), 62 * frame, 0) != 0x1001, chosen) << frame;
            }
            chooser->SelectSlot(9);
            EXPECT_EQ(chooser->GetCellButton(1)->GetToggleState(), cJXWinTogglePushBtn::kDown);
            EXPECT_EQ(chooser->GetCellButton(0)->GetToggleState(), cJXWinTogglePushBtn::kUp);
            click(chooser->GetCellButton(2));
        });
        steps.At(8, [&] {
            ASSERT_FALSE(owner->notes.empty());
            EXPECT_EQ(owner->notes.back().code, 1u);
            EXPECT_EQ(owner->notes.back().parameter, 3u);
            if (count > 8)
                click(chooser->GetForwardArrow());
        });
        steps.At(11, [&] {
            if (count <= 8)
                return;
            EXPECT_EQ(chooser->GetCellValue(0), 9);
            EXPECT_TRUE(chooser->GetBackArrow()->IsVisible());
            EXPECT_FALSE(chooser->GetForwardArrow()->IsVisible());
            for (int32_t cell = 0; cell < 8; ++cell)
                EXPECT_EQ(chooser->GetCellValue(cell), cell + 9 <= count ? cell + 9 : -1) << cell;
            click(chooser->GetCellButton(5));
        });
        steps.At(15, [&] {
            if (count <= 8)
                return;
            ASSERT_FALSE(owner->notes.empty());
            EXPECT_EQ(static_cast<int32_t>(static_cast<intptr_t>(owner->notes.back().parameter)),
                      count == 12 ? -1 : 14);
            // Forward again does nothing; back returns to the first page.
            click(chooser->GetForwardArrow());
        });
        steps.At(18, [&] {
            if (count <= 8)
                return;
            EXPECT_EQ(chooser->GetPageStart(), 8);
            click(chooser->GetBackArrow());
        });
        steps.At(21, [&] {
            if (count <= 8)
                return;
            EXPECT_EQ(chooser->GetPageStart(), 0);
            EXPECT_FALSE(chooser->GetBackArrow()->IsVisible());
            EXPECT_TRUE(chooser->GetForwardArrow()->IsVisible());
        });
        ASSERT_EQ(Run(26,
                      [&](HookedApp& app) {
                          app.onStart = [&] {
                              owner = new ControlPanel();
                              owner->SetRect(JXRect{0, 0, 800, 600});
                              ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(owner));
                              owner->onFrame = [&steps](int frame) { steps.Run(frame); };
                              for (int32_t i = 0; i < count; ++i)
                                  pictures.push_back(
                                      Picture(i % 2 == 0 ? panelbmp::kNarrowChoice : panelbmp::kChooserCellSize,
                                              static_cast<uint16_t>(0x1000 + i)));
                              chooser = new cWinIC(nullptr, nullptr);
                              for (int32_t i = 0; i < count; ++i)
                                  chooser->AddItem(i + 1, pictures[static_cast<size_t>(i)].get());
                              chooser->SetRect(JXRect{200, 200, 475, 350});
                              ASSERT_TRUE(owner->AddChild(chooser));
                          };
                          app.onExit = [&] {
                              gWinMgr->DestroyWindow(owner);
                              pictures.clear();
                          };
                      }),
                  0);
    }
}

TEST(CatalogPopupPrice, ThousandsAreSetOffByCommas) {
    const struct {
        int32_t price;
        const char* text;
    } cases[] = {{0, "$0"},          {999, "$999"},        {1000, "$1,000"},
                 {12345, "$12,345"}, {999999, "$999,999"}, {1000000, "$1,000,000"}};
    for (const auto& c : cases)
        EXPECT_EQ(cWinCatalogPopup::PriceText(c.price), c.text);
}

// The item card's parts never overlap one another nor the card's two-pixel frame, and a text shows only
// the lines that fit its box whole.
TEST(CatalogPopupLayout, ThePartsKeepToTheirOwnBoxes) {
    const JXRect boxes[] = {cWinCatalogPopup::kPictureBox, cWinCatalogPopup::kNameBox, cWinCatalogPopup::kPriceBox,
                            cWinCatalogPopup::kDescriptionBox};
    constexpr int32_t kCardWidth = 201;
    constexpr int32_t kCardHeight = 150;
    constexpr int32_t kFrame = 2;
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const JXRect& a = boxes[i];
        EXPECT_GE(a.left, kFrame) << i;
        EXPECT_GE(a.top, kFrame) << i;
        EXPECT_LE(a.right, kCardWidth - kFrame) << i;
        EXPECT_LE(a.bottom, kCardHeight - kFrame) << i;
        for (size_t j = i + 1; j < std::size(boxes); ++j) {
            const JXRect& b = boxes[j];
            EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                << i << " and " << j;
        }
    }
    // A line is drawn while its top is above the rectangle's bottom: the last one drawn ends inside the box.
    const struct {
        int32_t height;
        int32_t lineHeight;
        int32_t lines;
    } cases[] = {{45, 20, 2}, {40, 20, 2}, {39, 20, 1}, {58, 17, 3}, {10, 20, 1}};
    for (const auto& c : cases) {
        const JXRect box{10, 20, 100, 20 + c.height};
        const JXRect given = cWinCatalogPopup::WholeLines(box, c.lineHeight);
        int32_t lines = 0;
        for (int32_t top = given.top; top < given.bottom; top += c.lineHeight)
            ++lines;
        EXPECT_EQ(lines, c.lines) << c.height << " / " << c.lineHeight;
        EXPECT_EQ(given.left, box.left);
        EXPECT_EQ(given.right, box.right);
    }
}

// The options panel's buttons: "Level Info" runs the objects' live-mode trees and returns to live mode;
// "Neighborhood" asks whether to save a changed game first, and a save that fails keeps the player in the
// house and in options mode; "Save" saves into the house's own number without asking.
TEST_F(ControlPanelProgramTest, TheOptionsButtonsLeaveSaveAndReturnToLiveMode) {
    const struct {
        const char* name;
        int32_t button;  // 0 save, 1 neighbourhood, 2 level info
        bool changed;
        bool saveFails;
        WPARAM answer;  // the key that answers the save question, 0 when none is asked
        int32_t mode;
        int neighborhoodRuns;
        int writes;
        bool paused = false;  // paused by its key first: no simulation step then marks the panels
    } cases[] = {
        {"level info", 2, false, false, 0, CPState::kModeLive, 1, 0},
        {"level info, paused", 2, false, false, 0, CPState::kModeLive, 1, 0, true},
        {"save", 0, false, false, 0, CPState::kModeOptions, 1, 1},
        {"neighbourhood, unchanged", 1, false, false, 0, CPState::kModeLive, 2, 0},
        {"neighbourhood, changed, not saved", 1, true, false, VK_ESCAPE, CPState::kModeLive, 2, 0},
        {"neighbourhood, changed, saved", 1, true, false, VK_RETURN, CPState::kModeLive, 2, 1},
        {"neighbourhood, changed, save fails", 1, true, true, VK_RETURN, CPState::kModeOptions, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HookedApp* game = nullptr;
        int writes = 0;
        int32_t mode = -1;
        int runs = 0;
        FrameSteps steps;
        if (c.paused)
            steps.At(3, [&] {
                host::headless::QueueInput(MSG{gMainWindowHandle, WM_KEYDOWN, '0', 0, 0});
                host::headless::QueueInput(MSG{gMainWindowHandle, WM_KEYUP, '0', 0, 0});
            });
        steps.At(6, [&] {
            EXPECT_EQ(state->IsPaused(), c.paused);
            ClickWindow(ViewButton(cWinViewControl::kOptions));
        });
        steps.At(10, [&] {
            ASSERT_EQ(state->GetMode(), CPState::kModeOptions);
            if (c.changed)
                game->DoCommand(kCmdMinutePassed, 0);
            cWinOptions* options = panel->GetOptions();
            cIJXWin* buttons[3] = {options->GetSaveButton(), options->GetNeighborhoodButton(),
                                   options->GetLevelInfoButton()};
            ClickWindow(buttons[c.button]);
        });
        if (c.answer != 0)
            steps.At(14, [&] {
                host::headless::QueueInput(MSG{gMainWindowHandle, WM_KEYDOWN, c.answer, 0, 0});
                host::headless::QueueInput(MSG{gMainWindowHandle, WM_KEYUP, c.answer, 0, 0});
            });
        steps.At(20, [&] {
            mode = state->GetMode();
            runs = game->neighborhoodRuns;
            // The panel shows the mode the state is in, not the one it left.
            ExpectModeWindows(c.name);
        });
        ASSERT_EQ(Run(28,
                      [&](HookedApp& app) {
                          game = &app;
                          app.withGameView = true;
                          app.writeHouse = [&](int32_t) -> std::string {
                              ++writes;
                              return c.saveFails ? "The house is not saved." : "";
                          };
                          app.onStart = [&] {
                              panel = app.GetControlPanel();
                              state = app.GetPanelState();
                              auto* observer = new ControlPanel();
                              observer->SetRect(JXRect{0, 0, 1, 1});
                              ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(observer));
                              observer->onFrame = [&steps](int frame) { steps.Run(frame); };
                          };
                      }),
                  0);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(runs, c.neighborhoodRuns);
        EXPECT_EQ(writes, c.writes);
        if (gFrameWork != nullptr) {
            DeleteFrameWork(gFrameWork);
            gFrameWork = nullptr;
        }
    }
}

}  // namespace
