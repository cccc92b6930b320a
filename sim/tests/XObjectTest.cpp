// Simulated objects and the object module: ids, deletion at the end of the tick, placement on tiles,
// surfaces and in slots, and the object's own save record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/RunReport.h"
#include "resfile/base/StringSet.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/world/CTilePt.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Building one is enough for it to be sent commands; the tests never register it anywhere. It
// therefore hears what is sent during its own lifetime and no earlier.
class Listener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == kCmdObjectDeleting || code == kCmdObjectDeleted) {
            heard.push_back({code, argument});
        }
        // The module answers 1 to a command it takes; this answers 0, as it just listens in.
        return 0;
    }
    std::vector<std::pair<int16_t, int32_t>> heard;
};

// A tile is 16 units wide, so its middle is 8 units in: tile 10 gives 168.
WorldPoint Centre(int x, int y) {
    WorldPoint point;
    point.h = x * 16 + 8;
    point.v = y * 16 + 8;
    return point;
}

// The module is declared last and so destroyed first, while the world and the definitions its
// objects refer to still exist.
class ObjectTest : public ::testing::Test {
protected:
    ObjectTest() : world(64), furniture(4), person(2) { module.SetWorld(&world); }

    // The module creates the object and keeps it, so callers get a borrowed pointer. A surface is
    // given two slots because the tests use both: slot 0 for an ordinary object and slot 1 for
    // another surface.
    cXObject* Make(bool surface = false) {
        cXObject* object = module.GetObject(module.CreateObject(&furniture.definition));
        if (surface) {
            object->SetData(kDataFlags, kSurfaceFlag);
            object->SetContainerSlotCount(2);
        }
        return object;
    }
    cXObject* MakePerson() {
        // Built by hand in the three steps the module needs: construct, fill from the definition,
        // then add. An id of 0 lets the module choose one, and from then on the module owns the
        // object.
        auto* object = new cXObject(&person.definition, &module);
        object->InitFromDefinition();
        EXPECT_NE(module.AddObject(object, 0), 0);
        return object;
    }
    // Id recorded for the tile in the object map of level 1, or 0 when the tile is empty.
    int16_t Cell(int x, int y) { return world.Objects(1).Get<int16_t>(x, y); }

    cFixedWorld world;
    MemoryDefinition furniture;
    MemoryDefinition person;
    ObjectModule module;
};

TEST_F(ObjectTest, IdsAreReusedLowestFirstAndNewObjectsLeadTheList) {
    EXPECT_EQ(module.CreateObject(&furniture.definition), 1);
    EXPECT_EQ(module.CreateObject(&furniture.definition), 2);
    EXPECT_EQ(module.CreateObject(&furniture.definition), 3);
    EXPECT_EQ(module.CreateObject(&furniture.definition), 4);
    // Frees 3 before 2, to show that the lowest free id wins and not the one freed last: the next
    // objects get 2, then 3, and then 5, as 4 is still in use.
    EXPECT_EQ(module.DeleteObject(3), 1);
    EXPECT_EQ(module.DeleteObject(2), 1);
    EXPECT_EQ(module.GetObject(2), nullptr);
    EXPECT_EQ(module.CreateObject(&furniture.definition), 2);
    // The newest object heads the list although its id is not the highest, so list order says
    // nothing about id order.
    EXPECT_EQ(module.GetHead()->GetId(), 2);
    EXPECT_EQ(module.GetHead()->GetData(kDataObjectId), 2);
    EXPECT_EQ(module.CreateObject(&furniture.definition), 3);
    EXPECT_EQ(module.CreateObject(&furniture.definition), 5);
    EXPECT_EQ(module.GetObjectCount(), 5);
    // Deleting an id nobody has returns 0 and does no harm to the list.
    EXPECT_EQ(module.DeleteObject(9), 0);
}

TEST_F(ObjectTest, AddObjectRefusesTakenAndNegativeIds) {
    module.CreateObject(&furniture.definition);
    for (int16_t id : {1, -1, -300}) {
        // May live on the stack only because the module turns it down; an object the module
        // accepts must come from new, as the one below does.
        cXObject loose(&furniture.definition, &module);
        EXPECT_EQ(module.AddObject(&loose, id), 0) << id;
        EXPECT_EQ(module.GetObjectCount(), 1) << id;
    }
    cXObject* far = new cXObject(&furniture.definition, &module);
    EXPECT_EQ(module.AddObject(far, 7), 7);
    EXPECT_EQ(module.GetObject(7), far);
    EXPECT_EQ(module.CreateObject(&furniture.definition), 2);  // the gap below 7 is used first
}

