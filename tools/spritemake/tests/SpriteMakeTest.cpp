// The sprite maker's sprites, written to a file, loaded by the game's sprite set and drawn: the picture
// in the buffers is the one rendered, in colour and in depth as the people's camera sees the solids.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/app/GameScreen.h"
#include "host/DepthValues.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/person/PersonMarkerSprites.h"
#include "sim/world/HouseView.h"
#include "sim/world/SceneScale.h"
#include "sim/world/TileLightMap.h"
#include "tools/bhavasm/AsmIff.h"
#include "tools/shellmake/GamePalette.h"
#include "tools/spritemake/SampleSprites.h"
#include "tools/spritemake/SpriteResources.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/palette/Palette.h"
#include "view/people/cAnimDeviceSub.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteRowCodes.h"
#include "view/sprites/SpriteSet.h"
#include "view/sprites/ZBufferLookup.h"

namespace {

constexpr uint16_t kBackground = 0x0841;

class Format565 : public GameColors {
public:
    int32_t GetPixelFormat() const override { return kPixelFormat565; }
    PalWrap* GetDefaultPalette() const override { return nullptr; }
};

// An object's draw groups as bhavasm writes them: (dirs, zoom, sprite, frame) per group.
AsmResource DrawGroup(int16_t id, const std::vector<std::array<int16_t, 4>>& groups) {
    AsmResource resource;
    resource.type = TypeCode("DGRP");
    resource.id = id;
    auto put = [&](int16_t v) {
        const size_t at = resource.bytes.size();
        resource.bytes.resize(at + 2);
        std::memcpy(resource.bytes.data() + at, &v, 2);
    };
    put(20000);
    put(static_cast<int16_t>(groups.size()));
    for (const auto& g : groups) {
        put(1);
        resource.bytes.push_back(static_cast<uint8_t>(g[0]));
        resource.bytes.push_back(static_cast<uint8_t>(g[1]));
        for (const int16_t v : {int16_t{-3}, g[2], g[3], int16_t{0}, int16_t{0}, int16_t{0}}) {
            put(v);
        }
    }
    return resource;
}

class SpriteMakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameColors(&format_);
        viewer_.Init(MacRect{0, 0, kGameScreenHeight, kGameScreenWidth}, nullptr);
        colour_.assign(kGameScreenWidth * kGameScreenHeight, kBackground);
        depth_.assign(kGameScreenWidth * kGameScreenHeight, kEmptyDepth);
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        saved_ = target;
        target = SpriteBlitTarget{colour_.data(),
                                  kGameScreenWidth * 2,
                                  depth_.data(),
                                  kGameScreenWidth * 2,
                                  kGameScreenWidth,
                                  kGameScreenHeight,
                                  MacRect{0, 0, kGameScreenHeight, kGameScreenWidth}};
    }
    void TearDown() override {
        GetSpriteBlitTarget() = saved_;
        SetGameColors(nullptr);
    }

    // The sprites written to a file the way spritemake writes it.
    std::string Write(const std::vector<SampleSprite>& sprites) {
        std::vector<AsmResource> resources;
        std::string error;
        EXPECT_TRUE(SpriteFileResources(sprites, resources, error)) << error;
        const std::string path = (folder_.Path() / "made.iff").string();
        EXPECT_TRUE(WriteAsmIff(path, resources, error)) << error;
        return path;
    }

    uint16_t Pixel(uint8_t index) const {
        const PaletteColor c = MakeGamePalette()[index];
        return ConvertRGBToPixel(static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue,
                                 kPixelFormat565);
    }

    Format565 format_;
    TempFolder folder_;
    HouseViewer viewer_;
    std::vector<uint16_t> colour_;
    std::vector<uint16_t> depth_;
    SpriteBlitTarget saved_;
};

