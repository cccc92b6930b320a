// The objects hung on a wall (the sample house's clock, and a mirror and a painting hung in its left
// room) as the player sees them in each quarter turn of the view: where the face is towards the view
// the object is drawn on its wall, up off the floor, and its pixels are the object for a click (the
// object under the point opens its pie); where the view looks at its wall from behind, nothing of it is
// drawn in the room. With the walls down it falls with its wall: nothing of it is drawn above the cut
// wall; with the rooms cut away it is drawn whole exactly when the view keeps its wall standing. Each is
// a headless run of the game, paused, against a run without the object (TOVIS_WRITE_FRAME=FOLDER/ writes
// the runs with it there, to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/TileCentre.h"
#include "view/house/HouseViewer.h"

namespace {

constexpr int kFrames = 20;
constexpr int32_t kZoom = 3;
constexpr int32_t kViewportBottom = 450;

// A hung object: the clock stands on the sample lot; the others are hung for the test on free tiles of
// the left room's walls, each facing another way.
struct HungObject {
    const char* name;
    bool onTheLot;
    int x;
    int y;
    int16_t facing;  // the way its face looks: 2 east, 4 south, 6 west
    // In how many turns, with the walls standing, it is seen: its face is towards the view in two, and
    // nothing else stands in the way but in the clock's first turn, where the wall between the rooms
    // hides it.
    int32_t turnsSeen;
};
const HungObject kHung[] = {
    {"Clock", true, 14, 10, 4, 1},
    // On the room's west wall.
    {"Wall Mirror", false, 10, 12, 2, 2},
    // On the wall between the two rooms.
    {"Meadow Painting", false, 14, 13, 6, 2},
};

cXObject* FindObject(const char* wanted) {
    const size_t length = std::strlen(wanted);
    for (cXObject* object = GameShell::GetInstance()->GetHouse()->GetObjectModule()->GetHead(); object != nullptr;
         object = object->GetNext()) {
        uint8_t name[256];
        object->GetName(name);
        if (name[0] == length && std::memcmp(name + 1, wanted, length) == 0)
            return object;
    }
    return nullptr;
}

// Hangs the object where the table says, unless the lot has it already.
cXObject* Hang(const HungObject& hung) {
    if (hung.onTheLot)
        return FindObject(hung.name);
    ObjectModule* module = GameShell::GetInstance()->GetHouse()->GetObjectModule();
    // Ornaments are plain objects, of type 4.
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, hung.name);
    if (definition == nullptr)
        return nullptr;
    cXObject* object = module->GetObject(module->CreateObject(definition));
    if (object == nullptr)
        return nullptr;
    object->SetData(kDataFacing, hung.facing);
    if (!object->PlaceAt(TileCentre(hung.x, hung.y), nullptr, 0)) {
        module->DeleteObject(object->GetId());
        return nullptr;
    }
    return object;
}

struct Shot {
    Frame frame;
    // The object under each pixel of the view, row by row, with the hung object's id where it is that.
    std::vector<int32_t> picked;
    int32_t id = 0;
    // Whether the view draws it cut down with its wall.
    bool cut = false;
};

// The pixels where the run with the object differs from the run without: how many, how many of them a
// click does not find the object at, and the lowest row.
struct Drawn {
    size_t pixels = 0;
    size_t missed = 0;
    int32_t lowest = 0;
};

Drawn Compare(const Shot& with, const Shot& without) {
    Drawn drawn;
    for (int32_t y = 0; y < kViewportBottom; ++y) {
        for (int32_t x = 0; x < with.frame.width; ++x) {
            if (NearPixel(with.frame.At(x, y), without.frame.At(x, y), 2))
                continue;
            ++drawn.pixels;
            drawn.lowest = std::max(drawn.lowest, y);
            drawn.missed += with.picked[static_cast<size_t>(y * with.frame.width + x)] != with.id ? 1 : 0;
        }
    }
    return drawn;
}

std::string Label(const HungObject& hung, int32_t rotation) {
    return std::string(hung.name) + ", rotation " + std::to_string(rotation);
}

