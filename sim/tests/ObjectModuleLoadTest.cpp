// The object module's start and end of a plot (definitions, the global simulation objects and the
// controller), the rooms objects take after a room computation, and the placement searches of objects.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Checks how the object module starts, saves, restores and ends a plot, and how objects find and
// keep their places. The load tests write definitions into resource files in a temporary folder,
// then have the module read that folder and create its global objects; cached directory listings
// must be dropped before each load. The placement tests skip files and pair in-memory definitions
// with a world 64 tiles wide, which the module must be given before anything is placed. Names and
// paths are passed as a length byte followed by text, so they must not exceed 255 bytes.
void PStr(const std::string& text, uint8_t* out) {
    out[0] = static_cast<uint8_t>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

// The handle goes through a fixed order: filled, added to the file, written, then freed through
// the file. Writing has to come before freeing, since the handle's memory is where the bytes come
// from.
void AddResource(IFFResFile& file, uint32_t type, int16_t id, const std::string& name,
                 const std::vector<uint8_t>& bytes) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(handle->data, bytes.data(), bytes.size());
    // One length byte plus the 255 characters it can count.
    uint8_t pname[256];
    PStr(name, pname);
    file.AddResource(handle, type, id, pname, 1);
    file.WriteResource(handle);
    EXPECT_EQ(file.FreeResource(handle), 0);
}

struct Definition {
    std::string name;
    int16_t type;
    uint32_t guid;
    bool global;  // "gloabl simulation object"
};

// A zeroed record in which four fields are set, low byte first. The fields at offsets 0 and 28 are
// four bytes wide and the others two, so type 7 becomes 07 00 at offset 18 and GUID 0x11 becomes
// 11 00 00 00 at offset 28.
std::vector<uint8_t> DefinitionBytes(const Definition& d) {
    std::vector<uint8_t> bytes(160, 0);
    const std::map<int32_t, int32_t> words = {
        {0, 136}, {18, d.type}, {28, static_cast<int32_t>(d.guid)}, {84, d.global}};
    for (const auto& [offset, value] : words) {
        const int width = offset == 0 || offset == 28 ? 4 : 2;
        for (int i = 0; i < width; ++i) {
            // The cast keeps just the lowest eight bits after the shift, so a GUID with its top
            // bit set, negative as an int32_t, still comes out with the right bytes.
            bytes[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(value >> (8 * i));
        }
    }
    return bytes;
}

// Returns nothing because the ASSERT macros need a void function. A failure here ends this
// function only; the caller carries on with whatever was written.
void WriteFile(const std::filesystem::path& path, const std::vector<Definition>& definitions) {
    // A listing read before this file existed would not contain it.
    host::ForgetDirectoryListings();
    uint8_t name[256];
    PStr(path.string(), name);
    IFFResFile file;
    ASSERT_EQ(file.Create(name), 0);
    ASSERT_EQ(file.OpenPath(name), 0);
    // Resource ids follow the order of the list, so for Sims.iff they do not match the
    // alphabetical order in which the objects are later created.
    int16_t id = 128;
    for (const Definition& d : definitions) {
        AddResource(file, TypeCode("OBJD"), id++, d.name, DefinitionBytes(d));
    }
    ASSERT_EQ(file.Close(), 0);
}

class MenuListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        // Other commands pass unrecorded, so the expected list can be exact even if loading sends
        // more than this one.
        if ((code == kCmdMenuDisable || code == kCmdMenuEnable) && argument == kCmdSecondPickerMode) {
            heard.push_back(code);
        }
        return 0;
    }
    std::vector<int16_t> heard;
};

