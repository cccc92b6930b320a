// The house view's scrolling, zoom and rotation: the scroll bounds and the 4-pixel rounding, the moved
// picture against a full redraw, the exposed strips, damage moving with the picture, smooth scrolling to
// its target, and zoom and rotation round trips with their broadcasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/viewport/Viewport3D.h"
#include "host/Headless.h"
#include "resfile/base/Array2D.h"
#include "sim/house/House.h"
#include "sim/tests/WallFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/HouseView.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/geometry/ExposedStrips.h"
#include "view/geometry/SmoothScroller.h"
#include "view/house/HouseViewer.h"
#include "view/palette/GameColors.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteDrawLog.h"
#include "view/terrain/cTerrain.h"
#include "view/tests/ViewDeviceFixture.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 330;  // a viewport of 180 rows above the panel's 150

// The game's 5-6-5 pixels, so that the grass renderer draws.
class Colours565 : public GameColors {
public:
    Colours565() { SetGameColors(this); }
    ~Colours565() override { SetGameColors(nullptr); }
    Colours565(const Colours565&) = delete;
    Colours565& operator=(const Colours565&) = delete;
    int32_t GetPixelFormat() const override { return 2; }
    PalWrap* GetDefaultPalette() const override { return nullptr; }
};

// Codes and arguments heard while it lives.
class CommandLog : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        heard.emplace_back(code, argument);
        return 0;
    }
    bool Heard(int16_t code, int32_t argument) const {
        for (const auto& [c, a] : heard) {
            if (c == code && a == argument)
                return true;
        }
        return false;
    }
    std::vector<std::pair<int16_t, int32_t>> heard;
};

// The two-room house on a lot with a hill, its ground drawn by the grass renderer with the grid: a
// picture that differs from pixel to pixel, so that a misplaced one shows.
class HouseViewScrollingTest : public ::testing::Test {
protected:
    void SetUp() override {
        house.Create();
        cRotatableWorld& world = *house.GetWorld();
        BuildTwoRoomHouse(world);
        for (int y = 18; y < 24; ++y) {
            for (int x = 4; x < 10; ++x)
                world.SetAltitude(CTilePt(x, y), 0x02020202u + static_cast<uint32_t>((x + y) & 3) * 0x01010101u);
        }
        world.ComputeRooms();
        MakeView();
        viewer->CenterOnWorldPoint(14 * 16, 12 * 16);
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    // A view of the house, and its ground, made afresh.
    void MakeView() {
        viewer.reset();
        terrain = std::make_unique<cTerrain>(house.GetWorld(), nullptr);
        viewer = std::make_unique<HouseViewer>();
        viewer->SetTerrain(terrain.get());
        viewer->Init(MacRect{0, 0, kHeight, kWidth}, &house);
    }
    void TearDown() override {
        viewer.reset();
        terrain.reset();
    }
    void Frame() {
        viewer->Update();
        surfaces.device3D->Present();
    }
    // A surface's pixels over the viewport.
    std::vector<uint16_t> Pixels(const IDirectDrawSurface* s) const {
        std::vector<uint16_t> pixels;
        const JXRect viewport = viewer->GetViewportRect();
        for (int y = viewport.top; y < viewport.bottom; ++y)
            pixels.insert(pixels.end(), s->Row(y) + viewport.left, s->Row(y) + viewport.right);
        return pixels;
    }
    // The render pair and the background pair.
    std::vector<uint16_t> Picture() const {
        std::vector<uint16_t> pixels;
        for (const IDirectDrawSurface* s :
             {static_cast<const IDirectDrawSurface*>(surfaces.render),
              static_cast<const IDirectDrawSurface*>(surfaces.depth),
              static_cast<const IDirectDrawSurface*>(viewer->GetBackgroundSurface()),
              static_cast<const IDirectDrawSurface*>(viewer->GetBackgroundDepthSurface())}) {
            const std::vector<uint16_t> one = Pixels(s);
            pixels.insert(pixels.end(), one.begin(), one.end());
        }
        return pixels;
    }
    static size_t Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }
    void Origin(int32_t& x, int32_t& y) const { viewer->GetScrollOrigin(x, y); }

