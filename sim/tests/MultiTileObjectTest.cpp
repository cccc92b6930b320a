// Multi-tile objects and doors: groups placed, turned and deleted as one; doors cutting and mending
// their walls; route scores between rooms and the travel distance through doors; their save records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/tests/TileCentre.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Differs from the plain pattern 1, so a cut wall can be told from a mended one.
constexpr int16_t kDoorStyle = 5;

class MultiTileTest : public ::testing::Test {
protected:
    // Rooms are computed after the walls are built, since placement and routes depend on which
    // room a tile lies in.
    MultiTileTest() : world(64) {
        module.SetWorld(&world);
        BuildTwoRoomHouse(world);
        world.ComputeRooms();
    }
    // Members are destroyed in reverse order, definitions before the module. The objects point at
    // those definitions, so they are cleared out first.
    ~MultiTileTest() override { module.Clear(); }

    // Parts made here share master id 1 and differ in the sub index, whose low byte is the row and
    // high byte the column within the group. Each definition is allocated on its own, so its
    // address stays good for the parts while the vector grows.
    MemoryDefinition* Definition(int16_t type, int16_t subIndex,
                                 std::initializer_list<MemoryDefinition::Field> more = {}) {
        definitions.push_back(std::make_unique<MemoryDefinition>(type, more));
        ObjectDefinitionData& data = definitions.back()->definition.GetData();
        data.SetWord(ObjectDefinitionData::kMasterId, 1);
        data.SetWord(ObjectDefinitionData::kSubIndex, subIndex);
        return definitions.back().get();
    }
    // A group of parts at the sub indexes, registered and started, lead first.
    template <typename Part = cXMTObject>
    std::vector<cXMTObject*> MakeGroup(const std::vector<int16_t>& subIndexes, int16_t type = 4,
                                       std::initializer_list<MemoryDefinition::Field> more = {}) {
        std::vector<cXMTObject*> parts;
        for (int16_t subIndex : subIndexes) {
            auto* part =
                new Part(&Definition(type, subIndex, more)->definition, parts.empty() ? nullptr : parts[0], &module);
            // Passing 0 leaves the choice of id to the module, and a result of 0 means that the
            // object was not added.
            EXPECT_NE(module.AddObject(part, 0), 0);
            part->InitFromDefinition();
            parts.push_back(part);
        }
        parts[0]->Restart(false);
        return parts;
    }
    // The door of the sample lot: two parts across the wall along x = 15, facing west.
    std::vector<cXMTObject*> MakeDoor(bool portal = true) {
        auto parts = MakeGroup<cXDoor>(
            {0x0000, 0x0001}, ObjectDefinitionData::kTypeDoor,
            {{ObjectDefinitionData::kWallStyle, kDoorStyle}, {ObjectDefinitionData::kPortalTreeId, portal ? 4100 : 0}});
        parts[0]->SetDataFieldAllParts(kDataFacing, 6);
        parts[0]->SetData(kDataWallPlacement, 4);
        parts[1]->SetData(kDataWallPlacement, 1);
        // The facing was written straight into the data and not reached through Rotate, so the
        // offsets are computed here before the door is first placed.
        parts[0]->ComputePartOffsets();
        return parts;
    }
    // All things share one definition and are placed at once, so the room and position can be read
    // as soon as this returns.
    cXObject* MakeThing(int x, int y) {
        auto* object = new cXObject(&thing.definition, &module);
        EXPECT_NE(module.AddObject(object, 0), 0);
        object->InitFromDefinition();
        EXPECT_TRUE(object->PlaceAt(TileCentre(x, y), nullptr, 0));
        return object;
    }
    // The object grid holds the id of the object on a tile, or 0 when it is empty. Comparing it
    // with a part's id shows that the grid and the part agree.
    int16_t Cell(int x, int y) { return world.Objects(1).Get<int16_t>(x, y); }

    cFixedWorld world;
    ObjectModule module;
    MemoryDefinition thing{4};
    std::vector<std::unique_ptr<MemoryDefinition>> definitions;
};

