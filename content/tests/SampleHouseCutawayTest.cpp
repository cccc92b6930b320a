// Room cutaway over the sample houses, in every turn of the view: with any one room cut away, and with
// the pointer over the kitchen, every wall piece is down exactly when a tile beside it is cut, every
// door and window falls with its wall, as does every object hung on a wall, and the pieces left standing
// next to fallen ones carry their end caps. The cut tiles are found from the rooms layer alone: a room's own tiles and
// the tiles in front of them whose walls, a level high, would hide the room on the screen. House 2 is checked again
// after the wall tool splits its living room, across and along: a player reported a piece of that room's front wall
// left standing then with the pointer over the kitchen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/ContentFolder.h"
#include "game/tools/ToolIds.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/ToolSet.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXObject.h"
#include "sim/tests/TileCentre.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileBitMask.h"
#include "sim/world/TileWalls.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tests/ViewDeviceFixture.h"
#include "view/tools/cTool.h"

namespace {

constexpr int kSide = TileBitMask::kSide;
// On the flat ground of the sample house a wall a level high hides the tiles up to four rows behind
// it: a cut room takes along the tiles in front of its own down the screen, (a, b) columns and rows
// on, with a + b up to 8 and a and b at most one apart.
constexpr int kCoverDepth = 8;

bool Inner(int x, int y) {
    return x >= 1 && y >= 1 && x <= kSide - 2 && y <= kSide - 2;
}

std::string At(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The point where four tiles meet, turned as the view turns those tiles.
CTilePt TurnCorner(const CTilePt& corner, int rotation) {
    int x = kSide;
    int y = kSide;
    for (const CTilePt& tile : {CTilePt(corner.x - 1, corner.y - 1), CTilePt(corner.x, corner.y - 1),
                                CTilePt(corner.x - 1, corner.y), corner}) {
        const CTilePt turned = tile.Rotate(rotation);
        x = std::min(x, int{turned.x});
        y = std::min(y, int{turned.y});
    }
    return CTilePt(x + 1, y + 1);
}

using Ends = std::pair<std::pair<int, int>, std::pair<int, int>>;

Ends EndsOf(const CTilePt& a, const CTilePt& b) {
    const std::pair<int, int> p{a.x, a.y};
    const std::pair<int, int> q{b.x, b.y};
    return p < q ? Ends{p, q} : Ends{q, p};
}

// A wall piece of the walls layer in the world's orientation: its two ends and the tiles on its two
// sides (for a diagonal, the tile it splits, twice).
struct Piece {
    CTilePt ends[2];
    CTilePt tiles[2];
    std::string name;
};

std::vector<Piece> PiecesOf(const cRotatableWorld& world) {
    std::vector<Piece> pieces;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            const uint32_t flags = world.GetTileWalls(x, y).flags;
            const CTilePt tile(x, y);
            if ((flags & kWallSideXMinus) != 0) {
                pieces.push_back({{tile, CTilePt(x, y + 1)}, {tile, CTilePt(x - 1, y)}, "-x side of " + At(x, y)});
            }
            if ((flags & kWallSideYMinus) != 0) {
                pieces.push_back({{tile, CTilePt(x + 1, y)}, {tile, CTilePt(x, y - 1)}, "-y side of " + At(x, y)});
            }
            if ((flags & kWallDiagonal16) != 0) {
                pieces.push_back({{CTilePt(x + 1, y), CTilePt(x, y + 1)}, {tile, tile}, "diagonal of " + At(x, y)});
            }
            if ((flags & kWallDiagonal32) != 0) {
                pieces.push_back({{tile, CTilePt(x + 1, y + 1)}, {tile, tile}, "diagonal of " + At(x, y)});
            }
        }
    }
    return pieces;
}