std::string NameOf(const cXObject* object) {
    ConstPStr name = object->GetDefinition()->GetName();
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

class ObjectModuleLoadTest : public ::testing::Test {
protected:
    // The four definitions separate the conditions for being created at load: two are global and
    // of type 7, Beta Sim lacks the global flag, and Chair has the flag but type 4. Zeta stands
    // first in the file, so creation in file order would be noticed.
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "Objects");
        std::filesystem::create_directories(folder.Path() / "Global");
        // Present but without definitions, so the four in Sims.iff account for the whole registry
        // count.
        WriteFile(folder.Path() / "Global" / "Global.iff", {});
        WriteFile(folder.Path() / "Errors.iff", {});
        WriteFile(folder.Path() / "Objects" / "Sims.iff", {{"Zeta Sim", 7, 0x10, true},
                                                           {"Beta Sim", 7, 0x11, false},
                                                           {"Alpha Controller", 7, kControllerGUID, true},
                                                           {"Chair", 4, 0x12, true}});
    }
    void TearDown() override {
        // Objects go before the definitions they refer to. This also covers tests that end with
        // the plot still open.
        module.Unload();
        UnloadObjectDefinitions();
        host::ForgetDirectoryListings();
    }
    OSErr Load() {
        host::ForgetDirectoryListings();
        // The error file is named without its extension, while both folders need a trailing slash.
        // The strings are temporaries that live until the call returns, so the pointers are good
        // for the length of LoadAll and no longer.
        return module.LoadAll((folder.Path() / "Errors").string().c_str(),
                              (folder.Path() / "Objects").string().append("/").c_str(),
                              (folder.Path() / "Global").string().append("/").c_str());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Walks the ids upwards and skips unused ones, so the result shows the order in which ids
        // were given out. Eight leaves room for objects that should not have been created.
        for (int16_t id = 1; id <= 8; ++id) {
            if (const cXObject* object = module.GetObject(id)) {
                names.push_back(NameOf(object));
            }
        }
        return names;
    }

    TempFolder folder;
    ObjectModule module;
};

TEST_F(ObjectModuleLoadTest, LoadAllCreatesTheGlobalSimulationObjectsInNameOrder) {
    MenuListener menu;
    ASSERT_EQ(Load(), 0);
    EXPECT_TRUE(module.IsLoaded());
    // All four definitions are registered, although only two of them lead to objects.
    EXPECT_EQ(ObjectDefinitionRegistry::GetCount(), 4);
    EXPECT_NE(module.GetErrorFile(), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha Controller", "Zeta Sim"}));
    EXPECT_EQ(module.GetControllerId(), 1);
    // Exactly one command is expected, and which one depends on the picker flag at that moment, so
    // the test holds for either setting.
    EXPECT_EQ(menu.heard, std::vector<int16_t>{ObjectModule::GetFirstPickerFlag() ? kCmdMenuEnable : kCmdMenuDisable});

    // A second LoadAll while loaded changes nothing.
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(module.GetObjectCount(), 2);

    // A dialog still waiting for its tree must not outlive its owner.
    PendingDialog dialog;
    // Id 2 is Zeta Sim, the global object that is not the controller.
    dialog.owner = module.GetObject(2);
    dialog.state = kDialogYes;
    ASSERT_TRUE(module.AddPendingDialog(dialog));
    // Nor may a deletion queued in this plot reach the object that takes its id in the next.
    ASSERT_TRUE(module.KillObjectLater(2));
    module.Unload();
    EXPECT_EQ(module.FindPendingDialog(dialog.owner), nullptr);
    EXPECT_FALSE(module.IsLoaded());
    EXPECT_EQ(module.GetObjectCount(), 0);
    EXPECT_EQ(module.GetHead(), nullptr);
    EXPECT_EQ(module.GetObject(1), nullptr);
    EXPECT_EQ(module.GetControllerId(), 0);
    EXPECT_EQ(module.GetErrorFile(), nullptr);
    EXPECT_EQ(ObjectDefinitionRegistry::GetCount(), 0);

    // The plot can be opened again: the ids start over.
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha Controller", "Zeta Sim"}));
    module.ProcessPending();
    EXPECT_EQ(module.GetObjectCount(), 2);
}

TEST_F(ObjectModuleLoadTest, RestoreKeepsRestoredGlobalsAndCreatesMissingOnes) {
    ASSERT_EQ(Load(), 0);
    // The controller is saved alone: the other global object must be made again on restore.
    module.DeleteObject(2);
    const std::filesystem::path path = folder.Path() / "House.iff";
    uint8_t name[256];
    PStr(path.string(), name);
    IFFResFile file;
    ASSERT_EQ(file.Create(name), 0);
    ASSERT_EQ(file.OpenPath(name), 0);
    ASSERT_EQ(module.Save(&file), 0);
    // Read before Restore, which replaces the objects; the pointer must not be kept across it.
    const int16_t savedId = module.GetObject(1)->GetId();

    // Restores into a module that is still loaded, so the live controller must give way to the
    // saved one and not stand beside it.
    EXPECT_EQ(module.Restore(&file), 0);
    EXPECT_EQ(module.GetObjectCount(), 2);
    std::map<std::string, int16_t> ids;
    for (const cXObject* object = module.GetHead(); object != nullptr; object = object->GetNext()) {
        ids[NameOf(object)] = object->GetId();
    }
    // Two objects under two different names: together with the object count this rules out a
    // second controller.
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids["Alpha Controller"], savedId);
    EXPECT_EQ(module.GetControllerId(), savedId);
    // Looking up a missing name would insert it with id 0, which this check would catch. The size
    // is tested first because such a lookup changes it.
    EXPECT_NE(ids["Zeta Sim"], 0);
    ASSERT_EQ(file.Close(), 0);
}