TEST_F(ObjectTest, KilledObjectsGoAtTheEndOfTheTickWithWhatTheyHold) {
    std::vector<int16_t> ids;
    // One object more than the kill queue can take: eight requests fit and the ninth is refused.
    for (int i = 0; i < 9; ++i) {
        ids.push_back(Make()->GetId());
    }
    // Object 9 holds object 1 in its slot 0.
    ASSERT_TRUE(module.GetObject(9)->PlaceAt(Centre(5, 5), nullptr, 0));
    ASSERT_TRUE(module.GetObject(1)->PlaceAt(Centre(0, 0), module.GetObject(9), 0));
    EXPECT_EQ(module.GetObject(1)->GetData(kDataContainerId), 9);

    // The holder comes first in the queue and the object it holds is left out, so object 1 can go
    // only by way of object 9.
    for (int16_t id : {9, 2, 3, 4, 5, 6, 7, 8}) {
        EXPECT_TRUE(module.KillObjectLater(id));
    }
    // Refused because the eight requests above have filled the queue. Callers must look at the
    // result, since a refused request is not remembered.
    EXPECT_FALSE(module.KillObjectLater(1));
    EXPECT_EQ(module.GetObjectCount(), 9);  // nothing goes before the tick ends

    // Created after the requests, so what it hears comes from the processing itself.
    Listener listener;
    module.ProcessPending();
    EXPECT_EQ(module.GetObjectCount(), 0);
    EXPECT_EQ(Cell(5, 5), 0);
    // Deletions nest. Code 131 announces an object about to go and 132 one that has gone: object 9
    // is announced, then its contents, object 1, are announced and removed, and only then is 9
    // finished. Object 2 follows as the next in the queue.
    const std::vector<std::pair<int16_t, int32_t>> first = {{131, 9}, {131, 1}, {132, 1}, {132, 9}, {131, 2}};
    // Guards the five-element range taken from the list on the next line.
    ASSERT_GE(listener.heard.size(), first.size());
    EXPECT_EQ(std::vector(listener.heard.begin(), listener.heard.begin() + 5), first);
    // Object 1 no longer exists, yet the request is accepted, so a request does not depend on the
    // id being in use.
    EXPECT_TRUE(module.KillObjectLater(1));  // the queue is free again
}

TEST_F(ObjectTest, PlacementOnTilesRecordsTheCellAndRefusesOverlaps) {
    cXObject* chair = Make();
    cXObject* stool = Make();
    EXPECT_TRUE(chair->PlaceAt(Centre(10, 12), nullptr, 0));
    EXPECT_EQ(Cell(10, 12), chair->GetId());
    EXPECT_EQ(chair->GetPosition().h, 10 * 16 + 8);
    EXPECT_EQ(chair->GetPosition().v, 12 * 16 + 8);
    EXPECT_TRUE(chair->IsPlaced());

    // The last four rows probe the edge of the 64-tile world: columns 0 and 63 are refused, while
    // row 62 is still allowed. The first is refused because the chair stands there.
    const struct {
        int x, y;
        bool fits;
    } cases[] = {{10, 12, false}, {11, 12, true}, {0, 12, false}, {63, 5, false}, {5, 62, true}};
    for (const auto& c : cases) {
        // Asking must not change anything, so the stool is checked to be unplaced after every
        // question, including those answered yes.
        EXPECT_EQ(stool->CanPlaceAt(Centre(c.x, c.y), nullptr, 0), c.fits) << c.x << "," << c.y;
        EXPECT_FALSE(stool->IsPlaced());
    }
    // A refused placement must leave the tile with its first occupant.
    EXPECT_FALSE(stool->PlaceAt(Centre(10, 12), nullptr, 0));
    EXPECT_EQ(Cell(10, 12), chair->GetId());

    // Takes the chair off the map without deleting it: the tile is cleared and the position
    // becomes the off-plot value.
    chair->RemoveFromWorld();
    EXPECT_EQ(Cell(10, 12), 0);
    EXPECT_EQ(chair->GetPosition().h, cXObject::kOffPlot);
}

// No container is named in most of these calls. Placing on an occupied tile finds the surface
// there and uses one of its slots, and the map goes on naming the bottom object alone.
TEST_F(ObjectTest, SurfacesHoldObjectsAndHandThemBackToTheTile) {
    cXObject* table = Make(true);
    cXObject* lamp = Make();
    ASSERT_TRUE(table->PlaceAt(Centre(20, 20), nullptr, 0));
    ASSERT_TRUE(lamp->PlaceAt(Centre(20, 20), nullptr, 0));
    EXPECT_EQ(table->GetSlotObject(0), lamp);
    EXPECT_EQ(lamp->GetContainer(), table);
    EXPECT_EQ(lamp->GetPosition().h, table->GetPosition().h);
    EXPECT_EQ(Cell(20, 20), table->GetId());
    EXPECT_EQ(table->CountContained(), 1);
    EXPECT_EQ(table->GetContainedId(0), lamp->GetId());

    // A second object finds the surface taken.
    cXObject* vase = Make();
    // Slot 1 is still free at this point, but an ordinary object may not take it.
    EXPECT_FALSE(vase->CanPlaceAt(Centre(20, 20), nullptr, 0));

    // Lifting the table does not lift the lamp. The lamp leaves the slot and becomes the tile's
    // own object.
    table->RemoveFromWorld();
    EXPECT_EQ(Cell(20, 20), lamp->GetId());
    EXPECT_EQ(lamp->GetContainer(), nullptr);
    EXPECT_EQ(table->GetSlotObject(0), nullptr);

    // A surface put down on an object slides under it.
    ASSERT_TRUE(table->PlaceAt(Centre(20, 20), nullptr, 0));
    EXPECT_EQ(Cell(20, 20), table->GetId());
    EXPECT_EQ(table->GetSlotObject(0), lamp);
    // Another surface stacks on slot 1; a surface never goes into a container slot.
    cXObject* shelf = Make(true);
    // Naming the container and slot outright fails for a surface, whereas placing the same shelf
    // on the table's tile below succeeds and picks slot 1.
    EXPECT_FALSE(shelf->CanPlaceAt(Centre(0, 0), table, 0));
    ASSERT_TRUE(shelf->PlaceAt(Centre(20, 20), nullptr, 0));
    EXPECT_EQ(table->GetSlotObject(1), shelf);
}