// A fridge standing on the lot at every zoom: its pixels are the rendered ones, and its depth where
// the camera sees the fridge's surface.
TEST_F(SpriteMakeTest, ALoadedObjectSpriteDrawsTheRenderedPictureAtTheCamerasDepth) {
    std::vector<DrawnFrame> drawn;
    for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        drawn.push_back(DrawnFrame{100, zoom - 1, SpriteView{zoom, 0}});
    }
    const std::string path = Write(ObjectSprites("Fridge", drawn));
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    ASSERT_EQ(set.GetFrameCount(100), 3);
    for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        colour_.assign(colour_.size(), kBackground);
        depth_.assign(depth_.size(), kEmptyDepth);
        viewer_.SetZoom(zoom);
        viewer_.CenterOnWorldPoint(32 * 16, 32 * 16);
        ViewDrawContext context(viewer_);
        context.shade = 1.0f;
        const float foot[3] = {96.0f, 0.0f, 96.0f};
        context.placement.SetWorldPosition(context, foot);
        const int32_t x = context.placement.screenX;
        const int32_t y = context.placement.screenY;
        set.DrawSprite(100, zoom - 1, x, y, 0, context);

        const RenderedFrame rendered = RenderShapes(ObjectModelOnLot("Fridge", 100), SpriteView{zoom, 0});
        float footScreen[3];
        viewer_.GetCamera().SceneToScreen(foot, footScreen);
        const float depthScale = kDepthScale / viewer_.GetCamera().GetFarDistance();
        int32_t covered = 0;
        int32_t wrongColours = 0;
        float worstDepth = 0.0f;
        for (int32_t row = 0; row < rendered.Height(); ++row) {
            for (int32_t column = 0; column < rendered.Width(); ++column) {
                const size_t at =
                    static_cast<size_t>((y + rendered.top + row) * kGameScreenWidth + x + rendered.left + column);
                const uint8_t index = rendered.ColourAt(column, row);
                if (index == kSpriteUncovered) {
                    wrongColours += colour_[at] != kBackground ? 1 : 0;
                    continue;
                }
                ++covered;
                wrongColours += colour_[at] != Pixel(index) ? 1 : 0;
                const float expected = footScreen[2] + rendered.DepthAt(column, row) * depthScale;
                worstDepth = std::max(worstDepth, std::fabs(depth_[at] - expected));
            }
        }
        EXPECT_GT(covered, 50 << (2 * zoom)) << "zoom " << zoom;
        EXPECT_EQ(wrongColours, 0) << "zoom " << zoom;
        EXPECT_LT(worstDepth, 5.0f) << "zoom " << zoom;
    }
}