// A tile is 16 units wide and 8 reaches its middle, so tile 10 lies at 168. Points on tile centres
// keep one object to one tile in these tests.
WorldPoint Centre(int x, int y) {
    WorldPoint point;
    point.h = x * 16 + 8;
    point.v = y * 16 + 8;
    return point;
}

class PlacementSearchTest : public ::testing::Test {
protected:
    // A seat differs from plain furniture only in having a sit tree. The module is the last member
    // and so is destroyed first, while the world and the definitions its objects use still exist.
    PlacementSearchTest() : world(64), furniture(4), seat(4, {{ObjectDefinitionData::kSitTreeId, 300}}) {
        module.SetWorld(&world);
    }

    // The object exists in the module but stands nowhere until PlaceAt succeeds.
    cXObject* Make(MemoryDefinition& definition) {
        return module.GetObject(module.CreateObject(&definition.definition));
    }
    cXObject* MakeAt(int x, int y) {
        cXObject* object = Make(furniture);
        EXPECT_TRUE(object->PlaceAt(Centre(x, y), nullptr, 0));
        return object;
    }
    // Writes the world's room layer only. The room number kept in an object's own data does not
    // change until UpdateRooms.
    void SetRoom(int x, int y, uint8_t room) { world.Rooms(1).Cell(x, y)[0] = room; }

    cFixedWorld world;
    MemoryDefinition furniture;
    MemoryDefinition seat;
    ObjectModule module;
};

TEST_F(PlacementSearchTest, FreeTileIsFoundAlongTheSpiral) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> occupied;
        std::vector<std::pair<int, int>> diagonals;
        std::vector<std::pair<int, int>> sameRoom;  // tiles in the start tile's room (room 1; others 2)
        bool onlySameRoom;
        int startX, startY;
        bool found;
        int x, y;
    };
    // From (10, 10) the search goes first to (11, 10) and then to (11, 11); (9, 9) is reached
    // later in the same round. With both (10, 10) and (9, 9) in room 1, the same-room search
    // passes over the nearer tiles, while the unrestricted one stops at (11, 10). A start at (0,
    // 0) is moved to (1, 1) before searching, and with (1, 1) and (2, 1) taken the next answer is
    // (2, 2).
    const Case cases[] = {
        {"start tile free", {}, {}, {}, false, 10, 10, true, 10, 10},
        {"start taken: first step right", {{10, 10}}, {}, {}, false, 10, 10, true, 11, 10},
        {"diagonal wall skipped", {{10, 10}}, {{11, 10}}, {}, false, 10, 10, true, 11, 11},
        {"same room further round", {{10, 10}}, {}, {{10, 10}, {9, 9}}, true, 10, 10, true, 9, 9},
        {"any room nearest", {{10, 10}}, {}, {{10, 10}, {9, 9}}, false, 10, 10, true, 11, 10},
        {"corner clamped inward", {}, {}, {}, false, 0, 0, true, 1, 1},
        {"corner taken searches inward", {{1, 1}, {2, 1}}, {}, {}, false, 0, 0, true, 2, 2},
    };
    for (const Case& c : cases) {
        // A fresh world per case, so neither walls nor rooms carry over.
        cFixedWorld caseWorld(64);
        module.SetWorld(&caseWorld);
        for (const auto& [x, y] : c.diagonals) {
            TileWalls walls = caseWorld.GetTileWalls(x, y);
            // Added to the flags just read, so walls already on the tile are kept.
            walls.flags |= kWallDiagonal16;
            caseWorld.SetTileWalls(x, y, walls);
        }
        if (!c.sameRoom.empty()) {
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    // The whole level gets room 2 first; otherwise tiles not listed would keep
                    // their initial room number instead of a known different one.
                    caseWorld.Rooms(1).Cell(x, y)[0] = 2;
                }
            }
            for (const auto& [x, y] : c.sameRoom) {
                caseWorld.Rooms(1).Cell(x, y)[0] = 1;
            }
        }
        std::vector<cXObject*> made;
        for (const auto& [x, y] : c.occupied) {
            made.push_back(MakeAt(x, y));
        }
        cXObject* object = Make(furniture);
        WorldPoint found;
        ASSERT_EQ(object->FindFreeTileNear(Centre(c.startX, c.startY), c.onlySameRoom, &found), c.found) << c.name;
        EXPECT_EQ(found.h, c.x * 16 + 8) << c.name;
        EXPECT_EQ(found.v, c.y * 16 + 8) << c.name;
        // The search only reports a point; placing the object there is left to the caller.
        EXPECT_FALSE(object->IsPlaced()) << c.name;
        // The objects stand in caseWorld, which ends with this pass of the loop, so they have to
        // be gone by then.
        module.Clear();
    }
    module.SetWorld(&world);
}