    Colours565 colours;
    ViewDeviceFixture surfaces{kWidth, kHeight};
    House house;
    std::unique_ptr<cTerrain> terrain;
    std::unique_ptr<HouseViewer> viewer;
};

TEST_F(HouseViewScrollingTest, TheOriginIsClampedAndRoundedToFourPixels) {
    struct Case {
        int32_t x;
        int32_t expected;
    };
    const Case cases[] = {{4, 4}, {5, 4}, {6, 4}, {7, 8}, {-5, -4}, {-6, -8}, {-7, -8}, {0, 0}, {3, 4}};
    for (const Case& c : cases) {
        viewer->SetScrollOrigin(c.x, -50);
        int32_t x = 0;
        int32_t y = 0;
        Origin(x, y);
        EXPECT_EQ(x, c.expected) << c.x;
        EXPECT_EQ(y, -50) << c.x;
    }
    // The bounds at each zoom: the lot's left corner may come to the viewport's left edge and its bottom
    // corner to the bottom edge, its top corner to 16 tile heights below the top (room for the walls), and
    // the right corner of its last inner tile to the right edge (the border tile beyond it reaches half a
    // tile past the edge, so the view scrolls that far and no further).
    for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        viewer->SetZoom(zoom);
        const int32_t tileWidth = 16 << zoom;
        const int32_t tileHeight = 8 << zoom;
        const int32_t span = tileWidth * 62 / 2;
        viewer->SetScrollOrigin(1 << 20, 1 << 20);
        int32_t x = 0;
        int32_t y = 0;
        Origin(x, y);
        EXPECT_EQ(x, (tileWidth + span + 1) & ~3) << zoom;
        EXPECT_EQ(y, 64 << (zoom + 1)) << zoom;
        viewer->SetScrollOrigin(-(1 << 20), -(1 << 20));
        Origin(x, y);
        EXPECT_EQ(x, (kWidth + (8 << zoom) - span - tileWidth + 1) & ~3) << zoom;
        EXPECT_EQ(y, viewer->GetViewportRect().bottom - 2 * tileHeight - tileHeight * 62) << zoom;
    }
}

TEST(ExposedStripsTest, TheStripsBesideAndAboveOrBelowTheMovedPicture) {
    const JXRect viewport{0, 0, 100, 60};
    struct Case {
        int32_t dx;
        int32_t dy;
        JXRect a;
        JXRect b;
    };
    const JXRect none{0, 0, 0, 0};
    const Case cases[] = {
        {0, 0, none, none},
        {8, 0, {0, 0, 8, 60}, none},
        {-8, 0, {92, 0, 100, 60}, none},
        {0, 5, none, {0, 0, 100, 5}},
        {0, -5, none, {0, 55, 100, 60}},
        {8, 5, {0, 0, 8, 60}, {8, 0, 100, 5}},
        {-8, -5, {92, 0, 100, 60}, {0, 55, 92, 60}},
        {8, -5, {0, 0, 8, 60}, {8, 55, 100, 60}},
        {100, 5, {0, 0, 100, 60}, none},
        {-120, 0, {0, 0, 100, 60}, none},
        {8, 60, {0, 0, 100, 60}, none},
        {0, -70, {0, 0, 100, 60}, none},
    };
    for (const Case& c : cases) {
        JXRect a;
        JXRect b;
        ComputeExposedRects(viewport, c.dx, c.dy, a, b);
        const auto same = [](const JXRect& r, const JXRect& s) {
            const bool emptyR = r.right <= r.left || r.bottom <= r.top;
            const bool emptyS = s.right <= s.left || s.bottom <= s.top;
            if (emptyR || emptyS)
                return emptyR == emptyS;
            return r.left == s.left && r.top == s.top && r.right == s.right && r.bottom == s.bottom;
        };
        EXPECT_TRUE(same(a, c.a)) << c.dx << "," << c.dy << " a: " << a.left << " " << a.top << " " << a.right << " "
                                  << a.bottom;
        EXPECT_TRUE(same(b, c.b)) << c.dx << "," << c.dy << " b: " << b.left << " " << b.top << " " << b.right << " "
                                  << b.bottom;
    }
}

