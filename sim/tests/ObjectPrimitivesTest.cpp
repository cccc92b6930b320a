// The object and action primitives on a small plot of objects loaded from one object file.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "host/Host.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/ObjectSounds.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Runs single primitives by hand against a small world and checks what they leave behind. SetUp
// writes an object file, loads its five definitions and places one object, me. Run then wraps an
// opcode and its four words in a node and executes it on me with the fixture's own frame, so a
// test passes input through frame.stackObjectId, frame.locals and the data of objects, and reads
// the outcome from the same places and from the world's cells. RaisedBy does the same for calls
// expected to throw. The module and the definitions must be loaded before a test and cleared after
// it, in that order.
constexpr uint32_t kTableGUID = 0x51;
constexpr uint32_t kLampGUID = 0x52;
constexpr uint32_t kPlainGUID = 0x53;
constexpr uint32_t kGuestGUID = 0x54;
constexpr uint32_t kRadioGUID = 0x55;
constexpr int16_t kRaiseCheck = 4300;   // the entry under test offers 90 for motive 3
constexpr int16_t kRefuseCheck = 4301;  // never available
constexpr int16_t kActionTree = 4096;
constexpr int16_t kFunctionTree = 4200;
constexpr int16_t kMainTree = 4400;  // idles for a thousand slices, so that objects start without an error
constexpr uint32_t kWaveName = TypeCode("FWAV");

// Installed while it lives: records what is asked of the sounds, and plays a sound when the file asked
// names it.
class RecordingSounds : public ObjectSounds {
public:
    struct Play {
        iResFile* file;
        int32_t id;
        bool looped;
        int32_t owner;

        bool operator==(const Play&) const = default;
    };

    // The destructor installs null, not whatever was installed before, so two of these must not
    // overlap: the first to go would uninstall the other.
    RecordingSounds() { SetObjectSounds(this); }
    ~RecordingSounds() override { SetObjectSounds(nullptr); }

    int16_t PlayById(iResFile* file, int32_t id, bool looped, int32_t owner, int32_t) override {
        // Recorded before the lookup, so a request for a sound the file lacks is listed too. The
        // sound test relies on this to see both files being asked for 301.
        plays.push_back({file, id, looped, owner});
        MacHandle* wave = file != nullptr ? file->GetResource(kWaveName, static_cast<int16_t>(id), nullptr) : nullptr;
        if (wave == nullptr) {
            return 0;
        }
        // The handle was fetched just to learn whether the sound exists, so it goes back to its
        // file at once.
        EXPECT_EQ(file->FreeResource(wave), 0);
        return 1;
    }
    void StopByOwner(int32_t owner) override { stopped.push_back(owner); }

    std::vector<Play> plays;
    std::vector<int32_t> stopped;
};

// Builds the raw bytes of a definition: zeros, then the version, the GUID and 16-bit words placed
// by byte offset. The words parameter is a copy, and the type, tree table and main tree are
// written into it last, so they win over the same offsets passed by the caller. A treeTable of 0
// gives an object without a table.
Bytes Definition(int16_t type, uint32_t guid, int16_t treeTable, std::map<int32_t, int16_t> words = {}) {
    Bytes bytes(ObjectDefinitionData::kSize, 0);
    const int32_t version = 136;
    std::memcpy(bytes.data(), &version, 4);
    std::memcpy(bytes.data() + ObjectDefinitionData::kGUID, &guid, 4);
    words[ObjectDefinitionData::kType] = type;
    words[ObjectDefinitionData::kTreeTableId] = treeTable;
    words[ObjectDefinitionData::kMainTreeId] = kMainTree;
    for (const auto& [offset, value] : words) {
        std::memcpy(bytes.data() + offset, &value, 2);
    }
    return bytes;
}

// Each entry: its (motive, value) pairs; action trees count up from kActionTree.
Bytes Table(std::initializer_list<std::map<int16_t, int16_t>> entries, std::vector<int16_t> checks = {}) {
    TreeTable table(16);
    for (const auto& motives : entries) {
        const size_t n = static_cast<size_t>(table.GetCount());
        // The count is read before the entry is added, so entry 0 gets tree 4096 and entry 1 gets
        // 4097. Entries beyond the end of checks get check tree 0.
        table.AddEntry(n < checks.size() ? checks[n] : 0, static_cast<int16_t>(kActionTree + table.GetCount()));
        for (const auto& [motive, value] : motives) {
            table.GetEntry(static_cast<int16_t>(table.GetCount() - 1))->SetMotive(motive, value);
        }
    }
    Bytes bytes(static_cast<size_t>(table.GetSaveSize()));
    table.Write(bytes.data());
    return bytes;
}

// A tile is 16 units wide and the point is its middle: tile (10, 10) gives h = v = 168.
// Neighbouring centres are therefore 16 units apart, the distance used in the FindAction test.
WorldPoint Centre(int x, int y) {
    WorldPoint point;
    point.h = x * 16 + 8;
    point.v = y * 16 + 8;
    return point;
}

// Catches the show-string command and keeps the text with the id of the object that sent it. The
// text is copied while the command runs, since GetShownString is shared by all objects and may
// hold something else later.
class ShowStringListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == kCmdShowString) {
            shown = std::string(cXObject::GetShownString()) + " #" + std::to_string(argument);
        }
        return 0;
    }
    std::string shown;
};

class ObjectPrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // The inner block ends the writer's life before the file is loaded below. Ids may
            // repeat across resource types, so definition 128 and tree table 128 do not clash.
            TreeFile objects(folder, "Objects.iff");
            // The word at offset 48 names the tree for function 0. Function 1 has none, which the
            // functional tree test uses for its failing case.
            objects.Put(128, Definition(4, kTableGUID, 128, {{48, kFunctionTree}}), 1, "Table", TypeCode("OBJD"));
            objects.Put(129, Definition(4, kLampGUID, 129), 1, "Lamp", TypeCode("OBJD"));
            objects.Put(130, Definition(4, kPlainGUID, 0), 1, "Plain", TypeCode("OBJD"));
            objects.Put(131, Definition(2, kGuestGUID, 0), 1, "Guest", TypeCode("OBJD"));
            objects.Put(132, Definition(4, kRadioGUID, 130), 1, "Radio", TypeCode("OBJD"));
            // Entry 0 offers 1 for motive 3 behind the check that raises it, entry 1 offers 100
            // behind the check that refuses. A search that ignored the checks would pick entry 1.
            objects.Put(130, Table({{{3, 1}}, {{3, 100}}}, {kRaiseCheck, kRefuseCheck}), 1, "", TypeCode("TTAB"));
            // Expression: motive 3 of the entry under test := 90; then 0 > 1, which fails.
            objects.Put({kRaiseCheck, 2, {{2, -2, -1, {3, 90, 0x0500, 0x070C}}}});
            objects.Put({kRefuseCheck, 2, {{2, -2, -1, {0, 1, 0x0000, 0x0707}}}});
            objects.Put({kMainTree, 0, {{2, 1, -1, {0, 1000, 0x0500, 0x0709}}, {0, 1, 1, {0, 0, 0, 0}}}});
            objects.Put(128, Table({{{3, 40}}, {{5, 10}}}), 1, "", TypeCode("TTAB"));
            objects.Put(129, Table({{{3, 30}}}), 1, "", TypeCode("TTAB"));
            // One idle node apiece: these trees exist to be found and pushed, and the tests look
            // at the pushed frame without running it.
            for (int16_t tree : {kActionTree, static_cast<int16_t>(kActionTree + 1), kFunctionTree}) {
                objects.Put({tree, 0, {{0, -2, -1, {}}}});
            }
            objects.Put(300, Bytes{'d', 'i', 'n', 'g', '.', 'w', 'a', 'v', 0}, 1, "", kWaveName);
            StringSet strings;
            // Set 200 holds string 1 and nothing else, so asking for string 2 is the
            // missing-string case. Set 201 is never written at all.
            strings.SetCString(1, "Hello");
            ASSERT_EQ(strings.Write(&objects.file, 200), 0);
            // A set whose count promises three strings and holds one (marker layout, native order).
            objects.Put(202, Bytes{0xFF, 0xFF, 3, 0, 'H', 'i', 0}, 1, "", StringSet::kStringSetType);
            ASSERT_EQ(objects.file.Close(), 0);
        }
        // The count checked next guards the tests against a definition that failed to load, since
        // Make uses what FindByGUID returns without a null check.
        LoadObjectFile(folder.File("Objects").c_str());
        ASSERT_EQ(ObjectDefinitionRegistry::GetCount(), 5);
        // The world has to be known before Make places an object on it.
        module.SetWorld(&world);
        me = Make(kTableGUID, 10, 10);
        // The frame is not one of me's own stack frames, so its source must be set by hand. The
        // sound and string primitives reach the object's files through it.
        frame.source = me->GetDefinition()->GetBehavior();
    }
    void TearDown() override {
        // Objects point at their definitions, so they go first and the definitions after them.
        module.Clear();
        UnloadObjectDefinitions();
    }

    // An object of the definition with that GUID, on tile (x, y) unless x is 0.
    cXObject* Make(uint32_t guid, int x = 0, int y = 0) {
        // The GUID must be one of the five in the object file.
        ObjectDefinition* definition = ObjectDefinitionRegistry::FindByGUID(guid);
        cXObject* object = nullptr;
        // A person-type object is built here as a plain cXObject and added by hand instead of
        // through CreateObject. That gives a guest which counts as a person but keeps no action
        // queue, the case PushAction tests.
        if (definition->GetData().GetType() == ObjectDefinitionData::kTypePerson) {
            object = new cXObject(definition, &module);
            object->InitFromDefinition();
            EXPECT_NE(module.AddObject(object, 0), 0);
        } else {
            object = module.GetObject(module.CreateObject(definition));
        }
        if (x != 0) {
            // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
            // function has to return the object.
            EXPECT_TRUE(object->PlaceAt(Centre(x, y), nullptr, 0));
        }
        return object;
    }
    // The node's two exits are fixed and play no part, since the primitive is called directly and
    // its result code comes straight back. The frame is shared between calls, so what one call
    // leaves in stackObjectId is input to the next.
    int32_t Run(int16_t opcode, int16_t w0 = 0, int16_t w1 = 0, int16_t w2 = 0, int16_t w3 = 0) {
        BehaviorTreeNode node{opcode, -2, -1, {w0, w1, w2, w3}};
        return me->ExecuteObjectPrimitive(&frame, &node);
    }
    // Gives the code of the TreeError thrown, or 0 if none was. The primitive's own result is
    // dropped, so a test that cares whether it returned true or false uses Run.
    int16_t RaisedBy(int16_t opcode, int16_t w0 = 0, int16_t w1 = 0, int16_t w2 = 0, int16_t w3 = 0) {
        try {
            Run(opcode, w0, w1, w2, w3);
        } catch (const TreeError& error) {
            return error.code;
        }
        return 0;
    }
    // The id of the object registered on that tile, or 0 when the tile is empty.
    int16_t Cell(int x, int y) { return world.Objects(1).Get<int16_t>(x, y); }

    // Members are destroyed in reverse order, so the module goes before the world it points to.
    TempFolder folder;
    cFixedWorld world{64};
    ObjectModule module;
    cXObject* me = nullptr;
    TreeStackFrame frame{kActionTree, 0, 0, kTreeLocalCount, 0, nullptr, {0, 0, 0, 0}};
};