TEST_F(PlacementSearchTest, SearchGivesUpWhenNoTileTakesTheObject) {
    // Indoors only, and the whole plot is outdoors: every tile refuses, the spiral runs off the plot.
    cXObject* object = Make(furniture);
    object->SetData(kDataRoomRequirement, 2);
    WorldPoint found;
    // A marker value: a failed search must leave the caller's point as it was.
    found.h = 77;
    EXPECT_FALSE(object->FindFreeTileNear(Centre(0, 0), false, &found));
    EXPECT_EQ(found.h, 77);
}

TEST_F(PlacementSearchTest, ResetActionsRestartsAnObjectWithoutResetTreeInPlace) {
    cXObject* table = MakeAt(20, 20);
    // Values other than zero, so that the reset can be seen to clear them.
    table->SetData(2, 5);
    table->Temps()[0] = 3;
    table->ResetActions(nullptr);
    EXPECT_EQ(table->GetData(2), 0);
    EXPECT_EQ(table->Temps()[0], 0);
    ASSERT_TRUE(table->IsPlaced());
    EXPECT_EQ(table->GetPosition().h, Centre(20, 20).h);
    EXPECT_EQ(table->GetPosition().v, Centre(20, 20).v);
    // Still the one recorded on its tile: another object cannot be put there.
    EXPECT_FALSE(Make(furniture)->CanPlaceAt(Centre(20, 20), nullptr, 0));
}

// A surface stacked on another is held in the lower one's slot 1; reset, it goes back onto the stack
// (its initialisation tree makes it a surface again) instead of being left off the plot.
TEST_F(PlacementSearchTest, ResetActionsPutsAStackedSurfaceBackOnTheStack) {
    TempFolder folder;
    TreeFile trees{folder, "Trees.iff"};
    const int16_t kInitTree = 4096;
    // Data 8 := the surface flag.
    trees.Put(TestTree{kInitTree,
                       0,
                       {{kOpExpression,
                         kTreeReturnTrue,
                         kTreeReturnFalse,
                         {kDataFlags, kSurfaceFlag, static_cast<int16_t>(kExprAssign << 8),
                          static_cast<int16_t>(kSourceMyData | (kSourceLiteral << 8))}}}});
    MemoryDefinition surface(4);
    surface.definition.data.SetWord(ObjectDefinitionData::kInitTreeId, kInitTree);
    surface.definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &trees.file, nullptr);
    cXObject* lower = Make(surface);
    cXObject* upper = Make(surface);
    // True before any placing, so the initialisation tree has already run when the object is
    // created.
    ASSERT_TRUE(lower->IsSurface());
    ASSERT_TRUE(lower->PlaceAt(Centre(20, 20), nullptr, 0));
    // The same tile as the lower object, accepted because that one is a surface; between plain
    // furniture this placement is refused.
    ASSERT_TRUE(upper->PlaceAt(Centre(20, 20), nullptr, 0));
    ASSERT_EQ(lower->GetSlotObject(1), upper);

    upper->ResetActions(nullptr);
    EXPECT_TRUE(upper->IsSurface());
    EXPECT_TRUE(upper->IsPlaced());
    EXPECT_EQ(lower->GetSlotObject(1), upper);
    // Both objects refer to a definition local to this test, while the module belongs to the
    // fixture and outlives it. They must be removed first, and the behaviour they use only after
    // them.
    module.Clear();
    surface.definition.behavior.reset();
}

TEST_F(PlacementSearchTest, RoomsFollowTheRoomsLayer) {
    cXObject* placed = MakeAt(20, 20);
    cXObject* loose = Make(furniture);
    loose->SetData(kDataRoom, 3);
    // Changed after the object was placed, so its stored room is now out of date; the check for 0
    // shows that nothing follows the layer on its own.
    SetRoom(20, 20, 7);
    EXPECT_EQ(placed->GetData(kDataRoom), 0);
    module.UpdateRooms();
    EXPECT_EQ(placed->GetData(kDataRoom), 7);
    // An object that is not on the plot has no tile to take a room from, so its number stays.
    EXPECT_EQ(loose->GetData(kDataRoom), 3);
}