// A scroll smaller than the viewport moves the drawn picture and redraws only the strips it exposes; the
// colours are those a full redraw at the new origin gives, pixel for pixel. The ground's dither follows
// the parity of the screen row, so the picture is moved by even rows here. Depth is measured from the
// camera, which moves with the origin: a picture moved up or down keeps its old depths, which is why the
// whole view is drawn again after a moved picture; moved sideways its depths are exact too.
TEST_F(HouseViewScrollingTest, AMovedPictureIsTheFullRedrawsPicture) {
    const JXRect viewport = viewer->GetViewportRect();
    struct Case {
        int32_t dx;
        int32_t dy;
        bool moved;
    };
    const Case cases[] = {{4, 0, true},
                          {-8, 0, true},
                          {0, 2, true},
                          {0, -8, true},
                          {12, 10, true},
                          {-44, -30, true},
                          {60, -50, true},
                          {-4, 6, true},
                          {-316, 0, true},
                          {viewport.right, 0, false},
                          {0, -viewport.bottom, false},
                          {-200, 300, false}};
    for (const Case& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        Origin(x, y);
        viewer->SetScrollOrigin(x + c.dx, y + c.dy);
        Frame();
        EXPECT_EQ(viewer->HasFastScrolled(), c.moved) << c.dx << "," << c.dy;
        const std::vector<uint16_t> colour = Pixels(surfaces.render);
        const std::vector<uint16_t> background = Pixels(viewer->GetBackgroundSurface());
        const std::vector<uint16_t> depth = Pixels(viewer->GetBackgroundDepthSurface());
        const std::vector<uint16_t> renderDepth = Pixels(surfaces.depth);
        // Outside smooth scrolling the frame after a moved picture draws everything again.
        Frame();
        EXPECT_FALSE(viewer->HasFastScrolled());
        EXPECT_EQ(Differing(colour, Pixels(surfaces.render)), 0u) << c.dx << "," << c.dy;
        EXPECT_EQ(Differing(background, Pixels(viewer->GetBackgroundSurface())), 0u) << c.dx << "," << c.dy;
        EXPECT_EQ(Differing(colour, background), 0u) << c.dx << "," << c.dy;
        const std::vector<uint16_t> redrawnDepth = Pixels(viewer->GetBackgroundDepthSurface());
        EXPECT_EQ(Differing(depth, renderDepth), 0u) << c.dx << "," << c.dy;
        if (c.dy == 0) {
            EXPECT_EQ(Differing(depth, redrawnDepth), 0u) << c.dx;
        }
        // A picture worth comparing: the ground is not one colour.
        EXPECT_GT(ViewDeviceFixture::CountNot(surfaces.render, surfaces.render->Row(5)[5], viewport), 1000);
    }
}