TEST_F(ObjectPrimitivesTest, GrabTakesTheStackObjectAndDropPutsItInFront) {
    cXObject* lamp = Make(kLampGUID, 20, 20);
    // East is one tile to the right, so from (10, 10) the drop lands on (11, 10).
    me->SetData(kDataFacing, 2);          // east
    EXPECT_EQ(Run(kOpGrab), kPrimFalse);  // no stack object
    EXPECT_EQ(Run(kOpDrop), kPrimFalse);  // nothing held
    frame.stackObjectId = lamp->GetId();
    ASSERT_EQ(Run(kOpGrab), kPrimTrue);
    EXPECT_EQ(me->GetSlotObject(0), lamp);
    EXPECT_EQ(lamp->GetPosition().h, me->GetPosition().h);
    EXPECT_EQ(Cell(20, 20), 0);

    cXObject* blocker = Make(kPlainGUID, 11, 10);
    EXPECT_EQ(Run(kOpDrop), kPrimFalse);  // the tile in front is taken
    EXPECT_EQ(me->GetSlotObject(0), lamp);
    // Failing to drop left the lamp in the slot, so clearing the tile is all the second try needs.
    blocker->RemoveFromWorld();
    ASSERT_EQ(Run(kOpDrop), kPrimTrue);
    EXPECT_EQ(Cell(11, 10), lamp->GetId());
    EXPECT_EQ(me->GetSlotObject(0), nullptr);
}

TEST_F(ObjectPrimitivesTest, FindActionNewWeighsValueByDistanceWithAttenuation) {
    // From (7, 10) the two candidates lie on one row at different distances, and me stands on
    // neither tile.
    ASSERT_TRUE(me->MoveTo(Centre(7, 10), nullptr, 0));
    cXObject* table = Make(kTableGUID, 12, 10);  // 5 tiles: motive 3 worth 40
    cXObject* lamp = Make(kLampGUID, 11, 10);    // 4 tiles: motive 3 worth 30
    // The second word packs two things: 7 in the low byte and the attenuation in the high byte.
    // With 100 it is 7 + 25600 = 25607, still within int16_t.
    const int16_t literal = 7;
    // Attenuation 0: the raw value; 100: value / (5 d^2), so the lamp's 0.375 beats the table's 0.32 (over d
    // alone the table would win).
    const struct {
        int16_t attenuation;
        cXObject* chosen;
    } cases[] = {{0, table}, {100, lamp}};
    for (const auto& c : cases) {
        // Clears the 0x10 mark left on the object found in the round before. Without it the table
        // would stay marked after round one, and the search after the loop, which expects the
        // table, would find nothing.
        ASSERT_EQ(Run(kOpStartSearch), kPrimTrue);
        ASSERT_EQ(Run(kOpFindActionNew, 3, static_cast<int16_t>(literal | (c.attenuation << 8))), kPrimTrue)
            << c.attenuation;
        EXPECT_EQ(frame.stackObjectId, c.chosen->GetId()) << c.attenuation;
        EXPECT_EQ(me->GetData(kDataFoundInteraction), 0);
        EXPECT_NE(c.chosen->GetData(kDataFlags) & 0x10, 0);
    }
    // The found one is skipped until the next Start Search; then nothing is left (I am never a candidate).
    ASSERT_EQ(Run(kOpFindActionNew, 3, literal), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, table->GetId());
    // A failed search leaves the stack object as it was. Start Search is what sets it to 0.
    EXPECT_EQ(Run(kOpFindActionNew, 3, literal), kPrimFalse);
    EXPECT_EQ(frame.stackObjectId, table->GetId());
    ASSERT_EQ(Run(kOpStartSearch), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, 0);
    EXPECT_EQ(table->GetData(kDataFlags) & 0x10, 0);

    // Entry 1 of the table is the only one with motive 5; a motive nobody offers finds nothing.
    ASSERT_EQ(Run(kOpFindActionNew, 5, literal), kPrimTrue);
    EXPECT_EQ(me->GetData(kDataFoundInteraction), 1);
    EXPECT_EQ(Run(kOpFindActionNew, 7, literal), kPrimFalse);
    // A running idle countdown on the table and flag 0x20 on the lamp each rule out a candidate.
    // Start Search lifts neither, so although the found marks are gone the search comes back
    // empty.
    table->SetData(kDataIdleCountdown, 2);
    lamp->SetData(kDataFlags, 0x20);
    EXPECT_EQ(Run(kOpStartSearch), kPrimTrue);
    EXPECT_EQ(Run(kOpFindActionNew, 3, literal), kPrimFalse);
    // Motive 7 above was a valid motive without takers and gave false. Motive 16 is out of range
    // and raises instead.
    EXPECT_EQ(RaisedBy(kOpFindActionNew, 16, literal), kPrimErrorMotiveIndex);
}