TEST_F(ObjectTest, ContainerSlotsRefuseMissingSlotsLevelsAndSizes) {
    // No slot count is set, so the shelf has what the definition gives it: slot 0 exists and slot
    // 3 does not.
    cXObject* shelf = Make();
    ASSERT_TRUE(shelf->PlaceAt(Centre(30, 30), nullptr, 0));
    // Both limits include their end value: level 2 and size 10 fit, level 3 and size 11 do not.
    // Level and size are checked separately, so a book of level 0 is still refused at size 11.
    shelf->SetData(kDataAcceptedLevel, 2);
    shelf->GetContainerSlot(0)->capacity = 10;
    cXObject* book = Make();
    const struct {
        int16_t slot, level, size;
        bool fits;
    } cases[] = {{0, 2, 10, true}, {3, 0, 0, false}, {-1, 0, 0, false}, {0, 3, 0, false}, {0, 0, 11, false}};
    for (const auto& c : cases) {
        book->SetData(kDataLevel, c.level);
        book->SetData(kDataSize, c.size);
        EXPECT_EQ(book->CanPlaceAt(Centre(0, 0), shelf, c.slot), c.fits) << c.slot << " " << c.level << " " << c.size;
    }
    // The last row left a size of 11 on the book, which would make the placement below fail.
    book->SetData(kDataLevel, 0);
    book->SetData(kDataSize, 0);
    // Inside a container the given point does not count: the book takes the shelf's position, not
    // tile 0, 0.
    ASSERT_TRUE(book->PlaceAt(Centre(0, 0), shelf, 0));
    EXPECT_EQ(book->GetData(kDataContainerId), shelf->GetId());
    EXPECT_EQ(book->GetPosition().h, shelf->GetPosition().h);
    // Moving the container carries what it holds.
    ASSERT_TRUE(shelf->MoveTo(Centre(33, 31), nullptr, 0));
    EXPECT_EQ(book->GetPosition().h, 33 * 16 + 8);
    EXPECT_EQ(book->GetPosition().v, 31 * 16 + 8);
    EXPECT_EQ(Cell(30, 30), 0);
    EXPECT_EQ(Cell(33, 31), shelf->GetId());
}

TEST_F(ObjectTest, RoomRequirementPeopleChainsAndRotation) {
    cXObject* plant = Make();
    plant->SetData(kDataRoomRequirement, 2);  // indoors only
    EXPECT_FALSE(plant->CanPlaceAt(Centre(8, 8), nullptr, 0));
    // Writing room 3 into the map is all that changes between the refusal above and the success
    // below, and the placed plant then takes the room number over into its own data.
    world.Rooms(1).Cell(8, 8)[0] = 3;
    EXPECT_TRUE(plant->PlaceAt(Centre(8, 8), nullptr, 0));
    EXPECT_EQ(plant->GetData(kDataRoom), 3);

    cXObject* first = MakePerson();
    cXObject* second = MakePerson();
    ASSERT_TRUE(first->PlaceAt(Centre(40, 40), nullptr, 0));
    // Two people may share a tile where two chairs may not: the second hangs in slot 1 of the
    // first. When the first leaves, the second inherits the tile.
    ASSERT_TRUE(second->PlaceAt(Centre(40, 40), nullptr, 0));
    EXPECT_EQ(first->GetSlotObject(1), second);
    first->RemoveFromWorld();
    EXPECT_EQ(Cell(40, 40), second->GetId());

    // A turn adds the step to the facing and wraps at 8: 7 + 2 = 9 becomes 1. With a step of 0 the
    // object cannot turn, however many turns are asked for.
    plant->SetData(kDataRotationStep, 2);
    plant->SetData(kDataFacing, 7);
    plant->Rotate(1);
    EXPECT_EQ(plant->GetData(kDataFacing), 1);
    plant->SetData(kDataRotationStep, 0);
    plant->Rotate(3);
    EXPECT_EQ(plant->GetData(kDataFacing), 1);
}

// Writes the object's record, reads it into a fresh object.
std::vector<uint8_t> Record(cXObject& object, uint32_t version) {
    // A stream without a buffer just advances its position, so the first pass measures the record
    // and the second fills a buffer of exactly that size. Both passes must take the same path
    // through the object, which the comparison of positions checks.
    ReconStream count;
    object.Reconstitute(count, version);
    std::vector<uint8_t> bytes(static_cast<size_t>(count.position));
    ReconStream write(bytes.data(), count.position, ReconStream::kWrite, 0);
    object.Reconstitute(write, version);
    EXPECT_EQ(write.position, count.position);
    return bytes;
}

// Gives the tests a way to lay frames on the stack and slots on the object without trees or files.
class FramedObject : public cXObject {
public:
    using cXObject::cXObject;
    // Frames are stacked in call order, so the one added last is the top and has the highest
    // index.
    void AddFrame(const TreeStackFrame& frame) { stack_.push_back(frame); }
    void AddHeadlineSlot(float x) {
        HeadlineSlot slot;
        slot.x = x;
        headlineSlots_.push_back(slot);
    }
    // The proximity is set as well as the position, because routing slots are the kind that
    // carries a proximity of its own into the slot list.
    void AddRoutingSlot(float x, int32_t minProximity) {
        RoutingSlot slot;
        slot.x = x;
        slot.minProximity = minProximity;
        routingSlots_.push_back(slot);
    }
};