TEST_F(MultiTileTest, GroupsArePlacedAndTurnedAsOne) {
    struct Case {
        const char* what;
        std::vector<int16_t> subIndexes;
        int16_t facing;
        std::vector<std::pair<int, int>> tiles;  // per part, x then y, with the lead at (30, 30)
    };
    // Facings go up by 2 per quarter turn. Row 1 lies at y + 1 facing 0, x - 1 facing 2, y - 1
    // facing 4 and x + 1 facing 6; column 1 lies at x + 1, y + 1 and x - 1 for the first three.
    // The odd facing 3 keeps the unturned layout.
    const std::vector<Case> cases = {
        {"a pair facing north", {0x0000, 0x0001}, 0, {{30, 30}, {30, 31}}},
        {"a pair facing east", {0x0000, 0x0001}, 2, {{30, 30}, {29, 30}}},
        {"a pair facing south", {0x0000, 0x0001}, 4, {{30, 30}, {30, 29}}},
        {"a pair facing west", {0x0000, 0x0001}, 6, {{30, 30}, {31, 30}}},
        {"a pair on a diagonal facing", {0x0000, 0x0001}, 3, {{30, 30}, {30, 31}}},
        {"an L facing north", {0x0000, 0x0001, 0x0100}, 0, {{30, 30}, {30, 31}, {31, 30}}},
        {"an L facing east", {0x0000, 0x0001, 0x0100}, 2, {{30, 30}, {29, 30}, {30, 31}}},
        {"an L facing south", {0x0000, 0x0001, 0x0100}, 4, {{30, 30}, {30, 29}, {29, 30}}},
    };
    for (const Case& c : cases) {
        auto parts = MakeGroup(c.subIndexes);
        // Without a rotation step Rotate would leave the group as it was.
        parts[0]->SetData(kDataRotationStep, 1);
        // Placed facing north, then turned by the rotation steps into the case's facing.
        ASSERT_TRUE(parts[0]->CanPlaceAt(TileCentre(30, 30), nullptr, 0)) << c.what;
        ASSERT_TRUE(parts[0]->PlaceAt(TileCentre(30, 30), nullptr, 0)) << c.what;
        parts[0]->Rotate(c.facing);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i]->GetData(kDataFacing), c.facing) << c.what;
            EXPECT_EQ(parts[i]->GetPosition().h >> 4, c.tiles[i].first) << c.what << " part " << i;
            EXPECT_EQ(parts[i]->GetPosition().v >> 4, c.tiles[i].second) << c.what << " part " << i;
            EXPECT_EQ(Cell(c.tiles[i].first, c.tiles[i].second), parts[i]->GetId()) << c.what;
        }
        // A part placed at a point puts the lead where its offsets say.
        parts[0]->RemoveFromWorld();
        // For the pair facing north the last part is one row down, so placing it at (40, 40) puts
        // the lead at (40, 39). For the L facing north it is one column over, and the lead goes to
        // (39, 40).
        ASSERT_TRUE(parts.back()->PlaceAt(TileCentre(40, 40), nullptr, 0)) << c.what;
        EXPECT_EQ(parts[0]->GetPosition().h >> 4, 40 - (c.tiles.back().first - 30)) << c.what;
        EXPECT_EQ(parts[0]->GetPosition().v >> 4, 40 - (c.tiles.back().second - 30)) << c.what;
        // Deleting through the second part must take the whole group, which also frees the tiles
        // for the next case.
        module.DeleteObject(parts[1]->GetId());
        EXPECT_EQ(module.GetObjectCount(), 0) << c.what;
    }
}

TEST_F(MultiTileTest, TurningWithoutRotationStepPutsTheGroupBackUnchanged) {
    auto parts = MakeGroup({0x0000, 0x0001});
    ASSERT_TRUE(parts[0]->PlaceAt(TileCentre(30, 30), nullptr, 0));
    // The rotation step was never set, so the turn fails and both parts must be back on their old
    // tiles with the old facing.
    parts[0]->Rotate(2);
    EXPECT_EQ(parts[1]->GetData(kDataFacing), 0);
    EXPECT_EQ(Cell(30, 31), parts[1]->GetId());
    EXPECT_EQ(Cell(30, 30), parts[0]->GetId());
}

TEST_F(MultiTileTest, AGroupAcrossRoomsOrBlockedIsRefused) {
    auto parts = MakeGroup({0x0000, 0x0100});
    // Across the wall along x = 15: the two tiles lie in two rooms.
    EXPECT_FALSE(parts[0]->CanPlaceAt(TileCentre(14, 12), nullptr, 0));
    EXPECT_TRUE(parts[0]->CanPlaceAt(TileCentre(12, 12), nullptr, 0));
    // This is the tile the second part would need with the lead at (12, 12), so one blocked part
    // refuses the whole group.
    MakeThing(13, 12);
    EXPECT_FALSE(parts[0]->CanPlaceAt(TileCentre(12, 12), nullptr, 0));
    // The second part would stand on tile 63, the outermost column of a world 64 tiles wide.
    EXPECT_FALSE(parts[0]->CanPlaceAt(TileCentre(62, 30), nullptr, 0));
    // The tile itself is free; the refusal comes from naming a part of the same group as the
    // second argument.
    EXPECT_FALSE(parts[0]->CanPlaceAt(TileCentre(30, 30), parts[1], 0));
}

