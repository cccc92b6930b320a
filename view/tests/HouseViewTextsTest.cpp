// The house view's texts: the tool's cost, "Insufficient Funds!" and the cursor text written in red at
// their tiles and gone once the tool has nothing to say, a text kept inside the viewport, the frame rate,
// and a text buffer the display cannot make, which leaves the view without texts and nothing else.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "XRD/lights/LightSet.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/gfx/JXColorPacking.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXFontSys.h"
#include "framework/gfx/cJXGraphicSystemW95.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "host/HeadlessDisplay.h"
#include "sim/house/House.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewTexts.h"
#include "view/house/HouseViewer.h"
#include "view/tests/ViewDeviceFixture.h"
#include "view/tools/cTool.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A tool whose texts the test sets.
class ScriptedTool : public cTool {
public:
    int16_t GetToolId() const override { return 1; }
    bool IsOverBudget() override { return overBudget; }
    bool GetCursorText(char* buffer, int32_t size) override {
        if (cursorText.empty())
            return false;
        std::strncpy(buffer, cursorText.c_str(), static_cast<size_t>(size));
        return true;
    }
    void SetCost(int32_t cost) {
        RemovePendingCost(GetPendingCost());
        AddPendingCost(cost);
    }

    bool overBudget = false;
    std::string cursorText;
};

// The graphic system of a display in the 5-6-5 layout, which the host's display has.
class Graphics565 : public cJXGraphicSystemW95 {
public:
    uint16_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) override {
        return JXPackColor(kJXColor565, red, green, blue);
    }
};

// The box of the pixels of one value in an area; left is INT_MAX when there are none.
JXRect BoxOf(const IDirectDrawSurface* surface, uint16_t value, const JXRect& area) {
    JXRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (surface->Row(y)[x] != value)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

// A framework with the font and graphic systems, the test's DirectDraw for the text buffer, and a house
// view over a device; the light set "stdlight" lies where the view looks for it.
class HouseViewTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestDirectDraw();
        fonts.Init();
        frameWork.fontSystem = &fonts;
        frameWork.graphicSystem = &graphics;
        red = graphics.MakeColor(255, 0, 0);
        font = fonts.GetFont(1, 16, 0, red);
        ASSERT_NE(font, nullptr);
        // The view finds its light set and ambient colour in the shell's "Lights/" under the current folder.
        const std::filesystem::path shell = std::filesystem::path(::testing::TempDir()) / "HouseViewTextsShell";
        std::filesystem::create_directories(shell / "Lights");
        LightSet set;
        set.Add(LightRecord{});
        ASSERT_EQ(set.Save((shell / "Lights" / "stdlight.lgt").string()), XRD_OK);
        std::ofstream(shell / "Lights" / "ambient.txt") << "180 180 180\n";
        savedFolder = std::filesystem::current_path();
        savedSearchPath = LightSet::GetSearchPath();
        std::filesystem::current_path(shell);
        surfaces = std::make_unique<ViewDeviceFixture>(kWidth, kHeight);
        house.Create();
        BuildTwoRoomHouse(*house.GetWorld());
        house.GetWorld()->ComputeRooms();
        SetCurrentTool(&tool);
    }
    void TearDown() override {
        SetCurrentTool(nullptr);
        gToolDragStart = WorldPoint{};
        gToolDragLast = WorldPoint{};
        viewer.reset();
        surfaces.reset();
        std::filesystem::current_path(savedFolder);
        LightSet::SetSearchPath(savedSearchPath);
        font = fonts.ReleaseFont(font);
        fonts.Shutdown();
        StopTestDirectDraw();
    }
    void StartView() {
        viewer = std::make_unique<HouseViewer>();
        viewer->Init(MacRect{0, 0, kHeight, kWidth}, &house);
        viewer->CenterOnWorldPoint(15 * 16, 15 * 16);
    }
    void Frame() {
        viewer->Update();
        surfaces->device3D->Present();
    }
    int32_t Measure(const char* text) { return font->MeasureText(text, static_cast<int32_t>(std::strlen(text))); }
    // The screen point of the tile a world point lies on.
    JXPoint TilePoint(const WorldPoint& at) const {
        int32_t x = 0;
        int32_t y = 0;
        viewer->WorldToScreen(x, y, at.h >> 4, at.v >> 4);
        return JXPoint{x, y};
    }
    JXRect RedBox() const { return BoxOf(surfaces->render, red, viewer->GetViewportRect()); }

    FrameWorkDouble frameWork;
    cJXFontSys fonts;
    Graphics565 graphics;
    cJXFont* font = nullptr;
    uint16_t red = 0;
    std::filesystem::path savedFolder;
    std::string savedSearchPath;
    std::unique_ptr<ViewDeviceFixture> surfaces;
    House house;
    std::unique_ptr<HouseViewer> viewer;
    ScriptedTool tool;
};