// Gives each part of the record values that would show a shift, a lost sign or a cut-off number,
// then compares after a round trip.
TEST_F(ObjectTest, SavedObjectKeepsWordsFramesAndSlots) {
    FramedObject saved(&furniture.definition, &module);
    saved.InitFromDefinition();
    // The id is kept apart from the data words: the loop below overwrites the id word too, and the
    // restored object still answers 12.
    saved.SetId(12);
    for (int16_t i = 0; i < cXObject::kDataCount; ++i) {
        saved.Data()[i] = static_cast<int16_t>(i * 3 - 50);
    }
    // Attributes and temporaries are stored apart from the data words, so each needs a value of
    // its own to show it was saved.
    saved.Attributes()[7] = 77;
    saved.Temps()[2] = -9;
    saved.AddFrame({256, 3, 12, 4, 1, nullptr, {1, 2, 3, 4}});
    // A state of 70000 does not fit in 16 bits, so it survives only if it is stored in 32. The
    // negative node and locals check that signs are kept.
    saved.AddFrame({4100, -2, 5, 4, 70000, nullptr, {-1, -2, -3, -4}});
    saved.SetContainerSlotCount(3);
    // No object 44 exists. The slot stores a plain id, and reading the record does not look it up.
    saved.GetContainerSlot(2)->contained = 44;

    const std::vector<uint8_t> bytes = Record(saved, ReconStream::kSaveVersion);
    FramedObject restored(&furniture.definition, &module);
    restored.InitFromDefinition();
    // The stream takes a writable pointer for either direction; in read mode the cast just
    // satisfies the type.
    ReconStream read(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), ReconStream::kRead, 0);
    restored.Reconstitute(read, ReconStream::kSaveVersion);
    // The reader must use up exactly what the writer produced. Leftover bytes would mean that the
    // two have drifted apart.
    EXPECT_EQ(read.position, static_cast<int32_t>(bytes.size()));

    EXPECT_EQ(restored.GetId(), 12);
    EXPECT_EQ(std::memcmp(restored.Data(), saved.Data(), sizeof(int16_t) * cXObject::kDataCount), 0);
    EXPECT_EQ(restored.Attributes()[7], 77);
    EXPECT_EQ(restored.Temps()[2], -9);
    ASSERT_EQ(restored.GetStackSize(), 2);
    // Index 1 is the top of a two-frame stack and index 0 the bottom.
    const TreeStackFrame* top = restored.GetFrame(1);
    EXPECT_EQ(top->treeId, 4100);
    EXPECT_EQ(top->node, -2);
    EXPECT_EQ(top->stackObjectId, 5);
    EXPECT_EQ(top->primitiveState, 70000);
    EXPECT_EQ(top->locals[3], -4);
    EXPECT_EQ(restored.GetFrame(0)->locals[0], 1);
    ASSERT_EQ(restored.GetContainerSlotCount(), 3);
    EXPECT_EQ(restored.GetContainerSlot(2)->contained, 44);
}

TEST_F(ObjectTest, FramesWithMoreLocalsAreReadAndTrimmedAndImpossibleCountsRefused) {
    FramedObject saved(&furniture.definition, &module);
    saved.AddFrame({256, 0, 1, 4, 0, nullptr, {9, 8, 7, 6}});
    // The slots come after the frames in the record, so this id shows later whether the reader is
    // still in step once it has passed the extra locals.
    saved.GetFirstContainerSlot()->contained = 31;
    std::vector<uint8_t> bytes = Record(saved, ReconStream::kSaveVersion);
    // The local count sits after the frame count, tree, node, object and 32-bit state.
    const size_t countOffset = 4 * 6 + 2 * 2 + 2 * (8 + 8 + 72) + 2 + 2 + 6 + 4;
    // The offset comes to 24 + 4 + 176 + 2 + 2 + 6 + 4 = 218. Reading the known count of 4 back
    // from there guards the sum: if the record's layout changes, the test halts here and does not
    // patch some other field.
    int16_t localCount = 0;
    std::memcpy(&localCount, bytes.data() + countOffset, 2);
    ASSERT_EQ(localCount, 4);

    // Two more locals than a frame holds.
    std::vector<uint8_t> longer = bytes;
    localCount = 6;
    std::memcpy(longer.data() + countOffset, &localCount, 2);
    const int16_t extra[2] = {5, 4};
    // The two extra words go in after the count word and the four existing locals, at 218 + 2 + 8
    // = 228, so the frame now reads 9, 8, 7, 6, 5, 4. The object keeps the first four and has to
    // read past the rest.
    longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(countOffset + 2 + 8),
                  reinterpret_cast<const uint8_t*>(extra), reinterpret_cast<const uint8_t*>(extra) + 4);
    FramedObject restored(&furniture.definition, &module);
    ReconStream read(longer.data(), static_cast<int32_t>(longer.size()), ReconStream::kRead, 0);
    restored.Reconstitute(read, ReconStream::kSaveVersion);
    EXPECT_EQ(read.position, static_cast<int32_t>(longer.size()));
    EXPECT_EQ(restored.GetFrame(0)->locals[3], 6);
    // Right only if the two surplus words were consumed; otherwise every later field would be read
    // four bytes too early.
    EXPECT_EQ(restored.GetContainerSlot(0)->contained, 31);

    // A negative count and one far too large must throw before the count is used to read. Each is
    // patched into a fresh copy of the good record, so the count is the sole difference.
    for (int16_t bad : {-1, 3000}) {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + countOffset, &bad, 2);
        FramedObject refused(&furniture.definition, &module);
        ReconStream stream(damaged.data(), static_cast<int32_t>(damaged.size()), ReconStream::kRead, 0);
        EXPECT_THROW(refused.Reconstitute(stream, ReconStream::kSaveVersion), ReconError) << bad;
    }
}