TEST_F(HouseViewScrollingTest, DamageMovesWithThePicture) {
    int32_t x = 0;
    int32_t y = 0;
    Origin(x, y);
    // A damaged rectangle of the view, relative to the origin, and lists of the viewport and the device.
    viewer->InvalidateViewRect(MacRect{static_cast<int16_t>(40 - y), static_cast<int16_t>(20 - x),
                                       static_cast<int16_t>(60 - y), static_cast<int16_t>(40 - x)});
    surfaces.device->GetDamageList(2).Add(JXRect{100, 100, 120, 110});
    viewer->GetViewport()->GetDamageList(1).Add(JXRect{8, 8, 16, 16});
    viewer->SetScrollOrigin(x + 8, y + 6);
    const auto has = [](const XRDDamageList& list, const JXRect& r) {
        for (const JXRect& s : list.Rects()) {
            if (s.left == r.left && s.top == r.top && s.right == r.right && s.bottom == r.bottom)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(viewer->GetDamageList(), JXRect{28, 46, 48, 66}));
    EXPECT_TRUE(has(surfaces.device->GetDamageList(2), JXRect{108, 106, 128, 116}));
    EXPECT_TRUE(has(viewer->GetViewport()->GetDamageList(1), JXRect{16, 14, 24, 22}));
}

// Every pixel of `r` lies in one of the list's rectangles (merged lists split what overlaps).
bool Covers(const XRDDamageList& list, const JXRect& r) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            bool in = false;
            for (const JXRect& s : list.Rects())
                in = in || (x >= s.left && x < s.right && y >= s.top && y < s.bottom);
            if (!in)
                return false;
        }
    }
    return true;
}

// What stands over the view (the scrolling hand) is redrawn under when it moves; while the screen is
// scrolled, also where the moved picture took its image.
TEST_F(HouseViewScrollingTest, TheOverlayIsRedrawnUnderAndWhereItsImageMoved) {
    const MacRect hand{20, 200, 52, 232};
    viewer->SetOverlayRect(hand);
    viewer->Update();
    EXPECT_TRUE(Covers(viewer->GetViewport()->GetDamageList(1), JXRect{200, 20, 232, 52}));
    surfaces.device3D->Present();

    int32_t x = 0;
    int32_t y = 0;
    Origin(x, y);
    // The hand tells the view where it stands as it paints, after the view's frame; the next frame scrolls.
    viewer->BeginSmoothScroll();
    viewer->SetOverlayRect(hand);
    viewer->SetScrollOrigin(x + 8, y + 6);
    viewer->Update();
    const XRDDamageList& shown = surfaces.device->GetDamageList(viewer->GetDamageAge());
    EXPECT_TRUE(Covers(shown, JXRect{200, 20, 232, 52}));
    EXPECT_TRUE(Covers(shown, JXRect{208, 26, 240, 58}));
    viewer->EndSmoothScroll();
}

TEST(SmoothScrollerTest, RampsArriveTogetherAfterTheirTime) {
    struct Case {
        bool animate;
        bool fixed;
        int32_t toX;
        int32_t toY;
        uint32_t duration;
    };
    const Case cases[] = {
        {true, true, 300, -40, 500}, {true, true, 4, 0, 500},   {true, false, 300, 400, 500},
        {true, false, 30, 40, 50},   {false, true, 300, 40, 1}, {false, false, -300, 40, 1},
    };
    for (const Case& c : cases) {
        SmoothScroller scroller;
        scroller.SetFixedDuration(c.fixed);
        scroller.Start(0, c.toX, 0, c.toY, c.animate, 1000);
        EXPECT_TRUE(scroller.IsActive());
        EXPECT_EQ(scroller.GetEndTime(), 1000 + c.duration);
        if (c.animate && c.duration > 1) {
            // Half way there half way through.
            const uint32_t half = 1000 + c.duration / 2;
            EXPECT_NEAR(scroller.CurrentX(half), c.toX / 2, 1);
            EXPECT_NEAR(scroller.CurrentY(half), c.toY / 2, 1);
            EXPECT_TRUE(scroller.IsActive());
        } else {
            // Not animated, the ramps stand at the target at once.
            EXPECT_EQ(scroller.CurrentX(1000), c.toX);
        }
        EXPECT_EQ(scroller.CurrentX(1000 + c.duration), c.toX);
        EXPECT_EQ(scroller.CurrentY(1000 + c.duration), c.toY);
        EXPECT_FALSE(scroller.IsActive());
    }
}