// The cut tiles in the view's orientation: the tiles of each room cut (those with its id, and the
// tiles split by a diagonal that it shares with a neighbour) and the tiles in front that cover them.
// The outdoors is drawn whole and cuts nothing.
TileBitMask CutTiles(const cRotatableWorld& world, const std::set<int>& rooms, int rotation) {
    TileBitMask cut;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            const int value = world.GetRoomValue(x, y);
            bool inCutRoom = value != 0 && rooms.count(value) != 0;
            if (value == kRoomsSharedTile) {
                for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    const int around = world.GetRoomValue(x + dx, y + dy);
                    inCutRoom = inCutRoom || (around != 0 && around < kRoomsSharedTile && rooms.count(around) != 0);
                }
            }
            if (!inCutRoom) {
                continue;
            }
            const CTilePt tile = CTilePt(x, y).Rotate(rotation);
            cut.Set(tile.x, tile.y);
            for (int a = 0; a <= kCoverDepth; ++a) {
                for (int b = 0; a + b <= kCoverDepth; ++b) {
                    if (a + b > 0 && std::abs(a - b) <= 1 && Inner(tile.x + a, tile.y + b)) {
                        cut.Set(tile.x + a, tile.y + b);
                    }
                }
            }
        }
    }
    return cut;
}

// The runs of wall pieces the wall manager shows, each piece by its ends in the view.
struct Run {
    const Wall* wall;
    std::vector<Ends> pieces;
};

std::vector<Run> RunsOf(cRotatableWorld& world) {
    std::vector<Run> runs;
    for (const Wall* wall : world.GetWallManager()->GetWalls()) {
        const CTilePt start = wall->GetStart();
        const int32_t count = wall->GetSegmentCount();
        const int dx = count > 0 ? (wall->GetEnd().x - start.x) / count : 0;
        const int dy = count > 0 ? (wall->GetEnd().y - start.y) / count : 0;
        Run run{wall, {}};
        for (int32_t i = 0; i < count; ++i) {
            run.pieces.push_back(EndsOf(CTilePt(start.x + i * dx, start.y + i * dy),
                                        CTilePt(start.x + (i + 1) * dx, start.y + (i + 1) * dy)));
        }
        runs.push_back(run);
    }
    return runs;
}

// A sample house loaded into the game's house view, its rooms found, no family member selected (so
// that only the rooms a test names are cut), and the room cutaway on.
class CutawayHouse {
public:
    explicit CutawayHouse(const char* file) {
        SetHouseView(&viewer);
        house.Create();
        loaded = house.LoadFromFile(file) == 0;
        viewer.Init(MacRect{0, 0, 480, 640}, &house);
        house.GetWorld()->ComputeRooms();
        house.GetFamily()->SelectMember(nullptr);
        viewer.SetCutawayMode(true);
    }
    ~CutawayHouse() {
        SetCurrentTool(nullptr);
        tools.reset();
        gCurrentSimulator = nullptr;
        house.GetObjectModule()->Clear();
        SetHouseView(nullptr);
    }
    CutawayHouse(const CutawayHouse&) = delete;
    CutawayHouse& operator=(const CutawayHouse&) = delete;

    cRotatableWorld& World() { return *house.GetWorld(); }

    // A wall is not built through furniture: what stands on the tiles a straight wall from corner to
    // corner parts is taken off the lot first, as a player would move it out of the way.
    void ClearFurnitureAlong(const CTilePt& from, const CTilePt& to) {
        const bool alongY = from.x == to.x;
        const int first = alongY ? std::min(from.y, to.y) : std::min(from.x, to.x);
        const int last = alongY ? std::max(from.y, to.y) : std::max(from.x, to.x);
        for (int i = first; i < last; ++i) {
            const CTilePt sides[] = {alongY ? CTilePt(from.x - 1, i) : CTilePt(i, from.y - 1),
                                     alongY ? CTilePt(from.x, i) : CTilePt(i, from.y)};
            for (const CTilePt& tile : sides) {
                cXObject* object = GetObjectById(static_cast<int16_t>(World().GetObjectIdAt(tile)));
                if (object != nullptr && object->GetDefinition() != nullptr &&
                    object->GetDefinition()->GetData().GetType() != ObjectDefinitionData::kTypeDoor)
                    object->RemoveFromWorld();
            }
        }
    }