TEST_F(MultiTileTest, DeletingTheLeadHandsTheGroupToTheSecondPart) {
    auto parts = MakeGroup({0x0000, 0x0001, 0x0002});
    const int16_t leadId = parts[0]->GetId();
    // With partOnly set just the lead goes. The second part becomes the lead, marked by having no
    // lead of its own, and the third must be linked to it.
    EXPECT_EQ(module.DeleteObjectNow(leadId, true), 1);
    EXPECT_EQ(parts[1]->GetLeadPart(), nullptr);
    EXPECT_EQ(parts[1]->GetNextPart(), parts[2]);
    EXPECT_EQ(parts[2]->GetLeadPart(), parts[1]);
    // Without partOnly, any part takes the whole group with it.
    EXPECT_EQ(module.DeleteObjectNow(parts[2]->GetId(), false), 1);
    EXPECT_EQ(module.GetObjectCount(), 0);
}

TEST_F(MultiTileTest, SetToNextPartWalksTheChain) {
    auto parts = MakeGroup({0x0000, 0x0001});
    // In a pair the partner is the other part, whichever one is asked.
    EXPECT_EQ(parts[0]->GetPartner(), parts[1]);
    EXPECT_EQ(parts[1]->GetPartner(), parts[0]);
    EXPECT_TRUE(parts[0]->IsPartOfGroup(parts[1]));
    EXPECT_FALSE(parts[0]->IsPartOfGroup(MakeThing(40, 40)));
}

TEST_F(MultiTileTest, ADoorCutsItsWallAndMendsIt) {
    RecordingHouseView view;
    auto door = MakeDoor();
    // The halves stand on both sides of one wall: the lead on tile 14 holds its x-plus side, the
    // second part on tile 15 its x-minus side.
    EXPECT_EQ(static_cast<cXDoor*>(door[0])->GetWallMask(), kWallSideXPlus);
    EXPECT_EQ(static_cast<cXDoor*>(door[1])->GetWallMask(), kWallSideXMinus);
    // Off a tile centre, or into a wall that is not plain, the door is refused.
    WorldPoint off = TileCentre(14, 12);
    // Three units of 16 keep the point inside tile 14 but off its middle.
    off.h += 3;
    EXPECT_FALSE(door[0]->CanPlaceAt(off, nullptr, 0));
    // Pattern 3 stands for a wall that is not plain. Pattern 1 is put back afterwards, because the
    // later placement needs a plain wall.
    AddTestWall(world, 15, 12, kWallSideXMinus, 3);
    EXPECT_FALSE(door[0]->CanPlaceAt(TileCentre(14, 12), nullptr, 0));
    AddTestWall(world, 15, 12, kWallSideXMinus, 1);
    // Asked through the second part, the question goes to the lead.
    EXPECT_TRUE(door[1]->CanPlaceAt(TileCentre(15, 12), nullptr, 0));
    ASSERT_TRUE(door[0]->PlaceAt(TileCentre(14, 12), nullptr, 0));
    EXPECT_EQ(door[1]->GetPosition().h >> 4, 15);
    // The door style shows on both faces of the segment between tiles 14 and 15, while the next
    // segment, at y = 13, keeps pattern 1.
    EXPECT_EQ(world.GetTileWalls(15, 12).GetPattern(kWallSideXMinus), kDoorStyle);
    EXPECT_EQ(world.GetTileWalls(14, 12).GetPattern(kWallSideXPlus), kDoorStyle);
    EXPECT_EQ(world.GetTileWalls(15, 13).GetPattern(kWallSideXMinus), 1);
    ASSERT_FALSE(view.invalidated.empty());
    // The view has to be told to redraw the cut wall; the last tile reported is the lead's.
    EXPECT_EQ(view.invalidated.back().x, 14);
    EXPECT_EQ(view.invalidated.back().y, 12);
    // Lifting the lead takes the other half along, restores the plain pattern and empties both
    // tiles.
    door[0]->RemoveFromWorld();
    EXPECT_EQ(world.GetTileWalls(15, 12).GetPattern(kWallSideXMinus), 1);
    EXPECT_EQ(Cell(14, 12), 0);
    EXPECT_EQ(Cell(15, 12), 0);
}