class WallHungObjectsTest : public ControlProgramTest {
protected:
    // The house paused at the nearest zoom and the given turn, centred on the object's tile, with the
    // walls as the wall mode sets them.
    static Shot Take(const HungObject& hung, int32_t rotation, bool withObject,
                     int32_t wallMode = CPState::kWallsStanding) {
        Shot shot;
        EXPECT_EQ(
            Run(kFrames,
                [&](HookedApp& app) {
                    app.withGameView = true;
                    app.onStart = [&] {
                        HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                        ASSERT_NE(view, nullptr);
                        view->SetZoom(kZoom);
                        view->SetRotation(rotation);
                        app.GetPanelState()->SetPaused(true);
                        app.GetPanelState()->SetWallMode(wallMode);
                        app.GetPanelState()->MarkChanged(CPState::kChangeWallMode);
                        const WorldPoint at = TileCentre(hung.x, hung.y);
                        view->CenterOnWorldPoint(at.v, at.h);
                        cXObject* object = Hang(hung);
                        ASSERT_NE(object, nullptr) << hung.name << " is not hung";
                        if (!withObject)
                            GameShell::GetInstance()->GetHouse()->GetObjectModule()->DeleteObject(object->GetId());
                    };
                    app.onExit = [&] {
                        shot.frame = Capture(*host::CurrentFrameBuffer());
                        const HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                        if (cXObject* object = FindObject(hung.name)) {
                            shot.id = object->GetId();
                            shot.cut = view->IsDrawnCutDown(*object, 1);
                        }
                        shot.picked.resize(static_cast<size_t>(shot.frame.width * kViewportBottom));
                        for (int32_t y = 0; y < kViewportBottom; ++y) {
                            for (int32_t x = 0; x < shot.frame.width; ++x)
                                shot.picked[static_cast<size_t>(y * shot.frame.width + x)] = view->ObjectAtPoint(x, y);
                        }
                    };
                }),
            0);
        if (const char* out = std::getenv("TOVIS_WRITE_FRAME"); out != nullptr && withObject)
            WritePng(
                std::string(out) + hung.name + "-" + std::to_string(wallMode) + "-" + std::to_string(rotation) + ".png",
                shot.frame);
        return shot;
    }
};

TEST_F(WallHungObjectsTest, FacingTheViewItIsDrawnOnItsWallAndAClickOnItIsTheObject) {
    for (const HungObject& hung : kHung) {
        int32_t facingTurns = 0;
        for (int32_t rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(Label(hung, rotation));
            const Shot with = Take(hung, rotation, true);
            const Shot without = Take(hung, rotation, false);
            ASSERT_NE(with.id, 0);
            const Drawn drawn = Compare(with, without);
            if (drawn.pixels == 0)
                continue;
            ++facingTurns;
            EXPECT_GT(drawn.pixels, 400u) << "the whole face is seen";
            // A click anywhere on it, its rim too, is the object.
            EXPECT_EQ(drawn.missed, 0u) << "of " << drawn.pixels
                                        << " pixels of it, these are something else for a click";
            // The view is centred on its place on the floor: hung on the wall, it is drawn well above.
            EXPECT_LT(drawn.lowest, kViewportBottom / 2 - 20) << "it hangs up on its wall, above the floor";
        }
        // Seen from its face; from behind, through its wall, in two of the four turns.
        EXPECT_EQ(facingTurns, hung.turnsSeen) << hung.name;
    }
}

TEST_F(WallHungObjectsTest, WithTheWallsDownItFallsWithItsWall) {
    for (const HungObject& hung : kHung) {
        for (int32_t rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(Label(hung, rotation));
            const Shot with = Take(hung, rotation, true, CPState::kWallsCutDown);
            const Shot without = Take(hung, rotation, false, CPState::kWallsCutDown);
            EXPECT_TRUE(with.cut);
            EXPECT_EQ(Compare(with, without).pixels, 0u) << "pixels of it hang in the air above its cut wall";
        }
    }
}

// With the rooms cut away (around the selected member's room, the right one) the view cuts some of the
// hung objects' walls and leaves others standing: one whose wall is cut draws nothing, one whose wall
// stands is drawn whole where it faces the view.
TEST_F(WallHungObjectsTest, WithTheRoomsCutAwayItIsDrawnWholeExactlyWhereItsWallStands) {
    int32_t cut = 0;
    int32_t standing = 0;
    for (const HungObject& hung : kHung) {
        for (int32_t rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(Label(hung, rotation));
            const Shot with = Take(hung, rotation, true, CPState::kWallsCutAway);
            const Shot without = Take(hung, rotation, false, CPState::kWallsCutAway);
            const Drawn drawn = Compare(with, without);
            if (with.cut) {
                ++cut;
                EXPECT_EQ(drawn.pixels, 0u) << "pixels of it hang in the air above its cut wall";
            } else if (drawn.pixels != 0) {
                ++standing;
                EXPECT_GT(drawn.pixels, 400u) << "the whole face is seen";
                EXPECT_EQ(drawn.missed, 0u) << "of " << drawn.pixels << " pixels of it, these are something else";
            }
        }
    }
    EXPECT_GT(cut, 0) << "no hung object's wall was cut away";
    EXPECT_GT(standing, 0) << "no hung object was seen on a wall left standing";
}

}  // namespace