// A floor tile drawn through the zoom's tile mask fills the tile's diamond with its pattern.
TEST_F(SpriteMakeTest, AFloorTileFillsItsDiamond) {
    const std::string path = Write(FloorSprites());
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    const int32_t zoom = 2;
    viewer_.SetZoom(zoom);
    viewer_.CenterOnWorldPoint(32 * 16, 32 * 16);
    ViewDrawContext context(viewer_);
    context.fullBrightness = 1;
    const CTilePt tile(32, 32, 1);
    WorldPoint centre;
    centre.SetTile(32, 32);
    context.placement.SetTilePosition(context, centre, 1);
    int32_t sx = 0;
    int32_t sy = 0;
    viewer_.TileToScreen(sx, sy, tile);
    set.DrawLitFloorTile(tile, static_cast<int16_t>(FloorSpriteId(zoom, 1)), 0, sx - (8 << zoom), sy, 0, context,
                         TileLightCell{});
    // Inside the diamond every pixel is drawn with a wood colour; outside nothing.
    const int32_t halfWidth = 8 << zoom;
    const int32_t halfHeight = 4 << zoom;
    int32_t inside = 0;
    int32_t drawnInside = 0;
    int32_t drawnOutside = 0;
    for (int32_t dy = -4; dy < 2 * halfHeight + 4; ++dy) {
        for (int32_t dx = -halfWidth - 4; dx < halfWidth + 4; ++dx) {
            const bool in = std::abs(dx + 0.5f) / halfWidth + std::abs(dy + 0.5f - halfHeight) / halfHeight < 0.95f;
            const bool out = std::abs(dx + 0.5f) / halfWidth + std::abs(dy + 0.5f - halfHeight) / halfHeight > 1.05f;
            const bool drawn = colour_[static_cast<size_t>((sy + dy) * kGameScreenWidth + sx + dx)] != kBackground;
            inside += in ? 1 : 0;
            drawnInside += in && drawn ? 1 : 0;
            drawnOutside += out && drawn ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 800);
    EXPECT_EQ(drawnInside, inside);
    EXPECT_EQ(drawnOutside, 0);
}

// The authoring rules hold for every sample sprite: colours avoid the system's entries and 255, depth
// indexes run 0-254, a depth frame covers exactly its frame's places, and fills write one value.
TEST_F(SpriteMakeTest, SampleSpritesKeepTheAuthoringRules) {
    std::vector<SampleSprite> sprites = GameSprites();
    for (auto* more : {&TerrainSprites, &FloorSprites}) {
        const std::vector<SampleSprite> list = more();
        sprites.insert(sprites.end(), list.begin(), list.end());
    }
    const std::vector<SampleSprite> objects =
        ObjectSprites("RobotButler", {DrawnFrame{100, 0, SpriteView{1, 0}}, DrawnFrame{100, 1, SpriteView{3, 1}}});
    sprites.insert(sprites.end(), objects.begin(), objects.end());
    for (const SampleSprite& sprite : sprites) {
        ASSERT_FALSE(sprite.frames.empty()) << sprite.id;
        for (size_t k = 0; k < sprite.frames.size(); ++k) {
            const SpriteImage& frame = sprite.frames[k];
            EXPECT_GT(frame.Width() * frame.Height(), 0) << sprite.id << " frame " << k;
            for (const uint8_t p : frame.pixels) {
                EXPECT_TRUE(p == kSpriteUncovered ||
                            (p >= Palette::kSystemColorCount && p < Palette::kEntryCount - Palette::kSystemColorCount))
                    << sprite.id << " " << int{p};
            }
            if (sprite.depthFrames.empty()) {
                continue;
            }
            const SpriteImage& depth = sprite.depthFrames[k];
            EXPECT_EQ((std::vector<int32_t>{depth.top, depth.left, depth.bottom, depth.right}),
                      (std::vector<int32_t>{frame.top, frame.left, frame.bottom, frame.right}))
                << sprite.id;
            for (size_t i = 0; i < frame.pixels.size(); ++i) {
                EXPECT_EQ(depth.pixels[i] == kSpriteUncovered, frame.pixels[i] == kSpriteUncovered) << sprite.id;
            }
        }
        AsmResource resource;
        std::string error;
        ASSERT_TRUE(SpriteResource(sprite, resource, error)) << error;
        // Walk every frame's stream: fills write their value twice.
        int32_t count = 0;
        std::memcpy(&count, resource.bytes.data() + 4, 4);
        for (int32_t i = 0; i < count; ++i) {
            int32_t offset = 0;
            std::memcpy(&offset, resource.bytes.data() + 12 + 4 * i, 4);
            const uint8_t* p = resource.bytes.data() + offset + kSpriteFrameStreamOffset;
            while (p[0] != kSpriteFrameEnd) {
                if (p[0] == kSpriteRowStart) {
                    p += p[1] == kSpriteLongRowCount && p[2] == kSpriteFrameEnd ? kSpriteLongRowHeaderBytes : 2;
                } else if (p[0] == kSpriteFill) {
                    EXPECT_EQ(p[2], p[3]) << sprite.id;
                    p += 4;
                } else if (p[0] == kSpriteLiteral) {
                    p += 2 + p[1] + (p[1] & 1);
                } else {
                    p += 2;
                }
            }
        }
    }
}

// The frames an object's draw groups name are rendered at the rotation of each group's first
// direction and its zoom; a frame named twice keeps its first view.
TEST_F(SpriteMakeTest, DrawGroupsNameTheFramesAndTheirViews) {
    const std::vector<AsmResource> resources = {
        DrawGroup(100, {{0x03, 1, 100, 0}, {0x0C, 3, 100, 5}, {0xC0, 2, 101, 10}, {0x30, 2, 100, 0}}),
        DrawGroup(101, {{0x00, 1, 100, 3}, {0x01, 4, 100, 4}})};
    const std::vector<DrawnFrame> frames = DrawGroupFrames(resources);
    ASSERT_EQ(frames.size(), 3u);
    const int32_t expected[3][4] = {{100, 0, 1, 0}, {100, 5, 3, 1}, {101, 10, 2, 3}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(
            (std::vector<int32_t>{frames[i].spriteId, frames[i].frame, frames[i].view.zoom, frames[i].view.rotation}),
            (std::vector<int32_t>(expected[i], expected[i] + 4)));
    }
    // Frames between the named ones are empty; only the object's own sprites are made.
    const std::vector<SampleSprite> lamp = ObjectSprites("Lamp", frames);
    ASSERT_EQ(lamp.size(), 2u);
    EXPECT_EQ(lamp[0].frames.size(), 6u);
    EXPECT_EQ(lamp[0].frames[3].Width(), 0);
    EXPECT_GT(lamp[0].frames[5].Width(), 0);
    EXPECT_TRUE(ObjectSprites("Nobody", frames).empty());
}

}  // namespace