TEST_F(MultiTileTest, RouteScoresLeadThroughTheDoor) {
    auto door = MakeDoor();
    ASSERT_TRUE(door[0]->PlaceAt(TileCentre(14, 12), nullptr, 0));
    cXObject* me = MakeThing(11, 12);
    cXObject* other = MakeThing(18, 12);
    ASSERT_NE(me->GetData(kDataRoom), other->GetData(kDataRoom));
    // Each half belongs to the room on its own side, and this is how a door joins two rooms.
    EXPECT_EQ(door[0]->GetData(kDataRoom), me->GetData(kDataRoom));
    EXPECT_EQ(door[1]->GetData(kDataRoom), other->GetData(kDataRoom));

    ASSERT_TRUE(cXDoor::ComputeRouteScores(&module, 1, me->GetId(), other->GetId()));
    auto* near = static_cast<cXDoor*>(door[1]);
    auto* far = static_cast<cXDoor*>(door[0]);
    // Scores start at 20000 at the target and lose the distance covered. The half on tile 15 is 3
    // tiles from the target on 18 and gets 19997; the half on tile 14 loses the 3 tiles to me on
    // 11 as well and gets 19994.
    EXPECT_EQ(near->GetRouteScore(1), 20000 - 3);
    EXPECT_EQ(far->GetRouteScore(1), 20000 - 3 - 3);  // less my own distance
    EXPECT_EQ(cXDoor::FindBestDoor(&module, 1, me->GetData(kDataRoom)), far);
    EXPECT_EQ(cXDoor::FindBestDoor(&module, 1, other->GetData(kDataRoom)), near);
    // To the door (3), then one step through it; the last leg is not counted.
    EXPECT_FLOAT_EQ(me->TravelDistance(other), 4.0f);
    // Within one room the distance is the straight line, here 1 tile by 4.
    EXPECT_FLOAT_EQ(me->TravelDistance(MakeThing(12, 16)), std::sqrt(1.0f + 16.0f));

    // Once the scores of this route are reset, no door counts as best for it until they are
    // computed again.
    cXDoor::ResetRouteScores(&module, 1);
    EXPECT_EQ(cXDoor::FindBestDoor(&module, 1, me->GetData(kDataRoom)), nullptr);
    EXPECT_EQ(me->ComputeRouteTo(other->GetId()), 1);
    EXPECT_EQ(me->GetData(kDataRouteId), 1);
    EXPECT_EQ(me->GetRouteDoor(), far);
    // The route id is held by me now: a travel distance takes the next free one.
    EXPECT_EQ(me->AllocateRouteId(), 2);
}

TEST_F(MultiTileTest, WithoutADoorThereIsNoRoute) {
    cXObject* me = MakeThing(11, 12);
    cXObject* other = MakeThing(18, 12);
    // The two things stand on opposite sides of the wall at x = 15, and a fixed distance stands
    // for having no way through.
    EXPECT_FLOAT_EQ(me->TravelDistance(other), cXObject::kNoRouteDistance);
    auto door = MakeDoor(false);  // a door without a portal leads nowhere
    ASSERT_TRUE(door[0]->PlaceAt(TileCentre(14, 12), nullptr, 0));
    EXPECT_FLOAT_EQ(me->TravelDistance(other), cXObject::kNoRouteDistance);
}

TEST_F(MultiTileTest, AWalkThatFindsNoDoorOnTheWayEnds) {
    auto door = MakeDoor();
    ASSERT_TRUE(door[0]->PlaceAt(TileCentre(14, 12), nullptr, 0));
    cXObject* me = MakeThing(11, 12);
    cXObject* other = MakeThing(18, 12);
    // The far side still counts itself in the other room but is no longer placed: that room has no
    // best door, so the walk stops there.
    const int16_t room = door[1]->GetData(kDataRoom);
    // The qualified name calls the base version directly instead of the door's own removal, so
    // only this half is taken out and the lead stays placed. The room is saved before and written
    // back after, so the half still claims it.
    door[1]->cXObject::RemoveFromWorld();
    door[1]->SetData(kDataRoom, room);
    EXPECT_FLOAT_EQ(me->TravelDistance(other), cXObject::kNoRouteDistance);
}

// A part's record through the three stream modes: counted, then written into that many bytes.
std::vector<uint8_t> Record(cXObject* object, uint32_t version) {
    // A stream without a buffer only counts, and its position then gives the size to allocate. The
    // write pass has to end at the same position, or the two modes disagree about the record.
    ReconStream count;
    object->Reconstitute(count, version);
    std::vector<uint8_t> bytes(static_cast<size_t>(count.position));
    ReconStream write(bytes.data(), static_cast<int32_t>(bytes.size()), ReconStream::kWrite, 0);
    object->Reconstitute(write, version);
    EXPECT_EQ(write.position, count.position);
    return bytes;
}