// Version 4 kept the held object's id in a data word. Reading such a record moves the 17 into
// container slot 0 and clears both old words, so that the id is not held in two places.
TEST_F(ObjectTest, OldRecordsMoveTheHeldIdIntoSlotZero) {
    FramedObject saved(&furniture.definition, &module);
    saved.Data()[kDataSlot0Object] = 17;
    saved.Data()[kDataSlotIndex] = 3;
    // Writer and reader must be given the same version, since it decides the layout of the record.
    const std::vector<uint8_t> bytes = Record(saved, 4);
    FramedObject restored(&furniture.definition, &module);
    ReconStream read(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), ReconStream::kRead, 0);
    restored.Reconstitute(read, 4);
    EXPECT_EQ(restored.GetContainerSlot(0)->contained, 17);
    EXPECT_EQ(restored.GetData(kDataSlot0Object), 0);
    EXPECT_EQ(restored.GetData(kDataSlotIndex), 0);
}

TEST_F(ObjectTest, SlotsAreListedContainersThenHeadlinesThenRouting) {
    FramedObject object(&furniture.definition, &module);
    object.SetContainerSlotCount(2);
    object.GetContainerSlot(1)->x = 1.5f;
    object.AddHeadlineSlot(2.5f);
    object.AddRoutingSlot(3.5f, 2);
    object.AddRoutingSlot(4.5f, 6);
    // Two container slots, one headline slot and two routing slots share one run of indexes from 0
    // to 4, so adding a container slot moves the index of every slot behind it.
    ASSERT_EQ(object.GetSlotCount(), 5);
    // Kinds are 0 for container, 1 for headline and 3 for routing. The first two report a
    // proximity of 1, as none was set for them.
    const struct {
        int16_t kind;
        float x;
        int32_t minProximity;
    } expected[] = {{0, 0.0f, 1}, {0, 1.5f, 1}, {1, 2.5f, 1}, {3, 3.5f, 2}, {3, 4.5f, 6}};
    for (int16_t i = 0; i < 5; ++i) {
        SlotDescriptor slot;
        ASSERT_TRUE(object.GetSlotByIndex(i, &slot)) << i;
        EXPECT_EQ(slot.kind, expected[i].kind) << i;
        EXPECT_EQ(slot.x, expected[i].x) << i;
        EXPECT_EQ(slot.minProximity, expected[i].minProximity) << i;
    }
    SlotDescriptor none;
    // One past the end and below zero are both refused with false.
    EXPECT_FALSE(object.GetSlotByIndex(5, &none));
    EXPECT_FALSE(object.GetSlotByIndex(-1, &none));
}

TEST_F(ObjectTest, DistancesAreStraightLinesInTiles) {
    cXObject* here = Make();
    cXObject* there = Make();
    ASSERT_TRUE(here->PlaceAt(Centre(10, 10), nullptr, 0));
    // The second row is a 3-4-5 triangle: 64 and 48 units apart make 80, and 80 / 16 is 5 tiles.
    // The third shows that fractions are kept, as 8 units give half a tile.
    const struct {
        int32_t v, h;
        float tiles;
    } cases[] = {{10 * 16 + 8, 10 * 16 + 8, 0.0f}, {14 * 16 + 8, 13 * 16 + 8, 5.0f}, {10 * 16, 10 * 16 + 8, 0.5f}};
    for (const auto& c : cases) {
        WorldPoint point;
        point.v = c.v;
        point.h = c.h;
        // Sets the position directly, without a placement, so nothing on the map can refuse the
        // point.
        there->SetPosition(point, false);
        EXPECT_FLOAT_EQ(here->DistanceTo(there), c.tiles) << c.v << "," << c.h;
        EXPECT_FLOAT_EQ(there->DistanceToPoint(here->GetPosition()), c.tiles) << c.v << "," << c.h;
        // The one measure of tiles between points, either way round.
        EXPECT_FLOAT_EQ(TilesBetween(point, here->GetPosition()), c.tiles) << c.v << "," << c.h;
        EXPECT_FLOAT_EQ(TilesBetween(here->GetPosition(), point), c.tiles) << c.v << "," << c.h;
    }
}