TEST_F(PlacementSearchTest, SeatsMarkTheTileTheyFace) {
    cXObject* table = MakeAt(20, 20);
    cXObject* chair = Make(seat);
    // North of the table, facing south (4) at it.
    chair->SetData(kDataFacing, 4);
    chair->SetData(kDataRotationStep, 1);
    // y grows to the south, so facing south from (20, 19) points at the table on (20, 20).
    ASSERT_TRUE(chair->PlaceAt(Centre(20, 19), nullptr, 0));
    EXPECT_NE(table->GetData(kDataFlags) & kSeatFacesFlag, 0);
    // Turned away, the table is no longer faced; turned back it is again.
    chair->Rotate(2);
    EXPECT_EQ(table->GetData(kDataFlags) & kSeatFacesFlag, 0);
    chair->Rotate(-2);
    EXPECT_NE(table->GetData(kDataFlags) & kSeatFacesFlag, 0);
    // A table placed where a seat already faces is marked too; removing the seat clears both.
    cXObject* stool = MakeAt(20, 18);
    // The stool is plain furniture and stands behind the chair, on the side it does not face.
    EXPECT_EQ(stool->GetData(kDataFlags) & kSeatFacesFlag, 0);
    chair->RemoveFromWorld();
    EXPECT_EQ(table->GetData(kDataFlags) & kSeatFacesFlag, 0);
    ASSERT_TRUE(chair->PlaceAt(Centre(21, 20), nullptr, 0));
    EXPECT_EQ(table->GetData(kDataFlags) & kSeatFacesFlag, 0);  // facing south, not west
    table->RemoveFromWorld();
    // Written straight into the data while the table is off the plot. The mark must therefore come
    // from the table's own placement, which has to find the chair on (21, 20) facing west towards
    // it.
    chair->SetData(kDataFacing, 6);
    ASSERT_TRUE(table->PlaceAt(Centre(20, 20), nullptr, 0));
    EXPECT_NE(table->GetData(kDataFlags) & kSeatFacesFlag, 0);
}

TEST_F(PlacementSearchTest, MoveByNearestHalvesTheOffsetUntilItFits) {
    cXObject* object = MakeAt(10, 10);
    MakeAt(14, 10);
    // Four tiles east is taken; two tiles east is free.
    EXPECT_TRUE(object->MoveByNearest(0, 64));
    EXPECT_EQ(object->GetPosition().h, 12 * 16 + 8);
    // A zero offset counts as success and leaves the object where it is.
    EXPECT_TRUE(object->MoveByNearest(0, 0));
    EXPECT_EQ(object->GetPosition().h, 12 * 16 + 8);
    // Every shorter step is refused too: the blocker one tile east overlaps each of them.
    cXObject* wedged = MakeAt(13, 10);
    (void)wedged;
    // 16 units reach the occupied tile 13, and the halves 8, 4, 2 and 1 would still overlap it.
    // The call then fails without having moved the object.
    EXPECT_FALSE(object->MoveByNearest(0, 16));
    EXPECT_EQ(object->GetPosition().h, 12 * 16 + 8);
}

TEST_F(PlacementSearchTest, FindObjectOnLineStepsTowardTheTarget) {
    cXObject* me = MakeAt(10, 10);
    cXObject* between = MakeAt(12, 12);
    cXObject* target = MakeAt(15, 12);
    struct Case {
        int16_t type;
        int16_t steps;
        int16_t expected;
    };
    // The walk moves one tile on each axis until level with the target: (11, 11), then (12, 12),
    // where the object between stands. One step is therefore too few and two are enough. Type -1
    // accepts anything, 4 matches the furniture, and 7 matches nothing on the way, not even the
    // target, so the answer is 0.
    const Case cases[] = {
        {-1, 10, between->GetId()}, {4, 10, between->GetId()}, {7, 10, 0}, {-1, 1, 0}, {-1, 2, between->GetId()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(me->FindObjectOnLine(c.type, c.steps, target->GetId()), c.expected) << c.type << " " << c.steps;
    }
    // No object has id 999, so there is no direction to walk in and the result is 0 as well.
    EXPECT_EQ(me->FindObjectOnLine(-1, 10, 999), 0);
}

}  // namespace