// The dining chair's seat top lies where the seated figure's thighs rest (1.35 scene units, its pelvis
// at 0.575 m over the tile's middle), and all that rises above the seat stands behind the sitter, who
// faces the chair's front (+z).
TEST(SampleChairTest, TheSeatIsAtTheSeatedThighsAndTheBackIsBehindTheSitter) {
    const std::vector<Shape> chair = ObjectModel("Chair", 100);
    ASSERT_FALSE(chair.empty());
    float seatTop = 0.0f;
    for (const Shape& shape : chair) {
        EXPECT_EQ(shape.yaw, 0.0f);
        if (shape.min[0] <= 0.0f && shape.max[0] >= 0.0f && shape.min[2] <= 0.0f && shape.max[2] >= 0.0f) {
            seatTop = std::fmax(seatTop, shape.max[1]);
        }
    }
    EXPECT_NEAR(seatTop, 1.35f, 0.01f);
    for (const Shape& shape : chair) {
        if (shape.max[1] > seatTop + 0.01f) {
            EXPECT_LT(shape.max[2], -0.5f) << "a part above the seat in front of the sitter";
        }
    }
}

namespace {

// The middle of a rendered frame's covered places, relative to its anchor.
void Middle(const RenderedFrame& frame, float& x, float& y) {
    x = (frame.left + frame.right) / 2.0f;
    y = (frame.top + frame.bottom) / 2.0f;
}

}  // namespace

// The two parts of a door or a window stand on the tiles either side of their wall: at facing 0 the
// second part lies one tile along +y (the scene's +x) from the first. Drawn at their tiles' points, in
// every turn of the view and at every zoom, their halves meet in the wall between them.
TEST(SampleObjectPartsTest, TheHalvesOfADoorOrAWindowMeetInTheirWallInEveryTurnOfTheView) {
    for (const char* object : {"Door", "PanelDoor", "SashWindow"}) {
        for (int32_t rotation = 0; rotation < 4; ++rotation) {
            for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
                const SpriteView view{zoom, rotation};
                const RenderedFrame front = RenderShapes(ObjectModelOnLot(object, 100), view);
                const RenderedFrame back = RenderShapes(ObjectModelOnLot(object, 101), view);
                ASSERT_GT(front.Width(), 0) << object;
                ASSERT_GT(back.Width(), 0) << object;
                const float nextTile[3] = {kSceneUnitsPerTile, 0.0f, 0.0f};
                float step[3];
                SpriteCamera(view).Project(nextTile, step);
                float fx = 0;
                float fy = 0;
                float bx = 0;
                float by = 0;
                Middle(front, fx, fy);
                Middle(back, bx, by);
                // A tile apart they would be 8 << zoom pixels or more; the halves' own thickness is a
                // pixel or two.
                const float near = static_cast<float>(2 << zoom);
                EXPECT_NEAR(bx + step[0], fx, near) << object << " rotation " << rotation << " zoom " << zoom;
                EXPECT_NEAR(by + step[1], fy, near) << object << " rotation " << rotation << " zoom " << zoom;
            }
        }
    }
}