    // A wall drawn with the wall tool from corner to corner, with the view unturned, and the frame
    // after it, which cuts the rooms found again.
    void DrawWall(const CTilePt& from, const CTilePt& to) {
        tools = std::make_unique<ToolSet>(&house);
        gCurrentSimulator = house.GetSimulator();
        ClearFurnitureAlong(from, to);
        cTool* tool = tools->SelectById(kToolWall, 0);
        ASSERT_NE(tool, nullptr);
        SetCurrentTool(tool);
        const ToolEvent press = ToolEvent::At(300 + 16 * (from.x - from.y), 200 + 8 * (from.x + from.y));
        const ToolEvent release = ToolEvent::At(300 + 16 * (to.x - to.y), 200 + 8 * (to.x + to.y));
        tool->MouseMove(from.y * 16, from.x * 16, 0, press);
        tool->MouseDown(from.y * 16, from.x * 16, 0, press);
        tool->MouseDrag(to.y * 16, to.x * 16, 0, release);
        tool->MouseUp(to.y * 16, to.x * 16, 0, release);
        (void)tool->CommitCost();
        SetCurrentTool(nullptr);
        viewer.Update();
    }

    // Turns the view and brings the world tile to its middle.
    void Turn(int rotation, int x, int y) {
        viewer.SetRotation(rotation);
        RotateTileCoords(&x, &y, rotation, kSide);
        viewer.CenterOn(y * 16 + 8, x * 16 + 8, false, true);
    }

    // The pointer moved, without a button, to the middle of the world tile.
    void PointAt(int x, int y) {
        const CTilePt view = CTilePt(x, y).Rotate(viewer.GetRotation());
        int32_t h = 0;
        int32_t v = 0;
        viewer.WorldPointToScreen(h, v, view.y * 16 + 8, view.x * 16 + 8);
        (void)viewer.TrackMouse(ToolEvent::At(h, v), false);
    }

    // How the piece of the walls layer is shown in the view as turned now: its segment's flags.
    uint8_t Shown(const Piece& piece) {
        const int rotation = viewer.GetRotation();
        const Ends ends = EndsOf(TurnCorner(piece.ends[0], rotation), TurnCorner(piece.ends[1], rotation));
        for (const Run& run : RunsOf(World())) {
            for (size_t i = 0; i < run.pieces.size(); ++i) {
                if (run.pieces[i] == ends) {
                    return run.wall->GetSegment(static_cast<int32_t>(i)).flags;
                }
            }
        }
        ADD_FAILURE() << "no wall shows the " << piece.name;
        return 0;
    }
    // Whether the piece of the walls layer stands in the view as turned now.
    bool Stands(const Piece& piece) { return (Shown(piece) & kSegmentUp) != 0; }

    // The wall pieces, doors and windows as cut now, against the rooms `rooms`.
    void ExpectCutAround(const std::set<int>& rooms, const std::string& label);

    ContentFolder folder;
    ViewDeviceFixture surfaces{640, 480};
    House house;
    HouseViewer viewer;
    std::unique_ptr<ToolSet> tools;
    bool loaded = false;
};