TEST_F(ObjectTest, HeadlinesYieldToLongerPrioritisedOnesAndClearWithMinusOne) {
    furniture.definition.data.SetWord(ObjectDefinitionData::kHeadlinesId, 100);  // the object's own headline base
    FramedObject object(&furniture.definition, &module);
    object.AddHeadlineSlot(0.0f);
    // Serves as an address to recognise and nothing more; the test never looks inside it as a
    // sprite set.
    const int marker = 0;
    const auto* globalSet = reinterpret_cast<const SpriteSet*>(&marker);
    cXObject::SetGlobalHeadlineSet(globalSet);

    // The arguments are source, headline, slot, priority and time. Source 0 adds the object's own
    // base, so headline 3 becomes 100 + 3 = 103.
    ASSERT_TRUE(object.SetHeadline(0, 3, 0, 2, 50));
    const HeadlineSlot* slot = object.GetHeadlineSlot(0);
    EXPECT_EQ(slot->headline, 103);
    EXPECT_EQ(slot->time, 50);
    EXPECT_EQ(slot->changed, 1);

    // The draw layer is cleared before each step so that a 1 afterwards can only come from the
    // call under test.
    object.ClearDrawLayer();
    // Returns true although nothing changes, so the result says that the slot exists and not that
    // the headline was taken.
    EXPECT_TRUE(object.SetHeadline(1, 7, 0, 1, 10));  // less time than the prioritised one: kept
    EXPECT_EQ(slot->headline, 103);
    EXPECT_EQ(object.GetDrawLayer(), 0);
    // Takes over with no priority of its own because its time of 60 is longer than the 50 showing.
    // Source 1 counts from 4000 in the global set, hence 4007.
    EXPECT_TRUE(object.SetHeadline(1, 7, 0, 0, 60));
    EXPECT_EQ(slot->headline, 4007);
    EXPECT_EQ(slot->source, globalSet);
    EXPECT_EQ(slot->priority, 0);
    EXPECT_EQ(object.GetDrawLayer(), 1);

    object.ClearDrawLayer();
    // A headline of -1 clears the slot and asks for a redraw, and the time of 60 passed along is
    // not kept.
    EXPECT_TRUE(object.SetHeadline(1, -1, 0, 0, 60));
    EXPECT_EQ(slot->headline, 0);
    EXPECT_EQ(slot->time, 0);
    EXPECT_EQ(object.GetDrawLayer(), 1);
    object.ClearDrawLayer();
    EXPECT_TRUE(object.SetHeadline(0, -1, 0, 0, 0));  // nothing was shown: nothing to redraw
    EXPECT_EQ(object.GetDrawLayer(), 0);

    // The object has one headline slot, so slots 1 and -1 do not exist and the call fails.
    EXPECT_FALSE(object.SetHeadline(0, 3, 1, 0, 10));
    EXPECT_FALSE(object.SetHeadline(0, 3, -1, 0, 10));
    // The global set is shared by all objects and the marker ends with this test, so the pointer
    // must not stay behind.
    cXObject::SetGlobalHeadlineSet(nullptr);
}

TEST_F(ObjectTest, ErrorTextsComeFromTheFixedTableOrTheMachine) {
    cXObject object(&furniture.definition, &module);
    // The module has no error file here. Code 32, 36 and 42 have fixed texts, 43 lies past them,
    // and -1 is below them all. The overflow text is compared with the function that supplies it,
    // so its wording can change without breaking this test.
    const struct {
        int16_t code;
        const char* text;
    } cases[] = {{0, "No Error"},
                 {32, "Bad target slot specified in routing slot."},
                 {36, "Invalid snapping mode specified"},
                 {42, "Invalid global sim call."},
                 {kTreeErrorStackOverflow, GetTreeErrorText(kTreeErrorStackOverflow)},
                 {5, "Condition unknown."},  // a text of the error file, which this module has not
                 {43, "Condition unknown."},
                 {-1, "Condition unknown."}};
    for (const auto& c : cases) {
        uint8_t text[256];
        object.GetErrorText(c.code, text);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), c.text) << c.code;
    }
}

TEST_F(ObjectTest, DumpStackListsFramesFromTheTop) {
    const char name[] = "Chair";
    // The name is a Pascal string: the length byte is 5, not counting the closing zero, which is
    // not copied either.
    furniture.definition.name[0] = sizeof(name) - 1;
    std::memcpy(furniture.definition.name + 1, name, sizeof(name) - 1);
    // One frame refers to this real object, so its id resolves to a name; the other refers to 99,
    // which nobody has and which prints as NULL.
    cXObject* target = Make();
    FramedObject object(&furniture.definition, &module);
    object.AddFrame({256, 3, 99, 4, 1, nullptr, {1, 2, 3, 4}});
    object.AddFrame({4100, 7, target->GetId(), 4, 0, nullptr, {-1, 0, 0, 5}});
    // Capturing has to begin before the dump and end right after it, so that the listing holds
    // nothing else.
    testing::internal::CaptureStdout();
    object.DumpStack();
    const std::string listing = testing::internal::GetCapturedStdout();
    const std::string expected =
        "Object name: Chair\nStack size: 2\n"
        "  Frame 1:\n    Object: id 1 name 'Chair'\n    Tree: id 4100 name 'No behavior'\n"
        "    Node: 7\n    Prim state: 0\n    Locals: -1 0 0 5\n"
        "  Frame 0:\n    Object: id 99 NULL\n    Tree: id 256 name 'No behavior'\n"
        "    Node: 3\n    Prim state: 1\n    Locals: 1 2 3 4\n";
    EXPECT_EQ(listing, expected);
}