// A bed faces the way its head part lies from its foot part (at facing 0 the foot lies along +y, the
// scene's +x): the headboard, the bed's tallest piece, stands at the head part's far end, away from the
// foot, and the foot part's footboard at its far end, away from the head.
TEST(SampleObjectPartsTest, TheBedsHeadboardAndFootboardStandAtItsEnds) {
    // The scene x of a shape's middle as it stands on the lot.
    const auto sceneX = [](const Shape& shape) {
        const float x = (shape.min[0] + shape.max[0]) / 2.0f;
        const float z = (shape.min[2] + shape.max[2]) / 2.0f;
        return shape.origin[0] + x * std::cos(shape.yaw) - z * std::sin(shape.yaw);
    };
    const auto tallest = [](const std::vector<Shape>& shapes) {
        const Shape* top = &shapes.front();
        for (const Shape& shape : shapes) {
            top = shape.max[1] > top->max[1] ? &shape : top;
        }
        return *top;
    };
    const std::vector<Shape> head = ObjectModelOnLot("Bed", 100);
    ASSERT_FALSE(head.empty());
    EXPECT_LT(sceneX(tallest(head)), -1.0f);
    // The footboard: the foot part's piece reaching farthest from its middle along the bed.
    const std::vector<Shape> foot = ObjectModelOnLot("Bed", 101);
    ASSERT_FALSE(foot.empty());
    float farthest = 0.0f;
    for (const Shape& shape : foot) {
        farthest = std::fabs(sceneX(shape)) > std::fabs(farthest) ? sceneX(shape) : farthest;
    }
    EXPECT_GT(farthest, 1.0f);
}

// The single bed is nearly as wide as its tile (3 units across, less the walls on its edges) and has one
// pillow on the head part, across its middle.
TEST(SampleObjectPartsTest, TheSingleBedFillsItsTilesWidthWithOnePillow) {
    for (const int32_t part : {100, 101}) {
        const std::vector<Shape> shapes = ObjectModel("Bed", part);
        ASSERT_FALSE(shapes.empty());
        float widest = 0.0f;
        for (const Shape& shape : shapes) {
            widest = std::max(widest, shape.max[0] - shape.min[0]);
        }
        EXPECT_GE(widest, 2.6f) << part;
    }
    // The pillows: the pieces lying on the mattress's top.
    std::vector<float> pillows;
    for (const Shape& shape : ObjectModel("Bed", 100)) {
        if (shape.min[1] >= 1.5f && shape.max[1] < 2.0f) {
            pillows.push_back((shape.min[0] + shape.max[0]) / 2.0f);
        }
    }
    ASSERT_EQ(pillows.size(), 1u);
    EXPECT_NEAR(pillows[0], 0.0f, 0.1f);
}

namespace {

const SampleSprite* FindSprite(const std::vector<SampleSprite>& sprites, int32_t id) {
    for (const SampleSprite& sprite : sprites) {
        if (sprite.id == id)
            return &sprite;
    }
    return nullptr;
}

bool Covered(const SpriteImage& frame, int32_t x, int32_t y) {
    return x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom &&
           frame.pixels[static_cast<size_t>((y - frame.top) * frame.Width() + (x - frame.left))] != kSpriteUncovered;
}

// The separate pieces of a frame's picture: runs of covered pixels joined side by side or corner to corner.
int32_t Pieces(const SpriteImage& frame) {
    std::vector<bool> seen(frame.pixels.size(), false);
    int32_t pieces = 0;
    for (int32_t y = frame.top; y < frame.bottom; ++y) {
        for (int32_t x = frame.left; x < frame.right; ++x) {
            const auto at = [&](int32_t px, int32_t py) {
                return static_cast<size_t>((py - frame.top) * frame.Width() + (px - frame.left));
            };
            if (!Covered(frame, x, y) || seen[at(x, y)])
                continue;
            ++pieces;
            std::vector<std::pair<int32_t, int32_t>> open = {{x, y}};
            seen[at(x, y)] = true;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                for (int32_t dy = -1; dy <= 1; ++dy) {
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        if (Covered(frame, px + dx, py + dy) && !seen[at(px + dx, py + dy)]) {
                            seen[at(px + dx, py + dy)] = true;
                            open.push_back({px + dx, py + dy});
                        }
                    }
                }
            }
        }
    }
    return pieces;
}