void CutawayHouse::ExpectCutAround(const std::set<int>& rooms, const std::string& label) {
    SCOPED_TRACE(label);
    cRotatableWorld& world = World();
    const int rotation = viewer.GetRotation();
    const TileBitMask cut = CutTiles(world, rooms, rotation);
    std::string wrong;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (viewer.GetCutawayMask().IsSet(x, y) != cut.IsSet(x, y)) {
                wrong += " " + At(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, "") << "view tiles cut or left otherwise than the rooms' tiles say";

    // Each piece of the walls layer is shown once, down exactly when a tile beside it is cut.
    const std::vector<Run> runs = RunsOf(world);
    std::map<Ends, const WallSegment*> shown;
    for (const Run& run : runs) {
        for (size_t i = 0; i < run.pieces.size(); ++i) {
            EXPECT_TRUE(shown.emplace(run.pieces[i], &run.wall->GetSegment(static_cast<int32_t>(i))).second)
                << "two pieces from " << At(run.pieces[i].first.first, run.pieces[i].first.second) << " in the view";
        }
    }
    const std::vector<Piece> pieces = PiecesOf(world);
    EXPECT_EQ(shown.size(), pieces.size());
    std::map<Ends, bool> standing;
    for (const Piece& piece : pieces) {
        const CTilePt a = piece.tiles[0].Rotate(rotation);
        const CTilePt b = piece.tiles[1].Rotate(rotation);
        const bool down = cut.IsSet(a.x, a.y) || cut.IsSet(b.x, b.y);
        const Ends ends = EndsOf(TurnCorner(piece.ends[0], rotation), TurnCorner(piece.ends[1], rotation));
        const auto found = shown.find(ends);
        if (found == shown.end()) {
            ADD_FAILURE() << "no wall shows the " << piece.name;
            continue;
        }
        standing[ends] = !down;
        const bool up = (found->second->flags & kSegmentUp) != 0;
        EXPECT_EQ(up, !down) << "the " << piece.name << (up ? " stands" : " is down");
    }

    // Along each run the flags follow: a standing piece is drawn in two passes when it is an arch or a
    // railing, and caps its end next to a fallen piece, in the run or across the corner where the run
    // ends (runs stepping in +y mark 2 towards their end and 4 towards their start, the others the
    // other way round). A corner caps only a piece not capped yet, the run's start corner first.
    auto standsAt = [&standing](const Ends& piece) {
        const auto it = standing.find(piece);
        return it != standing.end() && it->second;
    };
    auto otherFallsAt = [&](const Wall* wall, const CTilePt& corner) {
        for (const Run& other : runs) {
            if (other.wall == wall || other.pieces.empty()) {
                continue;
            }
            if ((other.wall->GetStart() == corner && !standsAt(other.pieces.front())) ||
                (other.wall->GetEnd() == corner && !standsAt(other.pieces.back()))) {
                return true;
            }
        }
        return false;
    };
    for (const Run& run : runs) {
        const Wall* wall = run.wall;
        const size_t count = run.pieces.size();
        const bool stepsInY = wall->GetEnd().y > wall->GetStart().y;
        const uint8_t towardsEnd = stepsInY ? kSegmentCap2 : kSegmentCap4;
        const uint8_t towardsStart = stepsInY ? kSegmentCap4 : kSegmentCap2;
        std::vector<uint8_t> flags(count, 0);
        for (size_t i = 0; i < count; ++i) {
            if (!standsAt(run.pieces[i])) {
                continue;
            }
            const uint8_t pattern = wall->GetSegment(static_cast<int32_t>(i)).pattern;
            const bool twoPass = pattern == kPassableWallPattern || pattern == kRailedWallPattern;
            flags[i] = kSegmentUp | (twoPass ? kSegmentTwoPass : 0);
            flags[i] |= i + 1 < count && !standsAt(run.pieces[i + 1]) ? towardsEnd : 0;
            flags[i] |= i > 0 && !standsAt(run.pieces[i - 1]) ? towardsStart : 0;
        }
        if (count > 0 && (flags.front() & (kSegmentUp | kSegmentCapMarks)) == kSegmentUp &&
            otherFallsAt(wall, wall->GetStart())) {
            flags.front() |= towardsStart;
        }
        if (count > 0 && (flags.back() & (kSegmentUp | kSegmentCapMarks)) == kSegmentUp &&
            otherFallsAt(wall, wall->GetEnd())) {
            flags.back() |= towardsEnd;
        }
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(int{wall->GetSegment(static_cast<int32_t>(i)).flags}, int{flags[i]})
                << "piece " << i << " of the run from " << At(wall->GetStart().x, wall->GetStart().y) << " in the view";
        }
    }

    // Doors and windows fall with the wall they stand in.
    int doors = 0;
    for (cXObject* object = house.GetObjectModule()->GetHead(); object != nullptr; object = object->GetNext()) {
        const auto* door = dynamic_cast<const cXDoor*>(object);
        if (door == nullptr || door->GetWallMask() == 0 || !object->IsPlaced()) {
            continue;
        }
        const int x = object->GetPosition().h >> 4;
        const int y = object->GetPosition().v >> 4;
        const CTilePt a = CTilePt(x, y).Rotate(rotation);
        const CTilePt b = OffsetBySide(door->GetWallMask(), CTilePt(x, y)).Rotate(rotation);
        EXPECT_EQ(viewer.IsDoorCut(*object, 1), cut.IsSet(a.x, a.y) || cut.IsSet(b.x, b.y))
            << "the door or window " << object->GetId() << " at " << At(x, y);
        ++doors;
    }
    EXPECT_GT(doors, 0);
}