// Centring smoothly takes half a second whatever the distance, draws the static layer straight into the
// render pair meanwhile and hands the device only what it redrew, and ends where an immediate centring
// would have; the view is then drawn whole again.
TEST_F(HouseViewScrollingTest, SmoothScrollingReachesItsTarget) {
    const float mergeCost = XRDDamageList::sDamageSetupParam;
    HouseViewer reference;
    reference.Init(MacRect{0, 0, kHeight, kWidth}, &house);
    reference.CenterOn(30 * 16, 26 * 16, false, true);
    int32_t targetX = 0;
    int32_t targetY = 0;
    reference.GetScrollOrigin(targetX, targetY);

    int32_t startX = 0;
    int32_t startY = 0;
    Origin(startX, startY);
    viewer->ScrollTo(30 * 16, 26 * 16);
    EXPECT_TRUE(viewer->IsSmoothScrolling());
    EXPECT_EQ(XRDDamageList::sDamageSetupParam, 0.0f);
    const JXRect viewport = viewer->GetViewportRect();
    const int64_t whole = static_cast<int64_t>(viewport.right) * viewport.bottom;
    int frames = 0;
    int32_t x = startX;
    int32_t y = startY;
    while (viewer->IsSmoothScrolling() && frames < 40) {
        host::headless::AdvanceClock(50);
        viewer->Update();
        ++frames;
        int32_t nowX = 0;
        int32_t nowY = 0;
        Origin(nowX, nowY);
        if (viewer->IsSmoothScrolling()) {
            // Only the strips the moved picture exposed go to the screen.
            const XRDDamageList& shown = surfaces.device->GetDamageList(viewer->GetDamageAge());
            int64_t area = 0;
            for (const JXRect& r : shown.Rects())
                area += static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
            const int64_t strips = static_cast<int64_t>(std::abs(nowX - x) + 4) * viewport.bottom +
                                   static_cast<int64_t>(std::abs(nowY - y)) * viewport.right;
            EXPECT_LE(area, strips) << "frame " << frames;
            EXPECT_LT(area, whole) << "frame " << frames;
            EXPECT_TRUE(surfaces.device->GetCurrentDamageList().IsEmpty());
        }
        x = nowX;
        y = nowY;
        surfaces.device3D->Present();
    }
    // 500 ms in frames of 50 ms, and the frame that ends it.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_FALSE(viewer->IsSmoothScrolling());
    EXPECT_EQ(x, targetX);
    EXPECT_EQ(y, targetY);
    EXPECT_EQ(XRDDamageList::sDamageSetupParam, mergeCost);
    Frame();
    const std::vector<uint16_t> ended = Picture();
    viewer->DamageAll();
    Frame();
    EXPECT_EQ(Differing(ended, Picture()), 0u);
}

// A zoom or a turn during an animated scroll lands where the scroll was going, however long the frames
// before it took: a window's real clock and a headless run end with the same view.
TEST_F(HouseViewScrollingTest, AZoomOrTurnDuringAScrollKeepsTheScrollsTarget) {
    struct Change {
        const char* name;
        void (*apply)(HouseViewer&);
    };
    const Change changes[] = {
        {"zoom", [](HouseViewer& view) { view.SetZoom(3); }},
        {"turn", [](HouseViewer& view) { view.SetRotation((view.GetRotation() + 1) & 3); }},
    };
    for (const Change& change : changes) {
        std::vector<std::pair<int32_t, int32_t>> origins;
        for (const uint32_t elapsed : {0u, 50u, 250u, 450u, 600u}) {
            MakeView();
            viewer->CenterOnWorldPoint(14 * 16, 12 * 16);
            Frame();
            viewer->ScrollTo(30 * 16, 26 * 16);
            host::headless::AdvanceClock(elapsed);
            Frame();
            change.apply(*viewer);
            int32_t x = 0;
            int32_t y = 0;
            Origin(x, y);
            origins.emplace_back(x, y);
            EXPECT_FALSE(viewer->IsSmoothScrolling()) << change.name << " after " << elapsed << " ms";
        }
        for (const auto& origin : origins)
            EXPECT_EQ(origin, origins.back()) << change.name;
    }
}