// A thought trails separate bubbles towards the head; a speech balloon has one solid tail: at every zoom
// the one falls apart into the body and its bubbles (the smallest ones may join), the other is one piece.
TEST(SampleBalloonsTest, AThoughtTrailsBubblesAndASpeechBalloonHasOneTail) {
    const std::vector<SampleSprite> sprites = GameSprites();
    const SampleSprite* thought = FindSprite(sprites, kGlobalHeadlineSprites + kBalloonKindHeadlines + 0);
    const SampleSprite* speech = FindSprite(sprites, kGlobalHeadlineSprites + kBalloonKindHeadlines + 1);
    ASSERT_NE(thought, nullptr);
    ASSERT_NE(speech, nullptr);
    for (size_t frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_GE(Pieces(thought->frames[frame]), 2);
        EXPECT_EQ(Pieces(speech->frames[frame]), 1);
        // Both reach below the body towards the head, the speech tail to one side of its middle.
        const SpriteImage& body = speech->frames[frame];
        int32_t lowest = body.top;
        int32_t lowestX = 0;
        for (int32_t y = body.top; y < body.bottom; ++y) {
            for (int32_t x = body.left; x < body.right; ++x) {
                if (Covered(body, x, y) && y >= lowest) {
                    lowest = y;
                    lowestX = x;
                }
            }
        }
        EXPECT_LT(lowestX, (body.left + body.right) / 2) << "the tail's point lies to the left";
    }
}

// The not sign over the question mark strikes it out at every zoom: a ring round the picture and a bar
// across it from corner to corner, both clear of nothing the picture has.
TEST(SampleBalloonsTest, TheNotSignRingsTheQuestionMarkAndBarsItCornerToCorner) {
    const std::vector<SampleSprite> sprites = GameSprites();
    const SampleSprite* question = FindSprite(sprites, kGlobalHeadlineSprites + kBalloonIconHeadlines + 9);
    const SampleSprite* notSign = FindSprite(sprites, kGlobalHeadlineSprites + kBalloonThirdIconHeadline);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(notSign, nullptr);
    for (size_t frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const SpriteImage& mark = question->frames[frame];
        const SpriteImage& sign = notSign->frames[frame];
        EXPECT_LE(sign.left, mark.left);
        EXPECT_LE(sign.top, mark.top);
        EXPECT_GE(sign.right, mark.right);
        EXPECT_GE(sign.bottom, mark.bottom);
        // The bar: the picture's diagonal from top left to bottom right is covered across its middle half.
        const int32_t side = mark.Width();
        for (int32_t i = side / 4; i < 3 * side / 4; ++i)
            EXPECT_TRUE(Covered(sign, mark.left + i, mark.top + i)) << i;
        // The ring: the sign's middle row is covered at both ends and open between ring and bar.
        const int32_t middle = (sign.top + sign.bottom) / 2;
        EXPECT_TRUE(Covered(sign, sign.left, middle));
        EXPECT_TRUE(Covered(sign, sign.right - 1, middle));
        EXPECT_FALSE(Covered(sign, sign.left + 3 * sign.Width() / 10, sign.top + 7 * sign.Height() / 10))
            << "clear inside the ring beside the bar";
    }
}

}  // namespace