// The hooks below are lambdas without captures, so they can reach the fixture's module and the
// blocked flag just through globals.
ObjectModule* gModule = nullptr;
int16_t gBlocked = 0;

TEST_F(ObjectPrimitivesTest, FindActionNewRanksByTheValueTheCheckTreeLeaves) {
    gModule = &module;
    InteractionTest::SetHooks(
        [](int16_t id) -> Behavior* {
            cXObject* target = gModule->GetObject(id);
            return target != nullptr ? target->GetDefinition()->GetBehavior() : nullptr;
        },
        [](TreeSim*) { return &gBlocked; });
    Make(kTableGUID, 12, 10);                    // 40
    // The second word is 7, so the attenuation is 0 and the distance to (30, 30) does not count:
    // 90 beats 40. Had the search ranked by the values written in the tables, the radio's entry 0
    // would have lost with 1.
    cXObject* radio = Make(kRadioGUID, 30, 30);  // offers 1, raised to 90; its 100 is refused
    const bool found = Run(kOpFindActionNew, 3, 7) == kPrimTrue;
    // The hooks are static and outlive the test, and ASSERT returns at once on failure. They are
    // removed before the check so that no later test calls into a module that is gone.
    InteractionTest::SetHooks(nullptr, nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(frame.stackObjectId, radio->GetId());
    // Entry 0 shows that the refused 100 of entry 1 was left out, not merely outranked.
    EXPECT_EQ(me->GetData(kDataFoundInteraction), 0);
}

TEST_F(ObjectPrimitivesTest, FindActionPrefersTheValueNearestTheTarget) {
    Make(kTableGUID, 10, 11);                 // 16 sixteenths away: 40 / 16 = 2.5
    cXObject* lamp = Make(kLampGUID, 10, 9);  // 30 / 16 = 1.875
    const int16_t literal = 7 | (7 << 8);
    ASSERT_EQ(Run(kOpFindAction, literal, 3, 2, 2), kPrimTrue);  // at most 2: only the lamp
    EXPECT_EQ(frame.stackObjectId, lamp->GetId());
    // The same bad motive number raises a different error here than in FindActionNew.
    EXPECT_EQ(RaisedBy(kOpFindAction, literal, 16, 2, 0), kPrimErrorInteractionIndex);
}

TEST_F(ObjectPrimitivesTest, FindFunctionalObjectRanksRatingLessDistanceAndNeverRatingZero) {
    cXObject* far = Make(kPlainGUID, 15, 10);                // rating 10, 5 tiles: 5
    cXObject* near = Make(kPlainGUID, 11, 10);               // rating 8, 1 tile: 7
    EXPECT_EQ(Run(kOpFindFunctionalObject, 0), kPrimFalse);  // every rating is 0
    // The rating for function n is read from data 31 + n: 31 for function 0 here, and 38 for
    // function 7 below.
    far->SetData(31, 10);
    near->SetData(31, 8);
    ASSERT_EQ(Run(kOpFindFunctionalObject, 0), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, near->GetId());
    // A running idle countdown takes the nearer object out, so the other wins with 10 - 5 = 5.
    near->SetData(kDataIdleCountdown, 1);
    ASSERT_EQ(Run(kOpFindFunctionalObject, 0), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, far->GetId());
    // The score is 5 - 5 = 0 and the object is still found: a rating of 0 excludes, a score of 0
    // does not.
    far->SetData(38, 5);
    ASSERT_EQ(Run(kOpFindFunctionalObject, 7), kPrimTrue);
    // These give false without an error, as Run would let a TreeError through and fail the test.
    for (int16_t function : {4, 5, 8, -1}) {
        EXPECT_EQ(Run(kOpFindFunctionalObject, function), kPrimFalse) << function;
    }
}

TEST_F(ObjectPrimitivesTest, KillObjectQueuesAndYieldsOnMyself) {
    cXObject* lamp = Make(kLampGUID, 20, 20);
    EXPECT_EQ(Run(kOpKillObject, 1), kPrimFalse);  // no stack object
    EXPECT_EQ(RaisedBy(kOpKillObject, 3), kPrimErrorUnknownSource);
    // Kept because me dangles once ProcessPending has deleted the object.
    const int16_t myId = me->GetId();
    // Declared before the framework double that points to it, so it is destroyed after it.
    cJXDebugStreamW95 debug;
    FrameWorkDouble frameWork;
    frameWork.debugStream = &debug;
    // The object is only queued, so it is still in the module on the next line and goes in
    // ProcessPending. The yield keeps the tree from going on with a deletion pending.
    EXPECT_EQ(Run(kOpKillObject, 0), kPrimYield);
    EXPECT_NE(module.GetObject(myId), nullptr);
    // Going by its own tree is said in the debug stream, naming the object and the tree.
    EXPECT_NE(
        debug.GetText().find("(id " + std::to_string(myId) + ") deletes itself: tree " + std::to_string(frame.treeId)),
        std::string::npos)
        << debug.GetText();
    EXPECT_EQ(debug.GetText().rfind("object \"", 0), 0u) << debug.GetText();
    module.ProcessPending();
    EXPECT_EQ(module.GetObject(myId), nullptr);

    // Run calls through me, so a new object must take its place before the next primitive.
    me = Make(kPlainGUID, 5, 5);
    for (int i = 0; i < ObjectModule::kKillQueueSize; ++i) {
        // No object has id 999, yet the queue accepts it. That fills every place without deleting
        // anything real.
        ASSERT_TRUE(module.KillObjectLater(999));
    }
    frame.stackObjectId = lamp->GetId();
    EXPECT_EQ(Run(kOpKillObject, 1), kPrimFalse);  // the full queue dropped the request
    module.ProcessPending();
    EXPECT_EQ(module.GetObject(lamp->GetId()), lamp);
    // ProcessPending has emptied the queue, so the same request is now taken.
    EXPECT_EQ(Run(kOpKillObject, 1), kPrimTrue);
}

// The third word is the mode. The walk starts from the stack object, and 0 means from the head of
// the list. Mode 4 also takes a GUID in the first word.
TEST_F(ObjectPrimitivesTest, SetToNextObjectWalksTheListByMode) {
    cXObject* guest = Make(kGuestGUID);
    cXObject* lamp = Make(kLampGUID);
    // The list runs newest first: lamp, guest, me.
    ASSERT_EQ(Run(kOpSetToNextObject, 0, 0, 2), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, lamp->GetId());
    ASSERT_EQ(Run(kOpSetToNextObject, 0, 0, 1), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, guest->GetId());
    frame.stackObjectId = 0;
    ASSERT_EQ(Run(kOpSetToNextObject, static_cast<int16_t>(kTableGUID), 0, 4), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, me->GetId());
    EXPECT_EQ(Run(kOpSetToNextObject, 0, 0, 1), kPrimFalse);  // I am the last object
    EXPECT_EQ(frame.stackObjectId, me->GetId());
    // No object has id 77, so there is nowhere to walk on from, and after these two calls the
    // stack object is 0.
    frame.stackObjectId = 77;
    EXPECT_EQ(Run(kOpSetToNextObject, 0, 0, 0), kPrimFalse);
    EXPECT_EQ(Run(kOpSetToNextObject, 0, 0, 3), kPrimFalse);
    EXPECT_EQ(frame.stackObjectId, 0);
}

TEST_F(ObjectPrimitivesTest, SetToNextPartWalksAGroupRoundToItsLead) {
    // Mode 3: from a part to the next part of its group, from the last back to the lead; an object of
    // one tile is no part.
    MemoryDefinition leadPart(4, {{ObjectDefinitionData::kMasterId, 5}, {ObjectDefinitionData::kSubIndex, 0}});
    MemoryDefinition nextPart(4, {{ObjectDefinitionData::kMasterId, 5}, {ObjectDefinitionData::kSubIndex, 1}});
    // The second argument is the lead the part belongs to, null for the lead itself.
    auto* lead = new cXMTObject(&leadPart.definition, nullptr, &module);
    auto* part = new cXMTObject(&nextPart.definition, lead, &module);
    ASSERT_NE(module.AddObject(lead, 0), 0);
    ASSERT_NE(module.AddObject(part, 0), 0);
    struct Case {
        cXObject* from;
        int32_t result;
        int16_t to;
    };
    // Two parts make a round of two: lead to part, part to lead. For me, which is no part, the
    // result is false and the stack object becomes 0.
    const Case cases[] = {{lead, kPrimTrue, part->GetId()}, {part, kPrimTrue, lead->GetId()}, {me, kPrimFalse, 0}};
    for (const Case& c : cases) {
        frame.stackObjectId = c.from->GetId();
        EXPECT_EQ(Run(kOpSetToNextObject, 0, 0, 3), c.result) << c.from->GetId();
        EXPECT_EQ(frame.stackObjectId, c.to) << c.from->GetId();
    }
    // The two definitions are locals that end with this test, while the module is cleared later in
    // TearDown, so the group has to be deleted here.
    module.DeleteObjectNow(lead->GetId(), false);
}

// The third word carries the placement in its low byte and the special in its high byte: 0x100 is
// placement 0 with special 1, and 0x0205 is placement 5 with special 2. The GUID is in the first
// word, with the second left at 0.
TEST_F(ObjectPrimitivesTest, CreateObjectPlacesByModeAndSpecial) {
    // Placement 5: off the plot.
    ASSERT_EQ(Run(kOpCreateObject, static_cast<int16_t>(kLampGUID), 0, 5), kPrimTrue);
    cXObject* created = module.GetObject(frame.stackObjectId);
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, me);
    EXPECT_FALSE(created->IsPlaced());
    // Placement 0: in front (facing north); special 1 refuses a second of the same kind there.
    me->SetData(kDataFacing, 0);
    ASSERT_EQ(Run(kOpCreateObject, static_cast<int16_t>(kLampGUID), 0, 0), kPrimTrue);
    EXPECT_EQ(Cell(10, 9), frame.stackObjectId);
    const int32_t count = module.GetObjectCount();
    EXPECT_EQ(Run(kOpCreateObject, static_cast<int16_t>(kLampGUID), 0, 0x100), kPrimFalse);
    EXPECT_EQ(module.GetObjectCount(), count);
    // A plain object cannot stand on the lamp's tile: created, then deleted.
    EXPECT_EQ(Run(kOpCreateObject, static_cast<int16_t>(kPlainGUID), 0, 0), kPrimFalse);
    EXPECT_EQ(module.GetObjectCount(), count);
    // Placement 1: into my slot 0.
    ASSERT_EQ(Run(kOpCreateObject, static_cast<int16_t>(kPlainGUID), 0, 1), kPrimTrue);
    EXPECT_EQ(me->GetSlotObject(0)->GetId(), frame.stackObjectId);
    // Reset so that no earlier object is at work while the placements that cannot succeed are
    // tried.
    frame.stackObjectId = 0;
    for (int16_t placement : {3, 4, 7}) {
        EXPECT_EQ(Run(kOpCreateObject, static_cast<int16_t>(kLampGUID), 0, placement), kPrimFalse) << placement;
    }
    // No definition has this GUID, so there is nothing to create.
    EXPECT_EQ(Run(kOpCreateObject, 0x99, 0, 5), kPrimFalse);
    // Special 2: the new object's bottom frame learns who made it and what I was working on.
    frame.stackObjectId = 1;
    ASSERT_EQ(Run(kOpCreateObject, static_cast<int16_t>(kLampGUID), 0, 0x0205), kPrimTrue);
    created = module.GetObject(frame.stackObjectId);
    ASSERT_NE(created->GetFrame(0), nullptr);
    EXPECT_EQ(created->GetFrame(0)->locals[0], me->GetId());
    EXPECT_EQ(created->GetFrame(0)->stackObjectId, 1);
}