TEST_F(HouseViewScrollingTest, ZoomKeepsTheCentreAndBroadcastsTheZoom) {
    int32_t v0 = 0;
    int32_t h0 = 0;
    viewer->GetViewCentreInWorld(v0, h0);
    int32_t x0 = 0;
    int32_t y0 = 0;
    Origin(x0, y0);
    for (const int32_t zoom : {2, 3, 1, 3, 2, 1}) {
        CommandLog log;
        viewer->SetZoom(zoom);
        EXPECT_EQ(viewer->GetZoom(), zoom);
        EXPECT_EQ(viewer->GetTileWidth(), 16 << zoom);
        EXPECT_TRUE(log.Heard(kCmdZoomChanged, zoom)) << zoom;
        EXPECT_TRUE(viewer->IsAllDamaged());
        int32_t v = 0;
        int32_t h = 0;
        viewer->GetViewCentreInWorld(v, h);
        // The 4-pixel rounding of the origin moves the centre by less than a sixteenth of a tile at
        // zoom 3 and less than three at zoom 1.
        EXPECT_LE(std::abs(v - v0), 3) << zoom;
        EXPECT_LE(std::abs(h - h0), 3) << zoom;
        Frame();
    }
    int32_t x = 0;
    int32_t y = 0;
    Origin(x, y);
    EXPECT_LE(std::abs(x - x0), 4);
    EXPECT_LE(std::abs(y - y0), 4);
    CommandLog log;
    viewer->SetZoom(1);
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(HouseViewScrollingTest, FourQuarterTurnsComeBackAndKeepTheCutaway) {
    int32_t v0 = 0;
    int32_t h0 = 0;
    viewer->GetViewCentreInWorld(v0, h0);
    viewer->SetCutawayMode(true);
    viewer->StartRoomCutaway(1, 2);
    for (const int32_t rotation : {1, 2, 3, 0}) {
        CommandLog log;
        viewer->SetRotation(rotation);
        EXPECT_EQ(viewer->GetRotation(), rotation);
        EXPECT_EQ(house.GetWorld()->GetRotation(), rotation);
        EXPECT_TRUE(log.Heard(kCmdWorldChanged, 0));
        EXPECT_TRUE(viewer->IsCutawayActive());
        EXPECT_EQ(viewer->GetCutawayFirstRoom(), 1);
        EXPECT_EQ(viewer->GetCutawaySecondRoom(), 2);
        int32_t v = 0;
        int32_t h = 0;
        viewer->GetViewCentreInWorld(v, h);
        EXPECT_LE(std::abs(v - v0), 4) << rotation;
        EXPECT_LE(std::abs(h - h0), 4) << rotation;
        Frame();
    }
    viewer->SetZoom(3);
    EXPECT_TRUE(viewer->IsCutawayActive());
    EXPECT_EQ(viewer->GetCutawayFirstRoom(), 1);
}

// Turned or zoomed away on a later frame and back, by any way round, the view shows the picture it
// showed before, pixel for pixel and at the same origin: the ground under the hill, its grass dither and
// the house as a view never turned or zoomed draws them. So does a view scrolled first, from where it was
// left; and at the end a view made afresh at the same origin draws the same picture.
TEST_F(HouseViewScrollingTest, TurnedOrZoomedAwayAndBackTheViewShowsThePictureItShowedBefore) {
    struct Place {
        int32_t rotation;
        int32_t zoom;
    };
    struct Case {
        int32_t scrollX;
        int32_t scrollY;
        // Ending where the view starts, at rotation 0 and zoom 1.
        std::vector<Place> steps;
    };
    const Case cases[] = {{0, 0, {{1, 1}, {0, 1}}},
                          {0, 0, {{3, 1}, {0, 1}}},
                          {0, 0, {{2, 1}, {0, 1}}},
                          {0, 0, {{1, 1}, {2, 1}, {3, 1}, {0, 1}}},
                          {0, 0, {{3, 1}, {2, 1}, {1, 1}, {0, 1}}},
                          {0, 0, {{1, 1}, {2, 1}, {1, 1}, {0, 1}}},
                          {0, 0, {{1, 1}, {0, 1}, {1, 1}, {0, 1}}},
                          {4, 3, {{1, 1}, {0, 1}}},
                          {-8, -5, {{1, 1}, {2, 1}, {3, 1}, {0, 1}}},
                          {12, 7, {{3, 1}, {0, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
                          {0, 0, {{0, 2}, {0, 1}}},
                          {0, 0, {{0, 3}, {0, 2}, {0, 1}}},
                          {-4, 1, {{0, 3}, {0, 1}}},
                          {8, -3, {{0, 2}, {1, 2}, {1, 3}, {0, 3}, {0, 1}}},
                          {4, 5, {{1, 1}, {1, 3}, {2, 3}, {2, 1}, {0, 1}}}};
    for (const Case& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        Origin(x, y);
        viewer->SetScrollOrigin(x + c.scrollX, y + c.scrollY);
        Frame();
        Frame();
        int32_t x0 = 0;
        int32_t y0 = 0;
        Origin(x0, y0);
        const std::vector<uint16_t> before = Picture();
        std::ostringstream name;
        name << "scrolled " << c.scrollX << "," << c.scrollY << ", then";
        for (const Place& place : c.steps) {
            viewer->SetRotation(place.rotation);
            viewer->SetZoom(place.zoom);
            Frame();
            Frame();
            name << " " << place.rotation << "/" << place.zoom;
        }
        Origin(x, y);
        EXPECT_EQ(x, x0) << name.str();
        EXPECT_EQ(y, y0) << name.str();
        EXPECT_EQ(Differing(before, Picture()), 0u) << name.str();
    }
    // Whatever the view went through, a view made afresh at its origin draws what it shows.
    int32_t x = 0;
    int32_t y = 0;
    Origin(x, y);
    const std::vector<uint16_t> shown = Picture();
    MakeView();
    viewer->SetScrollOrigin(x, y);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Differing(shown, Picture()), 0u);
}

// Floors 10 and 11 are mirror images: a quarter turn swaps them in the world's ground floor, so the view
// shows each as the other after one or three quarter turns.
TEST_F(HouseViewScrollingTest, QuarterTurnsShowFloorsTenAndElevenMirrored) {
    cRotatableWorld& world = *house.GetWorld();
    world.Floors(1).Cell(12, 14)[0] = 10;
    world.Floors(1).Cell(13, 14)[0] = 11;
    SpriteDrawLog::SetRecording(true);
    for (const int32_t rotation : {1, 2, 3, 0}) {
        viewer->SetRotation(rotation);
        SpriteDrawLog::Clear();
        viewer->DamageAll();
        viewer->Update();
        const bool odd = (rotation & 1) != 0;
        EXPECT_EQ(world.Floors(1).Cell(12, 14)[0], odd ? 11 : 10) << rotation;
        EXPECT_EQ(world.Floors(1).Cell(13, 14)[0], odd ? 10 : 11) << rotation;
        const CTilePt ten = world.WorldToView(CTilePt(12, 14, 1));
        const CTilePt eleven = world.WorldToView(CTilePt(13, 14, 1));
        int32_t seenAtTen = 0;
        int32_t seenAtEleven = 0;
        for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
            if (r.kind != SpriteDrawKind::kLitFloor)
                continue;
            if (r.tile.x == ten.x && r.tile.y == ten.y)
                seenAtTen = r.spriteId;
            if (r.tile.x == eleven.x && r.tile.y == eleven.y)
                seenAtEleven = r.spriteId;
        }
        EXPECT_EQ(seenAtTen, FloorSpriteId(1, odd ? 11 : 10)) << rotation;
        EXPECT_EQ(seenAtEleven, FloorSpriteId(1, odd ? 10 : 11)) << rotation;
    }
    SpriteDrawLog::SetRecording(false);
    SpriteDrawLog::Clear();
}

}  // namespace