TEST_F(ObjectTest, PickerCommandsToggleTheirModesAndTheMenu) {
    class MenuListener : public Commander {
    public:
        int16_t DoCommand(int16_t code, int32_t argument) override {
            // Works as a range because the four menu codes lie together, with disable the lowest
            // and uncheck the highest.
            if (code >= kCmdMenuDisable && code <= kCmdMenuUncheck) {
                heard.push_back({code, argument});
            }
            return 0;
        }
        std::vector<std::pair<int16_t, int32_t>> heard;
    } menu;
    // The flags belong to the class and not to this module, so they outlast a test. They must be
    // off at the start, and the four commands below leave them off again.
    ASSERT_FALSE(ObjectModule::GetFirstPickerFlag());
    ASSERT_FALSE(ObjectModule::GetSecondPickerFlag());
    using Heard = std::vector<std::pair<int16_t, int32_t>>;
    EXPECT_EQ(module.DoCommand(kCmdSecondPickerMode, 0), 1);
    EXPECT_TRUE(ObjectModule::GetSecondPickerFlag());
    EXPECT_EQ(menu.heard, (Heard{{kCmdMenuCheck, kCmdSecondPickerMode}}));
    menu.heard.clear();
    // Switching the first mode on makes the second's menu item usable, and as the second mode is
    // already on, its check mark is sent once more after the enable.
    EXPECT_EQ(module.DoCommand(kCmdFirstPickerMode, 0), 1);
    EXPECT_TRUE(ObjectModule::GetFirstPickerFlag());
    EXPECT_EQ(menu.heard, (Heard{{kCmdMenuCheck, kCmdFirstPickerMode},
                                 {kCmdMenuEnable, kCmdSecondPickerMode},
                                 {kCmdMenuCheck, kCmdSecondPickerMode}}));
    menu.heard.clear();
    // Switching the first mode off disables the second's item but leaves the second mode itself
    // on; the last command then toggles that flag from true to false.
    EXPECT_EQ(module.DoCommand(kCmdFirstPickerMode, 0), 1);
    EXPECT_FALSE(ObjectModule::GetFirstPickerFlag());
    EXPECT_EQ(menu.heard, (Heard{{kCmdMenuUncheck, kCmdFirstPickerMode}, {kCmdMenuDisable, kCmdSecondPickerMode}}));
    menu.heard.clear();
    EXPECT_EQ(module.DoCommand(kCmdSecondPickerMode, 0), 1);
    EXPECT_FALSE(ObjectModule::GetSecondPickerFlag());
    EXPECT_EQ(menu.heard, (Heard{{kCmdMenuUncheck, kCmdSecondPickerMode}}));
}

TEST_F(ObjectTest, ErrorTextsOfTheLowCodesComeFromTheErrorFile) {
    TempFolder folder;
    TreeFile errors(folder, "Errors.iff");
    StringSet texts;
    // The code is the string number, so four blanks are needed to bring the text to position 5.
    for (int16_t i = 1; i <= 5; ++i) {
        texts.SetCString(i, i == 5 ? "Not enough parameters." : "");
    }
    ASSERT_EQ(texts.Write(&errors.file, 128), 0);
    module.SetErrorFile(&errors.file);
    cXObject object(&furniture.definition, &module);
    // Code 6 is one past the file's five strings and falls back to the unknown text. Code 38 comes
    // from the fixed table even with a file set.
    const struct {
        int16_t code;
        const char* text;
    } cases[] = {{5, "Not enough parameters."}, {6, "Condition unknown."}, {38, "Divide by zero."}};
    for (const auto& c : cases) {
        uint8_t text[256];
        object.GetErrorText(c.code, text);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), c.text) << c.code;
    }
    // The module outlives the local file object, so it has to let go of the pointer before the
    // test returns.
    module.SetErrorFile(nullptr);
}

// A behaviour error stops an object (and the house's clock with it). Its reset tree cannot lift the
// error, as a stopped machine runs no tree; starting it again restarts it in place, on its main tree.
TEST_F(ObjectTest, StartAgainLiftsABehaviourErrorThatTheResetTreeCannot) {
    TempFolder folder;
    TreeFile trees(folder, "Trees.iff");
    // The single node compares 0 > 0, which is false, and both of its exits lead to -3, which is
    // no valid transition. Running this tree therefore ends in an error at once.
    trees.Put({4096, 0, {{2, -3, -3, {0, 0, 0, 0}}}});
    // Sets stack variable 0 to 1000, then idles it down: a main tree that runs without an error.
    trees.Put({4097, 0, {{2, 1, -1, {0, 1000, 0x0500, 0x0709}}, {0, 1, 1, {0, 0, 0, 0}}}});
    // The object's own file is the only one given, and trees from 4096 up are looked up there.
    furniture.definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &trees.file, nullptr);
    // The failing tree serves both as the options tree, which raises the error below, and as the
    // reset tree, which is then unable to lift it.
    furniture.definition.data.SetWord(ObjectDefinitionData::kOptionsTreeId, 4096);
    furniture.definition.data.SetWord(ObjectDefinitionData::kResetTreeId, 4096);
    furniture.definition.data.SetWord(ObjectDefinitionData::kMainTreeId, 4097);
    auto* object = new cXObject(&furniture.definition, &module);
    object->InitFromDefinition();
    ASSERT_NE(module.AddObject(object, 0), 0);
    // Runs the options tree and leaves the object stopped with the error.
    module.RunTree53OfAll();
    ASSERT_EQ(object->GetErrorCode(), kTreeErrorUndefinedTransition);
    // The reset leaves the error in place, because a stopped machine does not run the reset tree.
    object->ResetActions(nullptr);
    EXPECT_EQ(object->GetErrorCode(), kTreeErrorUndefinedTransition);

    object->StartAgain();
    EXPECT_EQ(object->GetErrorCode(), kTreeErrorNone);
    ASSERT_NE(object->GetTopFrame(), nullptr);
    EXPECT_EQ(object->GetTopFrame()->treeId, 4097);
    // One slice of the main tree, to show that the object is really running again and does not
    // fall back into the error.
    object->RunSlice(1, false);
    EXPECT_EQ(object->GetErrorCode(), kTreeErrorNone);
}