TEST_F(ObjectPrimitivesTest, DropOntoReadsSlotsFromStackVarsByMode) {
    cXObject* lamp = Make(kLampGUID);
    // Puts the lamp straight into me's slot 0: the second argument is the container and the third
    // its slot, and the point does not matter to the test.
    ASSERT_TRUE(lamp->PlaceAt(Centre(0, 0), me, 0));
    cXObject* shelf = Make(kPlainGUID, 20, 20);
    // Four slots make 3 the last valid index, which the stack variable supplies below.
    shelf->SetContainerSlotCount(4);
    EXPECT_EQ(RaisedBy(kOpDropOnto, 0, 0, 0, 3), kPrimErrorNoStackObject);
    frame.stackObjectId = shelf->GetId();
    EXPECT_EQ(RaisedBy(kOpDropOnto, 0, 7, 0, 3), kPrimErrorSlotMissing);
    // Variable 5 lies beyond the frame's locals and raises instead of being read.
    EXPECT_EQ(RaisedBy(kOpDropOnto, 0, 0, 5, 3), kPrimErrorStackVarIndex);
    frame.locals[2] = 3;
    ASSERT_EQ(Run(kOpDropOnto, 0, 0, 2, 9), kPrimTrue);  // destination: stack var 2
    EXPECT_EQ(shelf->GetSlotObject(3), lamp);
    EXPECT_EQ(me->GetSlotObject(0), nullptr);
    EXPECT_EQ(Run(kOpDropOnto, 0, 0, 0, 1), kPrimFalse);  // nothing left to drop
}