TEST_F(HouseViewTextsTest, ToolTextsAreCentredOnTheirTilesAndGoWhenTheToolHasNothingToSay) {
    StartView();
    ASSERT_TRUE(viewer->HasTextBuffer());
    const struct {
        bool overBudget;
        int32_t cost;
        const char* cursorText;
        const char* expected;  // the text at the cost point, or the cursor text alone
        bool atCursor;
    } cases[] = {
        {false, 125, "", "$125.00", false},
        {true, 125, "", "Insufficient Funds!", false},
        {false, 0, "Wall 3", "Wall 3", true},
        {false, -40, "", nullptr, false},
    };
    gToolDragStart.SetTile(14, 16);
    gToolDragLast.SetTile(18, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected != nullptr ? c.expected : "nothing");
        tool.overBudget = c.overBudget;
        tool.SetCost(c.cost);
        tool.cursorText = c.cursorText;
        Frame();
        Frame();
        const JXRect box = RedBox();
        if (c.expected == nullptr) {
            EXPECT_EQ(box.left, INT_MAX);
            continue;
        }
        ASSERT_NE(box.left, INT_MAX);
        const JXPoint centre = TilePoint(c.atCursor ? gToolDragLast : gToolDragStart);
        const int32_t width = Measure(c.expected);
        const int32_t height = font->GetLineHeight();
        EXPECT_GE(box.left, centre.x - width / 2);
        EXPECT_LE(box.right, centre.x - width / 2 + width);
        EXPECT_GE(box.top, centre.y - height / 2);
        EXPECT_LE(box.bottom, centre.y - height / 2 + height);
        // The ink spans most of the measured text, so it is that text and not another.
        EXPECT_GT(box.right - box.left, width * 3 / 4);
    }
    // Without a tool nothing is written, and last frame's text is gone.
    SetCurrentTool(nullptr);
    tool.SetCost(99);
    Frame();
    Frame();
    EXPECT_EQ(RedBox().left, INT_MAX);
    EXPECT_EQ(BoxOf(surfaces->front, red, viewer->GetViewportRect()).left, INT_MAX);
}

TEST_F(HouseViewTextsTest, ATextNearTheEdgeEndsOnePixelInsideTheViewportAndOneOutsideIsNotDrawn) {
    StartView();
    SetCurrentTool(nullptr);
    Frame();
    const JXRect viewport = viewer->GetViewportRect();
    viewer->DrawViewText(viewport.right - 2, viewport.bottom - 2, "WWWW");
    const JXRect box = RedBox();
    ASSERT_NE(box.left, INT_MAX);
    const int32_t width = Measure("WWWW");
    EXPECT_LE(box.right, viewport.right - 1);
    EXPECT_GE(box.left, viewport.right - 1 - width);
    EXPECT_LE(box.bottom, viewport.bottom - 1);
    Frame();
    Frame();
    EXPECT_EQ(RedBox().left, INT_MAX);
    viewer->DrawViewText(viewport.right, 100, "W");
    viewer->DrawViewText(100, -1, "W");
    EXPECT_EQ(RedBox().left, INT_MAX);
}

TEST_F(HouseViewTextsTest, TheFrameRateIsShownNearTheBottomRightOnceASecondHasPassed) {
    StartView();
    SetCurrentTool(nullptr);
    viewer->SetShowFrameRate(true);
    Frame();
    const JXRect viewport = viewer->GetViewportRect();
    const JXRect corner{viewport.right - 200, viewport.bottom - 40, viewport.right, viewport.bottom};
    const JXRect box = BoxOf(surfaces->render, red, corner);
    ASSERT_NE(box.left, INT_MAX);
    EXPECT_LE(box.left, viewport.right - 100);
    EXPECT_GE(box.right, viewport.right - 100);
    EXPECT_EQ(RedBox().top, box.top);
    viewer->SetShowFrameRate(false);
    Frame();
    Frame();
    EXPECT_EQ(RedBox().left, INT_MAX);
}

TEST_F(HouseViewTextsTest, ATextBufferTheDisplayCannotMakeLeavesTheViewWithoutTextsOnly) {
    // The buffer is as wide as 255 'W's, beyond what this display makes; the view's own surfaces are not.
    ASSERT_GT(HouseViewTexts::kMaxTextLength * Measure("W"), 2048);
    host::headless::SetMaxSurfaceWidth(2048);
    StartView();
    EXPECT_FALSE(viewer->HasTextBuffer());
    EXPECT_NE(viewer->GetBackgroundSurface(), nullptr);
    EXPECT_NE(viewer->GetLightingRig(), nullptr);
    EXPECT_EQ(viewer->GetDiagonalHeights().size(), 128u);
    tool.SetCost(125);
    gToolDragStart.SetTile(14, 16);
    viewer->SetShowFrameRate(true);
    constexpr uint16_t kMarker = 0x1234;
    ViewDeviceFixture::FillSurface(surfaces->render, kMarker);
    Frame();
    Frame();
    EXPECT_EQ(RedBox().left, INT_MAX);
    // The picture is drawn as ever.
    const JXRect viewport = viewer->GetViewportRect();
    EXPECT_EQ(ViewDeviceFixture::CountNot(surfaces->render, kMarker, viewport),
              (viewport.right - viewport.left) * (viewport.bottom - viewport.top));
}

}  // namespace