// A wall the wall tool draws, corner to corner.
struct DrawnWall {
    CTilePt from;
    CTilePt to;
};

// The living room (x 10 to 14 of house 2) split across, and along.
const std::vector<DrawnWall> kAcross = {{CTilePt(10, 15), CTilePt(15, 15)}};
const std::vector<DrawnWall> kAlong = {{CTilePt(12, 10), CTilePt(12, 20)}};

// A tile of the kitchen far enough from its walls that the pointer there finds it alone.
constexpr int kKitchenX = 17;
constexpr int kKitchenY = 15;

std::set<int> RoomsOf(const cRotatableWorld& world) {
    std::set<int> rooms;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            if (world.GetRoomValue(x, y) < kRoomsSharedTile) {
                rooms.insert(world.GetRoomValue(x, y));
            }
        }
    }
    return rooms;
}

TEST(SampleHouseCutawayTest, EveryWallPieceFallsExactlyWhenATileBesideItIsCut) {
    cXPerson::InstallMaker();
    struct HouseCase {
        const char* file;
        std::vector<DrawnWall> walls;
        const char* label;
    };
    const HouseCase houses[] = {
        {"House01.iff", {}, "house 1"},
        {"House02.iff", {}, "house 2"},
        {"House02.iff", kAcross, "house 2, the living room split across"},
        {"House02.iff", kAlong, "house 2, the living room split along"},
    };
    for (const HouseCase& c : houses) {
        SCOPED_TRACE(c.label);
        CutawayHouse scene(c.file);
        ASSERT_TRUE(scene.loaded);
        for (const DrawnWall& wall : c.walls) {
            // Drawn with the kitchen cut: the rooms found again are numbered anew, and the numbers the
            // view keeps are cut with the tiles their rooms have now.
            scene.PointAt(kKitchenX, kKitchenY);
            const int kept = scene.viewer.GetCutawayFirstRoom();
            const size_t roomsBefore = RoomsOf(scene.World()).size();
            scene.DrawWall(wall.from, wall.to);
            ASSERT_GT(RoomsOf(scene.World()).size(), roomsBefore) << "the wall split no room";
            scene.ExpectCutAround({kept}, "just after the wall is drawn");
        }
        const std::set<int> rooms = RoomsOf(scene.World());
        const int kitchen = scene.World().GetRoomValue(kKitchenX, kKitchenY);
        scene.PointAt(kKitchenX, kKitchenY);
        for (int rotation = 0; rotation < 4; ++rotation) {
            const std::string turned = "rotation " + std::to_string(rotation);
            scene.Turn(rotation, 15, 15);
            scene.ExpectCutAround({kitchen}, turned + ", the kitchen's cut kept through the turn");
            for (const int room : rooms) {
                scene.viewer.StartRoomCutaway(room, room);
                scene.ExpectCutAround({room}, turned + ", room " + std::to_string(room) + " cut");
            }
            scene.PointAt(kKitchenX, kKitchenY);
            EXPECT_EQ(scene.viewer.GetCutawayFirstRoom(), kitchen) << turned;
            EXPECT_EQ(scene.viewer.GetCutawaySecondRoom(), kitchen) << turned;
            scene.ExpectCutAround({kitchen}, turned + ", the pointer over the kitchen");
            scene.viewer.StopRoomCutaway();
            for (const Wall* wall : scene.World().GetWallManager()->GetWalls()) {
                for (int32_t i = 0; i < wall->GetSegmentCount(); ++i) {
                    EXPECT_EQ(wall->GetSegment(i).flags & kSegmentUp, kSegmentUp) << turned << ", nothing cut";
                }
            }
        }
    }
}