// The second word is the mode: 1 goes into the stack object's slot 0, 2 to the tile it faces, 3 to
// a routing slot, and 5 is not a mode.
TEST_F(ObjectPrimitivesTest, SnapMovesMeBesideOrIntoTheStackObject) {
    cXObject* shelf = Make(kPlainGUID, 20, 20);
    shelf->SetData(kDataFacing, 2);  // east
    frame.stackObjectId = shelf->GetId();
    EXPECT_EQ(RaisedBy(kOpSnapToRoutingSlot, 0, 5), kPrimErrorSnappingMode);
    EXPECT_EQ(RaisedBy(kOpSnapToRoutingSlot, 0, 3), kPrimErrorSlotMissing);  // the shelf has no routing slots
    // The shelf at (20, 20) faces east, so the target is (21, 20), and me's old tile is freed.
    ASSERT_EQ(Run(kOpSnapToRoutingSlot, 0, 2), kPrimTrue);
    EXPECT_EQ(Cell(21, 20), me->GetId());
    EXPECT_EQ(Cell(10, 10), 0);
    ASSERT_EQ(Run(kOpSnapToRoutingSlot, 0, 1), kPrimTrue);
    EXPECT_EQ(shelf->GetSlotObject(0), me);
    shelf->SetData(kDataFacing, 3);  // diagonal facings do not move the point: the shelf's own tile
    // The shelf stands on the target tile itself, so there is no room and the move fails.
    EXPECT_EQ(Run(kOpSnapToRoutingSlot, 0, 2), kPrimFalse);
}