void Read(cXObject* object, std::vector<uint8_t> bytes, uint32_t version) {
    ReconStream read(bytes.data(), static_cast<int32_t>(bytes.size()), ReconStream::kRead, 0);
    object->Reconstitute(read, version);
    // A reader that leaves bytes over has misread the layout, even if the fields look right.
    read.ExpectEnd();
}

TEST_F(MultiTileTest, PartAndDoorRecordsRoundTrip) {
    auto door = MakeDoor();
    ASSERT_TRUE(door[0]->PlaceAt(TileCentre(14, 12), nullptr, 0));
    // Setting route 3 makes the list three scores long, for routes 1 to 3. That is the 3 x 4 bytes
    // by which this record exceeds the lead's, and route 2 reads back as 0.
    static_cast<cXDoor*>(door[1])->SetRouteScore(3, 77);
    const std::vector<uint8_t> lead = Record(door[0], ReconStream::kSaveVersion);
    const std::vector<uint8_t> part = Record(door[1], ReconStream::kSaveVersion);
    // The same part without its scores (a door below version 15 keeps none).
    EXPECT_EQ(part.size(), lead.size() + 3 * 4);
    EXPECT_EQ(Record(door[1], 14).size(), Record(door[0], 14).size());

    module.Clear();
    auto* newLead = new cXDoor(&definitions[0]->definition, nullptr, &module);
    newLead->InitFromDefinition();
    Read(newLead, lead, ReconStream::kSaveVersion);
    // The lead is read and registered under its recorded id first, because the second part's
    // record names its lead by id and must find it in the module.
    ASSERT_NE(module.AddObject(newLead, newLead->GetId()), 0);
    auto* newPart = new cXDoor(&definitions[1]->definition, nullptr, &module);
    newPart->InitFromDefinition();
    Read(newPart, part, ReconStream::kSaveVersion);
    ASSERT_NE(module.AddObject(newPart, newPart->GetId()), 0);
    EXPECT_EQ(newPart->GetLeadPart(), newLead);
    EXPECT_EQ(newLead->GetNextPart(), newPart);
    // These come from sub index 0x0001, row 1 and column 0, and are not turned with the door's
    // facing.
    EXPECT_EQ(newPart->GetRowOffset(), 1);
    EXPECT_EQ(newPart->GetColumnOffset(), 0);
    EXPECT_EQ(newPart->GetRouteScore(3), 77);
    EXPECT_EQ(newPart->GetRouteScore(2), 0);
    EXPECT_EQ(newPart->GetPosition().h >> 4, 15);

    // A door of version 14 comes back without scores.
    auto* oldDoor = new cXDoor(&definitions[1]->definition, nullptr, &module);
    oldDoor->InitFromDefinition();
    Read(oldDoor, Record(newLead, 14), 14);
    EXPECT_EQ(oldDoor->GetRouteScore(3), 0);
    // This door was never added to the module, so clearing the module would not free it.
    delete oldDoor;
}

TEST_F(MultiTileTest, TruncatedOrUnlinkableRecordsAreRefused) {
    auto door = MakeDoor();
    static_cast<cXDoor*>(door[1])->SetRouteScore(2, 5);
    const std::vector<uint8_t> part = Record(door[1], ReconStream::kSaveVersion);
    struct Case {
        const char* what;
        size_t cut;
    };
    // Bytes are cut from the end of the record. The two scores take 8, the count 4 and the lead id
    // 2, so cuts of 12 and 14 fall on field boundaries and a cut of 20 reaches into the offsets.
    const Case cases[] = {
        {"the scores cut short", 2}, {"the score count gone", 12}, {"the lead id gone", 14}, {"the offsets cut", 20}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(part.begin(), part.end() - static_cast<std::ptrdiff_t>(c.cut));
        // The original door is still in the module here, so the lead id can be found and the
        // refusal comes from the length alone. A fresh reader per case keeps a half-read state
        // from carrying over.
        cXDoor reader(&definitions[1]->definition, nullptr, &module);
        reader.InitFromDefinition();
        EXPECT_THROW(Read(&reader, bytes, ReconStream::kSaveVersion), ReconError) << c.what;
    }
    // A lead id that names no restored lead part.
    module.Clear();
    cXDoor orphan(&definitions[1]->definition, nullptr, &module);
    orphan.InitFromDefinition();
    // The record is whole this time, but the cleared module has no object with the lead's id. The
    // read must throw and leave the part without a lead.
    EXPECT_THROW(Read(&orphan, part, ReconStream::kSaveVersion), ReconError);
    EXPECT_EQ(orphan.GetLeadPart(), nullptr);
}

}  // namespace