// The reported piece: the -x side of tile (10, 10), the end of the living room's west wall, which is a
// front wall in rotations 2 and 3. With the pointer over the kitchen next to the living room, the
// probe down the screen adds the room in front of the pointer; each cut room takes along only the
// tiles up to four rows in front of it. Unsplit, that room is the whole living room and the piece
// falls; split, it is one part, and the piece, beside the other part, stands, as it does with the
// pointer deep in the kitchen even unsplit. With the pointer over the room it borders it falls.
TEST(SampleHouseCutawayTest, TheWestWallsEndStandsWhenNoRoomCutReachesItsTile) {
    cXPerson::InstallMaker();
    const Piece kWestWallsEnd{
        {CTilePt(10, 10), CTilePt(10, 11)}, {CTilePt(10, 10), CTilePt(9, 10)}, "-x side of (10, 10)"};
    struct Case {
        const char* label;
        std::vector<DrawnWall> walls;
        int rotation;
        CTilePt pointer;
        bool stands;
    };
    const Case cases[] = {
        {"unsplit, the pointer in the kitchen by the living room", {}, 3, CTilePt(15, 14), false},
        {"unsplit, the pointer deep in the kitchen", {}, 2, CTilePt(18, 15), true},
        {"split along, the pointer in the kitchen by the living room", kAlong, 3, CTilePt(15, 14), true},
        {"split along, the pointer over the piece's room", kAlong, 3, CTilePt(11, 12), false},
        {"split across, the pointer in the kitchen by the living room", kAcross, 2, CTilePt(15, 17), true},
        {"split across, the pointer over the piece's room", kAcross, 2, CTilePt(12, 12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CutawayHouse scene("House02.iff");
        ASSERT_TRUE(scene.loaded);
        for (const DrawnWall& wall : c.walls) {
            scene.DrawWall(wall.from, wall.to);
        }
        scene.Turn(c.rotation, 15, 15);
        scene.PointAt(c.pointer.x, c.pointer.y);
        const cRotatableWorld& world = scene.World();
        const int first = scene.viewer.GetCutawayFirstRoom();
        const int second = scene.viewer.GetCutawaySecondRoom();
        EXPECT_EQ(first, world.GetRoomValue(c.pointer.x, c.pointer.y));
        scene.ExpectCutAround({first, second}, "the pointer at " + At(c.pointer.x, c.pointer.y));
        EXPECT_EQ(scene.Stands(kWestWallsEnd), c.stands);
        // Standing, it borders a room neither under the pointer nor found by the probe.
        const int room = world.GetRoomValue(10, 10);
        EXPECT_EQ(room != first && room != second, c.stands) << "rooms " << first << " and " << second;
        // The rest of the west wall falls with the pointer by the living room.
        for (int y = 11; y < 20 && c.pointer.x == 15; ++y) {
            const Piece piece{
                {CTilePt(10, y), CTilePt(10, y + 1)}, {CTilePt(10, y), CTilePt(9, y)}, "-x side of " + At(10, y)};
            EXPECT_FALSE(scene.Stands(piece)) << piece.name;
        }
    }
}

// Objects hung on a wall fall with it: the clock of house 1 on its left room's north wall, and
// ornaments hung on the room's other walls, one facing each way. With each room cut away in turn, and
// with the pointer over the kitchen, in every turn of the view, each is drawn cut down exactly when the
// wall piece behind it is drawn low (down, or standing with a cap as the end of a run beside a fallen
// piece, which is drawn cut down under its cap), and whole while that piece is drawn full height; with
// nothing cut, none is cut.
TEST(SampleHouseCutawayTest, AHungObjectIsCutDownExactlyWhenTheWallBehindItIsDown) {
    cXPerson::InstallMaker();
    struct Hung {
        const char* name;
        int x;
        int y;
        int16_t facing;  // the way its face looks: 0 north (-y), 2 east, 4 south, 6 west
    };
    const Hung hung[] = {
        {"Clock", 14, 10, 4},
        {"Wall Mirror", 10, 12, 2},
        {"Meadow Painting", 14, 13, 6},
        {"Wall Mirror", 13, 19, 0},
    };
    // The wall piece at the back of the tile, behind the face.
    auto pieceBehind = [](const Hung& h) -> Piece {
        const CTilePt tile(h.x, h.y);
        switch (h.facing) {
            case 0:
                return {{CTilePt(h.x, h.y + 1), CTilePt(h.x + 1, h.y + 1)}, {CTilePt(h.x, h.y + 1), tile}, "+y side"};
            case 2:
                return {{tile, CTilePt(h.x, h.y + 1)}, {tile, CTilePt(h.x - 1, h.y)}, "-x side"};
            case 4:
                return {{tile, CTilePt(h.x + 1, h.y)}, {tile, CTilePt(h.x, h.y - 1)}, "-y side"};
            default:
                return {{CTilePt(h.x + 1, h.y), CTilePt(h.x + 1, h.y + 1)}, {CTilePt(h.x + 1, h.y), tile}, "+x side"};
        }
    };
    CutawayHouse scene("House01.iff");
    ASSERT_TRUE(scene.loaded);
    ObjectModule& module = *scene.house.GetObjectModule();
    std::vector<std::pair<const Hung*, cXObject*>> objects;
    for (const Hung& h : hung) {
        cXObject* object = module.GetObject(static_cast<int16_t>(scene.World().GetObjectIdAt(CTilePt(h.x, h.y))));
        if (object == nullptr) {
            // Ornaments are plain objects, of type 4.
            object = module.GetObject(module.CreateObject(ObjectDefinitionRegistry::FindByTypeAndName(4, h.name)));
            ASSERT_NE(object, nullptr) << h.name;
            object->SetData(kDataFacing, h.facing);
            ASSERT_TRUE(object->PlaceAt(TileCentre(h.x, h.y), nullptr, 0)) << h.name << " at " << At(h.x, h.y);
        }
        uint8_t name[256];
        object->GetName(name);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), h.name) << At(h.x, h.y);
        ASSERT_EQ(object->GetData(kDataFacing), h.facing) << h.name;
        objects.emplace_back(&h, object);
    }
    const std::set<int> rooms = RoomsOf(scene.World());
    int cut = 0;
    int capped = 0;
    int whole = 0;
    auto expectWithTheirWalls = [&](const std::string& label) {
        for (const auto& [h, object] : objects) {
            const Piece piece = pieceBehind(*h);
            const uint8_t shown = scene.Shown(piece);
            const bool full = (shown & kSegmentUp) != 0 && (shown & kSegmentCapMarks) == 0;
            EXPECT_EQ(scene.viewer.IsHungObjectCut(*object, 1), !full)
                << label << ": the " << h->name << " at " << At(h->x, h->y) << " on the " << piece.name
                << ", shown with flags " << int{shown};
            ++(full ? whole : cut);
            capped += (shown & kSegmentUp) != 0 && !full ? 1 : 0;
        }
    };
    for (int rotation = 0; rotation < 4; ++rotation) {
        const std::string turned = "rotation " + std::to_string(rotation);
        scene.Turn(rotation, 15, 15);
        for (const int room : rooms) {
            scene.viewer.StartRoomCutaway(room, room);
            expectWithTheirWalls(turned + ", room " + std::to_string(room) + " cut");
        }
        scene.PointAt(kKitchenX, kKitchenY);
        expectWithTheirWalls(turned + ", the pointer over the kitchen");
        scene.viewer.StopRoomCutaway();
        for (const auto& [h, object] : objects) {
            EXPECT_FALSE(scene.viewer.IsHungObjectCut(*object, 1)) << turned << ", nothing cut: the " << h->name;
        }
    }
    // Both sides of the rule are seen, and a capped piece.
    EXPECT_GT(cut, 0);
    EXPECT_GT(capped, 0);
    EXPECT_GT(whole, 0);
    // A floor object on a tile by a cut wall is no hung object.
    scene.Turn(0, 15, 15);
    cXObject* television = module.GetObject(static_cast<int16_t>(scene.World().GetObjectIdAt(CTilePt(13, 10))));
    ASSERT_NE(television, nullptr);
    scene.viewer.StartRoomCutaway(scene.World().GetRoomValue(13, 12), scene.World().GetRoomValue(13, 12));
    EXPECT_FALSE(scene.viewer.IsHungObjectCut(*television, 1));
}

}  // namespace