// The same node is run again and again, as a yielding primitive would be: the first call files the
// dialog, later ones look at its state. An answer turns into true or false and removes the entry.
TEST_F(ObjectPrimitivesTest, ShowDialogYieldsUntilAnswered) {
    frame.source = me->GetDefinition()->GetBehavior();
    // The strings are packed by byte: 0x0201 is message 1 and yes 2, 0x0103 is no 3 with the
    // yes/no flag 1.
    ASSERT_EQ(Run(kOpShowDialog, 200, 0x0201, 0x0103), kPrimYield);
    PendingDialog* pending = module.FindPendingDialog(me);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->ownerName, "Table");
    EXPECT_EQ(pending->stringSet, 200);
    EXPECT_EQ(pending->messageString, 1);
    EXPECT_EQ(pending->yesString, 2);
    EXPECT_EQ(pending->noString, 3);
    EXPECT_EQ(pending->yesNo, 1);
    // The test plays the part of whoever shows the dialog by setting the state itself.
    pending->state = kDialogShowing;
    EXPECT_EQ(Run(kOpShowDialog, 200, 0x0201, 0x0103), kPrimYield);
    module.FindPendingDialog(me)->state = kDialogNo;
    EXPECT_EQ(Run(kOpShowDialog, 200, 0x0201, 0x0103), kPrimFalse);
    EXPECT_EQ(module.FindPendingDialog(me), nullptr);
    // The answered dialog is gone, so this files a new one instead of returning the old answer.
    EXPECT_EQ(Run(kOpShowDialog, 200, 1, 0), kPrimYield);
    module.FindPendingDialog(me)->state = kDialogYes;
    EXPECT_EQ(Run(kOpShowDialog, 200, 1, 0), kPrimTrue);
}

TEST_F(ObjectPrimitivesTest, OpcodesOfOtherExecutorsAreRefused) {
    // The last two are the bounds: the opcode count is one past the highest opcode, and -1 is
    // below the lowest.
    const int16_t refused[] = {kOpIdle, kOpExpression, kOpWake, kOpIdleForInput, kPrimitiveOpcodeCount, -1};
    for (const int16_t opcode : refused) {
        EXPECT_EQ(RaisedBy(opcode), kPrimErrorUnsupportedOpcode) << opcode;
    }
}

TEST_F(ObjectPrimitivesTest, StackObjectChecksRaiseInsteadOfReadingOutOfRange) {
    const struct {
        int16_t opcode;
        int16_t w1;
        int16_t error;
    } cases[] = {
        {kOpShowHide, 1, kPrimErrorNoStackObject},          {kOpShowHide, 2, kPrimErrorShowHideParameter},
        {kOpGosubFoundAction, 0, kPrimErrorNoStackObject},  {kOpCallFunctionalTree, 0, kPrimErrorNoStackObject},
        {kOpSnapToRoutingSlot, 1, kPrimErrorNoStackObject}, {kOpUpdate, 0, kPrimErrorNoStackObject}};
    // The stack object is still 0 throughout this loop.
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedBy(c.opcode, 1, c.w1), c.error) << c.opcode;
    }
    cXObject* plain = Make(kPlainGUID);
    frame.stackObjectId = plain->GetId();
    EXPECT_EQ(RaisedBy(kOpGosubFoundAction), kPrimErrorInteractionIndex);  // no tree table
    cXObject* lamp = Make(kLampGUID);
    frame.stackObjectId = lamp->GetId();
    // The lamp's table has a single entry, 0, so -1 and 1 are the nearest indexes on either side
    // of it.
    for (int16_t entry : {-1, 1}) {
        me->SetData(kDataFoundInteraction, entry);
        EXPECT_EQ(RaisedBy(kOpGosubFoundAction), kPrimErrorInteractionIndex) << entry;
    }
    // An id that names no object gives false, while the empty id 0 in the loop above raised an
    // error.
    frame.stackObjectId = 99;
    EXPECT_EQ(Run(kOpGosubFoundAction), kPrimFalse);
}

TEST_F(ObjectPrimitivesTest, GosubAndFunctionalTreesPushFromTheStackObject) {
    cXObject* table = Make(kTableGUID);
    frame.stackObjectId = table->GetId();
    me->SetData(kDataFoundInteraction, 1);
    const int32_t depth = me->GetStackSize();
    // The push lands on me's own stack, not on the fixture's frame, so the results are read from
    // GetTopFrame. No transition means the calling node does not move on, since the new frame runs
    // first.
    ASSERT_EQ(Run(kOpGosubFoundAction), kPrimNoTransition);
    EXPECT_EQ(me->GetStackSize(), depth + 1);
    // Entry 1 was the found one, hence tree 4096 + 1 = 4097.
    EXPECT_EQ(me->GetTopFrame()->treeId, kActionTree + 1);
    EXPECT_EQ(me->GetTopFrame()->stackObjectId, table->GetId());
    EXPECT_NE(me->GetData(kDataFlags) & 0x80, 0);
    ASSERT_EQ(Run(kOpCallFunctionalTree, 0), kPrimNoTransition);
    EXPECT_EQ(me->GetTopFrame()->treeId, kFunctionTree);
    EXPECT_EQ(Run(kOpCallFunctionalTree, 1), kPrimFalse);  // no tree for function 1
}

// The first word packs the entry in its low byte and, in its high byte, the stack variable that
// holds the target's id. The person to act is the stack object.
TEST_F(ObjectPrimitivesTest, PushActionChecksTargetAndPerson) {
    cXObject* lamp = Make(kLampGUID);
    cXObject* plain = Make(kPlainGUID);
    cXObject* guest = Make(kGuestGUID);
    frame.locals[1] = lamp->GetId();
    const int16_t onLamp = 0x0100;  // entry 0, stack var 1
    EXPECT_EQ(RaisedBy(kOpPushAction, onLamp), kPrimErrorNoStackObject);
    frame.stackObjectId = plain->GetId();
    EXPECT_EQ(RaisedBy(kOpPushAction, onLamp), kPrimErrorNotAPerson);
    frame.stackObjectId = guest->GetId();
    EXPECT_EQ(Run(kOpPushAction, onLamp), kPrimFalse);  // a person-type object that keeps no queue
    // Entry 1 does not exist on the lamp. It raises even though this guest keeps no queue, so the
    // arguments are checked before the queue is.
    EXPECT_EQ(RaisedBy(kOpPushAction, 0x0101), kPrimErrorInteractionIndex);
    EXPECT_EQ(RaisedBy(kOpPushAction, 0x0500), kPrimErrorStackVarIndex);
    frame.locals[1] = plain->GetId();
    EXPECT_EQ(RaisedBy(kOpPushAction, onLamp), kPrimErrorNoTreeTable);
    frame.locals[1] = 99;
    EXPECT_EQ(RaisedBy(kOpPushAction, onLamp), kPrimErrorPushActionObject);
}