// Each behaviour error is said once: one report (standard error and the run's problems) and one call for
// its trace window, however many ticks the stopped object then sits through.
TEST_F(ObjectTest, EachBehaviourErrorIsSaidOnceAndItsTraceAskedForOnce) {
    struct TraceRequests : Commander {
        int16_t DoCommand(int16_t code, int32_t argument) override {
            if (code == kCmdTraceObject)
                ++asked;
            return 0;
        }
        int32_t asked = 0;
    };
    // Sets my attribute 99 (of 8) to 1000, and stack variable 0 to 1000.
    constexpr int16_t kBadAttribute[4] = {99, 1000, 0x0500, 0x0700};
    constexpr int16_t kSetStackVar[4] = {0, 1000, 0x0500, 0x0709};
    // Three different ways for a main tree to fail: a node that links to itself without idling,
    // tree 4097 calling opcode 4097, and a bad operand. Each must end in its own error code.
    const struct {
        const char* what;
        TestTree main;
        int16_t error;
    } cases[] = {
        {"a node linked back to itself never yields",
         {4097, 0, {{2, 0, 0, {kSetStackVar[0], kSetStackVar[1], kSetStackVar[2], kSetStackVar[3]}}}},
         kTreeErrorTooManyIterations},
        {"a tree that calls itself",
         {4097, 0, {{4097, kTreeReturnTrue, kTreeReturnFalse, {0, 0, 0, 0}}}},
         kTreeErrorStackOverflow},
        {"an operand out of its range",
         {4097,
          0,
          {{2,
            kTreeReturnTrue,
            kTreeReturnFalse,
            {kBadAttribute[0], kBadAttribute[1], kBadAttribute[2], kBadAttribute[3]}}}},
         kPrimErrorAttributeIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a new folder and tree file, so the same tree id can be used for a
        // different tree.
        TempFolder folder;
        TreeFile trees(folder, "Trees.iff");
        trees.Put(c.main);
        furniture.definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &trees.file, nullptr);
        furniture.definition.data.SetWord(ObjectDefinitionData::kMainTreeId, 4097);
        // In place before the object runs, so that the first request is counted.
        TraceRequests trace;
        auto* object = new cXObject(&furniture.definition, &module);
        object->InitFromDefinition();
        ASSERT_NE(module.AddObject(object, 0), 0);
        // Puts the main tree on the stack; the slices below then run it.
        object->Restart(false);
        // The list of problems belongs to the whole run and may already hold entries from other
        // tests, so the check is on growth and not on size.
        const size_t before = host::ReportedProblems().size();
        // Five ticks give the stopped object chances to repeat its report. One new problem and one
        // trace request after all five show that it does not.
        for (int tick = 0; tick < 5; ++tick)
            object->RunSlice(1, false);
        EXPECT_EQ(object->GetErrorCode(), c.error);
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + 1);
        EXPECT_NE(problems.back().find("behaviour error in object"), std::string::npos) << problems.back();
        EXPECT_EQ(trace.asked, 1);
        // The object goes before the behaviour it runs on, and both before the tree file closes at
        // the end of the row.
        module.DeleteObject(object->GetId());
        furniture.definition.behavior.reset();
    }
}

TEST_F(ObjectTest, RunTree53OfAllRunsOnlyTheObjectsThatHaveOne) {
    TempFolder folder;
    TreeFile trees(folder, "Trees.iff");
    trees.Put({4096, 0, {{2, -3, -3, {0, 0, 0, 0}}}});
    furniture.definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &trees.file, nullptr);
    furniture.definition.data.SetWord(ObjectDefinitionData::kOptionsTreeId, 4096);
    // Objects are built here by hand once the definition has its behaviour and tree ids, as
    // filling from the definition comes before the module takes them over.
    auto make = [this](MemoryDefinition& definition) {
        auto* object = new cXObject(&definition.definition, &module);
        object->InitFromDefinition();
        EXPECT_NE(module.AddObject(object, 0), 0);
        return object;
    };
    cXObject* with = make(furniture);
    cXObject* without = make(person);
    // Having an object made from the person definition is not enough to count as an active person.
    EXPECT_FALSE(module.AnyActivePerson());
    module.RunTree53OfAll();
    // The tree's one node (0 > 0) leads to an undefined transition: the stop proves that it ran.
    EXPECT_EQ(with->GetErrorCode(), kTreeErrorUndefinedTransition);
    // This object's definition has neither a behaviour nor an options tree, so it is passed over
    // without an error.
    EXPECT_EQ(without->GetErrorCode(), 0);
    // Objects first, then their behaviour, while the tree file it reads from is still there.
    module.Clear();
    furniture.definition.behavior.reset();
}

}  // namespace