TEST_F(ObjectPrimitivesTest, SoundsStringsAndTheObjectInFront) {
    iResFile* own = frame.source->GetPrivateFile();
    iResFile* global = frame.source->GetGlobalFile();
    cXObject* lamp = Make(kLampGUID, 10, 9);
    frame.stackObjectId = lamp->GetId();
    {
        RecordingSounds sounds;
        // 0x0003 and 0x00FF share their two low bits but differ in looping and owner, so the word
        // cannot be read by those bits alone.
        EXPECT_EQ(Run(kOpPlaySound, 300, 0, 0x0003), kPrimTrue);  // looped, for the stack object
        EXPECT_EQ(Run(kOpPlaySound, 300, 0, 0x00FF), kPrimTrue);  // once, for me
        EXPECT_EQ(Run(kOpPlaySound, 301, 0, 0), kPrimTrue);       // not in the object's file: the global file is asked
        using Play = RecordingSounds::Play;
        EXPECT_EQ(sounds.plays, (std::vector<Play>{{own, 300, true, lamp->GetId()},
                                                   {own, 300, false, me->GetId()},
                                                   {own, 301, false, me->GetId()},
                                                   {global, 301, false, me->GetId()}}));
        EXPECT_EQ(Run(kOpKillSounds, 1), kPrimTrue);  // the stack object's sounds stop
        EXPECT_EQ(Run(kOpKillSounds, 0), kPrimTrue);  // mine
        EXPECT_EQ(sounds.stopped, (std::vector<int32_t>{lamp->GetId(), me->GetId()}));
    }
    // No sounds are installed any more, and the primitive still reports success.
    EXPECT_EQ(Run(kOpPlaySound, 300, 0, 0), kPrimTrue);

    ShowStringListener listener;
    EXPECT_EQ(Run(kOpShowString, 200, 1), kPrimTrue);
    EXPECT_EQ(listener.shown, "Table : Hello #" + std::to_string(me->GetId()));
    listener.shown.clear();
    // A string or a set the file lacks shows nothing, and says why once.
    for (const int16_t set : {200, 201}) {
        // Reports pile up over the run, so the test compares with the count taken just before. Two
        // identical calls must add exactly one.
        const size_t before = host::Summary().reports.size();
        EXPECT_EQ(Run(kOpShowString, set, 2), kPrimTrue);
        EXPECT_EQ(Run(kOpShowString, set, 2), kPrimTrue);
        EXPECT_EQ(listener.shown, "");
        const std::vector<std::string> reports = host::Summary().reports;
        ASSERT_EQ(reports.size(), before + 1) << set;
        EXPECT_NE(reports.back().find(set == 200 ? "Objects\": string set 200 has no string 2; the message is not shown"
                                                 : "Objects\": string set 201 cannot be read ("),
                  std::string::npos)
            << reports.back();
    }
    // A damaged set shows what it holds and is said once a run: when its object loaded, not again when
    // it is shown, nor as the strings it lost.
    EXPECT_EQ(Run(kOpShowString, 202, 1), kPrimTrue);
    // String 3 is promised by the count but not there. No command is sent, so the listener keeps
    // the text of the call before.
    EXPECT_EQ(Run(kOpShowString, 202, 3), kPrimTrue);
    EXPECT_EQ(listener.shown, "Table : Hi #" + std::to_string(me->GetId()));
    int said = 0;
    // The find result is compared with npos and added as 0 or 1, so said counts the reports that
    // carry the damage message.
    for (const std::string& report : host::Summary().reports) {
        EXPECT_EQ(report.find("string set 202 has no string"), std::string::npos) << report;
        said += report.find(folder.File("Objects") +
                            "\": string set 202 is damaged (its count says 3 strings but 1 fit in it); the "
                            "texts it lacks are not shown") != std::string::npos;
    }
    EXPECT_EQ(said, 1);

    frame.stackObjectId = 0;
    me->SetData(kDataFacing, 0);
    ASSERT_EQ(Run(kOpGetObjectInFront), kPrimTrue);
    EXPECT_EQ(frame.stackObjectId, lamp->GetId());
    // Facing 4 is south, towards the empty tile (10, 11). Unlike a failed action search, this
    // failure sets the stack object to 0.
    me->SetData(kDataFacing, 4);
    EXPECT_EQ(Run(kOpGetObjectInFront), kPrimFalse);
    EXPECT_EQ(frame.stackObjectId, 0);
    ASSERT_TRUE(me->MoveTo(Centre(10, 1), nullptr, 0));
    me->SetData(kDataFacing, 0);
    EXPECT_EQ(Run(kOpGetObjectInFront), kPrimFalse);  // tile row 0 is outside the plot
}

}  // namespace
