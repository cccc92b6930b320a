/*
 * Tests the animator in two ways: as a saved record, and as the driver of a person in a small
 * world without graphics. The record tests build bytes by hand, feed them through the stream and
 * expect either exact fields or a refusal. The motion tests share a fixture that places one
 * person, ties the animator to it and captures debug text. They then start walks, animations,
 * reaches or outfit changes and check the answer, the person's state and any message. Walks
 * advance only through repeated calls of Update, and StopWalk brings the animator back to idle.
 */
#include "anim/animator/TAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/TreeSim.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Keeps the scene point a context is placed at.
class ScenePointSurface : public ObjectDrawSurface {
public:
    int32_t GetFrameCount(const SpriteSet*, int16_t) override { return 0; }
    int32_t GetFrameVerticalOffset(const SpriteSet*, int16_t, int32_t) override { return 0; }
    DrawRect DrawSprite(const SpriteSet*, int16_t, int32_t, int32_t, int32_t, int32_t, ObjectDrawContext&,
                        bool) override {
        return DrawRect{};
    }
    void Project(ObjectDrawContext&) override {}
    DrawRect DrawLabelBox(int32_t, int32_t, int32_t, ConstPStr, int32_t) override { return DrawRect{}; }
    // Answers that the point was placed and keeps a copy, so a test can read where the animator
    // put a context; the drawing methods do nothing.
    bool PlaceAtScene(ObjectDrawContext&, const float at[3]) override {
        std::copy(at, at + 3, scene);
        return true;
    }
    float scene[3] = {0.0f, 0.0f, 0.0f};
};

// Little-endian bytes, built without the stream.
struct Bytes {
    std::vector<uint8_t> data;
    // Writes the lowest byte first and cuts the value to the given width. 0xFFFF with width 2
    // gives two bytes FF, which a signed 16-bit field reads as -1.
    Bytes& Int(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            data.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    Bytes& F32(float value) {
        uint8_t raw[4];
        // Copies the float as it lies in memory, which gives little-endian bytes only on a
        // little-endian machine.
        std::memcpy(raw, &value, 4);
        data.insert(data.end(), raw, raw + 4);
        return *this;
    }
};

// Takes its own copy of the bytes, since the stream wants a pointer it could also write through.
// The check at the end holds the load to using up the whole record.
void Read(TAnimator& animator, std::vector<uint8_t> data, uint32_t version) {
    ReconStream reader(data.data(), static_cast<int32_t>(data.size()), ReconStream::kRead, 0);
    animator.Reconstitute(reader, version);
    reader.ExpectEnd();
}

TEST(TAnimatorTest, TheRecordRoundTripsInEveryModeAndVersion) {
    for (const uint32_t version : {19u, 13u, 12u}) {
        SCOPED_TRACE(version);
        TAnimator saved;
        saved.h = 12.5f;
        saved.v = -3.0f;
        saved.direction = 1.75f;
        saved.routeIndex = 1;
        saved.route = {WorldPoint{.v = 20, .h = 10}, WorldPoint{.v = 40, .h = 30}};
        saved.eventCount = 2;
        saved.animating = 1;

        // A stream without a buffer only counts, so the first pass gives the size to allocate and
        // the second fills it. Both must take the same path through the fields, or the positions
        // would differ.
        ReconStream counter;
        saved.Reconstitute(counter, version);
        std::vector<uint8_t> data(static_cast<size_t>(counter.position));
        ReconStream writer(data.data(), counter.position, ReconStream::kWrite, 0);
        saved.Reconstitute(writer, version);
        EXPECT_EQ(writer.position, counter.position);

        Bytes expected;
        // Three floats, two 16-bit numbers and two points of eight bytes make 32 bytes. Each point
        // is stored with h before v, the reverse of the order in which WorldPoint is initialised
        // above.
        expected.F32(12.5f).F32(-3.0f).F32(1.75f).Int(1, 2).Int(2, 2).Int(10, 4).Int(20, 4).Int(30, 4).Int(40, 4);
        // From version 13 on the event count and the animating flag follow, which brings the
        // record to 40 bytes.
        if (version >= 13) {
            expected.Int(2, 4).Int(1, 4);
        }
        EXPECT_EQ(data, expected.data);

        TAnimator loaded;
        Read(loaded, data, version);
        EXPECT_EQ(loaded.h, 12.5f);
        EXPECT_EQ(loaded.direction, 1.75f);
        ASSERT_EQ(loaded.route.size(), 2u);
        EXPECT_EQ(loaded.route[1].h, 30);
        EXPECT_EQ(loaded.route[1].v, 40);
        EXPECT_EQ(loaded.IsWalking(), 1);
        // Version 12 has no such field, so the count stays at the zero of a new animator.
        EXPECT_EQ(loaded.eventCount, version >= 13 ? 2 : 0);
    }
}

TEST(TAnimatorTest, ARecordWithoutARouteIsNotWalking) {
    Bytes record;
    record.F32(1).F32(2).F32(0).Int(0xFFFF, 2).Int(0, 2).Int(0, 4).Int(0, 4);
    TAnimator loaded;
    // Set beforehand to show that loading replaces the walking state instead of leaving an old one
    // in place.
    loaded.walkingState = TAnimator::kWalking;
    Read(loaded, record.data, 19);
    EXPECT_EQ(loaded.IsWalking(), 0);
    EXPECT_TRUE(loaded.route.empty());
}

TEST(TAnimatorTest, ImpossibleRoutesAndShortRecordsAreRefused) {
    struct Case {
        const char* name;
        uint32_t routeIndex;
        uint32_t count;
        int points;
        bool events;
    };
    // A route index must be -1 or lie below the count. The case that claims 3 points but has 2
    // needs 24 bytes for them: in newer versions the 16 bytes of points and 8 of event fields
    // supply just that, and then nothing is left for the event fields.
    const Case cases[] = {
        {"negative count", 0xFFFF, 0xFFFF, 0, true}, {"count beyond the record", 0, 3, 2, true},
        {"oversized count", 0, 0x7FFF, 0, true},     {"index below -1", 0xFFFE, 1, 1, true},
        {"events missing", 0, 1, 1, false},          {"index at the count", 2, 2, 2, true},
        {"index without a route", 0, 0, 0, true},    {"index far past the count", 40, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes record;
        record.F32(1).F32(2).F32(0).Int(c.routeIndex, 2).Int(c.count, 2);
        for (int i = 0; i < c.points; ++i) {
            record.Int(5, 4).Int(6, 4);
        }
        if (c.events) {
            record.Int(0, 4).Int(0, 4);
        }
        for (uint32_t version : {12u, 13u, 19u}) {
            Bytes saved = record;
            if (version < 13 && c.events) {
                // Version 12 ends after the route, so the eight bytes of event fields are cut off;
                // left in, they would be surplus and could cause a refusal for another reason.
                saved.data.resize(saved.data.size() - 8);
            }
            // Without event fields this record is complete and valid in version 12, so there would
            // be nothing to refuse.
            if (version < 13 && !c.events) {
                continue;
            }
            TAnimator loaded;
            EXPECT_THROW(Read(loaded, saved.data, version), ReconError) << version;
        }
    }
}

TEST(TAnimatorTest, PositionsOffAnyLotAndDirectionsThatAreNoAngleAreRefused) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    // 2.2e9 does not fit a signed 32-bit integer, whose limit is about 2.147e9, but -3e7 does and
    // is refused too, so the bound is tighter than the integer range.
    const struct {
        const char* name;
        float h, v, direction;
        bool refused;
    } cases[] = {
        {"on the lot", 120, 88, 1.5f, false},    {"far along h", 2.2e9f, 88, 0, true},
        {"far along v", 120, -3e7f, 0, true},    {"h not a number", kNaN, 88, 0, true},
        {"infinite v", 120, kInfinity, 0, true}, {"direction not a number", 120, 88, kNaN, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes record;
        // Index -1 with an empty route is valid, which leaves the floats as the only possible
        // reason for a refusal.
        record.F32(c.h).F32(c.v).F32(c.direction).Int(0xFFFF, 2).Int(0, 2).Int(0, 4).Int(0, 4);
        TAnimator loaded;
        if (c.refused) {
            EXPECT_THROW(Read(loaded, record.data, 19), ReconError);
        } else {
            EXPECT_NO_THROW(Read(loaded, record.data, 19));
        }
    }
}

WorldPoint Centre(int x, int y) {
    // Tiles are 16 units wide and 8 reaches the middle: tile (12, 10) gives h = 200 and v = 168.
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

// Starts each test with a person standing at the centre of tile (10, 10), already known to the
// animator. The world is set before the person is placed, and the person is placed before the
// animator is tied to it.
class HeadlessMotionTest : public ::testing::Test {
protected:
    HeadlessMotionTest() : world(64), furniture(4), personDefinition(ObjectDefinitionData::kTypePerson) {
        module.SetWorld(&world);
        person = new cXObject(&personDefinition.definition, &module);
        person->InitFromDefinition();
        module.AddObject(person, 0);
        EXPECT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
        animator.SetupCharacter(person);
        frameWork.debugStream = &debugStream;
    }
    // What the controller wrote to the debug stream since the last call.
    std::string TakeDebugText() {
        const std::string text = debugStream.GetText();
        // The start is capped at the text's length because substr throws when it begins past the
        // end, as it would if the stream had become shorter.
        std::string fresh = text.substr(std::min(textTaken, text.size()));
        textTaken = text.size();
        return fresh;
    }
    int TicksUntilStill() {
        int ticks = 0;
        // The cap turns a walk that never ends into a failed status check instead of a test that
        // hangs.
        while (animator.GetWalkStatus() == TAnimator::kWalkUnderWay && ticks < 10000) {
            animator.Update();
            ++ticks;
        }
        return ticks;
    }

    // Members are destroyed in reverse order, so the animator goes before the module, and the
    // module before the definitions and the world it was given.
    cFixedWorld world;
    MemoryDefinition furniture;
    MemoryDefinition personDefinition;
    ObjectModule module;
    cXObject* person = nullptr;
    TAnimator animator;
    FrameWorkDouble frameWork;
    cJXDebugStreamW95 debugStream;
    size_t textTaken = 0;
};

TEST_F(HeadlessMotionTest, AWalkFollowsTheRouteAndEndsOnItsLastLegFacingTheLastPoint) {
    // Before any walk has started the status reads as refused, not as arrived.
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkRefused);
    // Two tiles east, then the point south that only gives the heading.
    const std::vector<WorldPoint> route = {Centre(10, 10), Centre(12, 10), Centre(12, 11)};
    animator.StartWalk(route);
    EXPECT_EQ(animator.IsWalking(), 1);
    int ticks = 0;
    float farthest = 0.0f;
    while (animator.GetWalkStatus() == TAnimator::kWalkUnderWay && ticks < 1000) {
        animator.Update();
        ++ticks;
        // Never off the straight leg by more than a unit.
        EXPECT_NEAR(animator.v, static_cast<float>(Centre(10, 10).v), 1.0f) << ticks;
        farthest = std::max(farthest, animator.h);
    }
    EXPECT_LT(ticks, 1000);
    // Allows two units of overshoot past the end at h = 200; the person itself must still finish
    // exactly on the centre.
    EXPECT_LE(farthest, static_cast<float>(Centre(12, 10).h) + 2.0f);
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkArrived);
    EXPECT_EQ(person->GetPosition().h, Centre(12, 10).h);
    EXPECT_EQ(person->GetPosition().v, Centre(12, 10).v);
    // Facing south, toward the last point.
    EXPECT_EQ(person->GetData(kDataFacing), 4);
    // Arriving does not end the walk by itself here: the test calls StopWalk and only then expects
    // an idle animator.
    animator.StopWalk();
    EXPECT_TRUE(animator.IsIdle());
    EXPECT_EQ(animator.IsWalking(), 0);
}

TEST_F(HeadlessMotionTest, ARouteOfFewerThanTwoPointsHasArrivedAtOnce) {
    // With no points there is nowhere to go, so the first update reports arrival and the person
    // stays where it is.
    animator.StartWalk({});
    animator.Update();
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkArrived);
    EXPECT_EQ(person->GetPosition().h, Centre(10, 10).h);
    animator.StopWalk();
    // Its one point is the nearest point of the route: the walk ends there.
    animator.StartWalk({Centre(10, 11)});
    animator.Update();
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkArrived);
    // The single point lies one tile south, so v goes from 168 to 11 * 16 + 8 = 184.
    EXPECT_EQ(person->GetPosition().v, Centre(10, 11).v);
    EXPECT_EQ(animator.routeIndex, -1);
}

TEST_F(HeadlessMotionTest, AWalkEndsWherePlacementLetsThePersonInUnlessAnotherPersonStandsThere) {
    const struct {
        const char* what;
        bool surface;         // the object on the end tile holds what steps on it in its slot 0
        bool personOnTop;     // another person already stands there
        bool objectIsPerson;  // the object on the end tile is itself a person
        int32_t status;
    } cases[] = {
        {"a thing", false, false, false, TAnimator::kWalkRefused},
        {"a surface such as a doorway", true, false, false, TAnimator::kWalkArrived},
        {"a doorway with someone in it", true, true, false, TAnimator::kWalkRefused},
        {"another person", false, false, true, TAnimator::kWalkRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* there = new cXObject(c.objectIsPerson ? &personDefinition.definition : &furniture.definition, &module);
        there->InitFromDefinition();
        module.AddObject(there, 0);
        if (c.surface) {
            there->SetData(kDataFlags, kSurfaceFlag);
        }
        ASSERT_TRUE(there->PlaceAt(Centre(11, 10), nullptr, 0));
        cXObject* other = nullptr;
        if (c.personOnTop) {
            other = new cXObject(&personDefinition.definition, &module);
            other->InitFromDefinition();
            module.AddObject(other, 0);
            ASSERT_TRUE(other->PlaceAt(Centre(11, 10), nullptr, 0));
            ASSERT_EQ(other->GetData(kDataContainerId), there->GetId());
        }
        // The walk is to end on tile (11, 10), where the object stands; the third point only gives
        // the heading.
        animator.StartWalk({Centre(10, 10), Centre(11, 10), Centre(12, 10)});
        TicksUntilStill();
        EXPECT_EQ(animator.GetWalkStatus(), c.status);
        const bool arrived = c.status == TAnimator::kWalkArrived;
        EXPECT_EQ(person->GetPosition().h == Centre(11, 10).h, arrived);
        // On arrival the person is held by the object, so its container is that object's id; after
        // a refusal it has no container, which reads as 0.
        EXPECT_EQ(person->GetData(kDataContainerId), arrived ? there->GetId() : 0);
        animator.StopWalk();
        // Puts the person back for the next case. The move goes around the animator, which
        // therefore has to be told that its own position is out of date.
        ASSERT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
        animator.InvalidatePosition();
        // Whoever stands in the object is deleted before the object that holds it.
        if (other != nullptr) {
            module.DeleteObjectNow(other->GetId(), false);
        }
        module.DeleteObjectNow(there->GetId(), false);
    }
}

// Operands of "Animate New": id, fallback, table and flags, expected event count.
std::vector<int16_t> AnimateOperands(int16_t id, uint8_t flags, uint8_t count) {
    // The third operand packs two bytes, the table 2 in the low one and the flags in the high one:
    // flags 2 give 0x0202. In these tests flag 1 picks the posture layer, 2 runs the events
    // backwards and 4 takes the id from a local.
    return {id, 0, static_cast<int16_t>(2 | (flags << 8)), count};
}

TEST_F(HeadlessMotionTest, AnimateTakesEventsInOrderAndFiresTheMissingOnesAsSubstitutes) {
    // Each call answers kPrimFalse with an event number in local 0, kPrimYield after dropping an
    // unexpected event, or kPrimTrue at the end. In the misordered case 1 is waiting where 0 is
    // due, so it is dropped with a yield; then 0 is taken, and since 1 is gone a substitute is
    // fired for it.
    const struct {
        const char* what;
        uint8_t flags;
        uint8_t count;
        std::vector<int32_t> events;  // waiting before the first call
        // Each call's answer and, for answer 0, local 0.
        std::vector<std::pair<int32_t, int16_t>> calls;
        // What the calls wrote to the debug stream.
        std::string debug;
    } cases[] = {
        {"in order", 0, 3, {0, 1, 2}, {{kPrimFalse, 0}, {kPrimFalse, 1}, {kPrimFalse, 2}, {kPrimTrue, 0}}, ""},
        {"backwards", 2, 3, {2, 1, 0}, {{kPrimFalse, 2}, {kPrimFalse, 1}, {kPrimFalse, 0}, {kPrimTrue, 0}}, ""},
        {"missing events as substitutes",
         0,
         3,
         {0},
         {{kPrimFalse, 0}, {kPrimFalse, 1}, {kPrimFalse, 2}, {kPrimTrue, 0}},
         ": Animation UNKNOWN deficient in events.\nFiring substitute event #1\n"
         ": Animation UNKNOWN deficient in events.\nFiring substitute event #2\n"},
        {"missing backwards",
         2,
         2,
         {},
         {{kPrimFalse, 1}, {kPrimFalse, 0}, {kPrimTrue, 0}},
         ": Animation UNKNOWN deficient in events.\nFiring substitute event #1\n"
         ": Animation UNKNOWN deficient in events.\nFiring substitute event #0\n"},
        {"an extra event waits",
         0,
         1,
         {5, 0},
         {{kPrimYield, 0}, {kPrimFalse, 0}, {kPrimTrue, 0}},
         ": Expected event 0 instead of 5 in animation UNKNOWN.\n"},
        {"misordered",
         0,
         2,
         {1, 0},
         {{kPrimYield, 0}, {kPrimFalse, 0}, {kPrimFalse, 1}, {kPrimTrue, 0}},
         ": Expected event 0 instead of 1 in animation UNKNOWN.\n"
         ": Animation UNKNOWN deficient in events.\nFiring substitute event #1\n"},
        {"no events", 0, 0, {}, {{kPrimTrue, 0}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TreeStackFrame frame{};
        frame.localCount = 4;
        const std::vector<int16_t> operands = AnimateOperands(7, c.flags, c.count);
        // As if the animation had started (which empties the ring) and its skill fired these events.
        animator.animating = 1;
        animator.motionState = TAnimator::kStateAnimating;
        // One animator serves all the cases, so the count and the ring are cleared before each.
        animator.eventCount = 0;
        animator.EmptyEventRing();
        for (int32_t event : c.events) {
            ASSERT_TRUE(animator.QueueEvent(event));
        }
        size_t call = 0;
        for (const auto& [answer, local] : c.calls) {
            // No event has the number -1, so a call that answers kPrimFalse without storing its
            // event is noticed.
            frame.locals[0] = -1;
            EXPECT_EQ(animator.Animate(&frame, operands.data()), answer) << "call " << call;
            if (answer == kPrimFalse) {
                EXPECT_EQ(frame.locals[0], local) << "call " << call;
            }
            ++call;
        }
        EXPECT_EQ(animator.animating, 0);
        EXPECT_TRUE(animator.IsIdle());
        // Reading the text also marks it as taken, so the next case sees only its own messages.
        EXPECT_EQ(TakeDebugText(), c.debug);
    }
}

TEST_F(HeadlessMotionTest, AnimateStartsByEmptyingTheRingAndIdZeroStopsItsLayer) {
    TreeStackFrame frame{};
    frame.localCount = 4;
    // Left over from before the start; the failed pop further down shows that starting threw it
    // away, even though no skill was found.
    ASSERT_TRUE(animator.QueueEvent(4));
    const std::vector<int16_t> start = AnimateOperands(7, 0, 0);
    EXPECT_EQ(animator.Animate(&frame, start.data()), kPrimTrue);
    // The person's definition names no skill 7.
    EXPECT_EQ(TakeDebugText(), "Could not start animation [skillName NULL!], id 7\n");
    int32_t event = -1;
    EXPECT_FALSE(animator.PopEvent(&event));
    // The posture layer's id 0 answers at once and leaves the main animation alone.
    animator.animating = 1;
    animator.motionState = TAnimator::kStateAnimating;
    const std::vector<int16_t> posture = AnimateOperands(0, 1, 0);
    EXPECT_EQ(animator.Animate(&frame, posture.data()), kPrimTrue);
    EXPECT_EQ(animator.animating, 1);
    // The main layer's id 0 ends it.
    const std::vector<int16_t> stop = AnimateOperands(0, 0, 0);
    EXPECT_EQ(animator.Animate(&frame, stop.data()), kPrimTrue);
    EXPECT_EQ(animator.animating, 0);
    EXPECT_TRUE(animator.IsIdle());
    // An id from a local outside the frame is a behaviour error.
    const std::vector<int16_t> local = AnimateOperands(9, 4, 0);
    // With flag 4 the 9 is the number of a local, and the frame has only 4.
    EXPECT_THROW(animator.Animate(&frame, local.data()), TreeError);
}

TEST_F(HeadlessMotionTest, WithoutAFigureNoReachStartsAndOutfitsStay) {
    EXPECT_FALSE(animator.StartReach(1.0f, 1));
    EXPECT_EQ(TakeDebugText(), "Could not start reach animation [skillName NULL!]!\n");
    // No band reaches that high: nothing is tried.
    EXPECT_FALSE(animator.StartReach(4.0f, 1));
    EXPECT_EQ(TakeDebugText(), "");
    EXPECT_TRUE(animator.IsIdle());
    // The call answers 1, but the index and the countdown keep their -1, so no change is left
    // pending.
    EXPECT_EQ(animator.ChangeOutfit(9, 5), 1);
    EXPECT_EQ(animator.outfitIndex, -1);
    EXPECT_EQ(animator.outfitCountdown, -1);

    ScenePointSurface surface;
    ObjectDrawContext context;
    context.surface = &surface;
    EXPECT_FALSE(animator.GetHandLocation(context, 3));
    animator.Update();
    // Without a figure the hand is where the person stands, and there is no head to draw over.
    ASSERT_TRUE(animator.GetHandLocation(context, 1));
    // World h becomes the third scene coordinate and world v the first, both scaled by the same
    // factor.
    EXPECT_FLOAT_EQ(surface.scene[2], kSceneUnitsPerWorldUnit * static_cast<float>(Centre(10, 10).h));
    EXPECT_FLOAT_EQ(surface.scene[0], kSceneUnitsPerWorldUnit * static_cast<float>(Centre(10, 10).v));
    EXPECT_FALSE(animator.GetHeadLocation(context, 2));
    // Filled with values of its own so that a call which leaves the anchor untouched can be told
    // from one that writes zeros.
    WorldPoint anchor{.v = 7, .h = 9};
    animator.GetAnchorPosition(&anchor);
    EXPECT_EQ(anchor.h, 9);
    EXPECT_EQ(animator.GetAnchorName(), nullptr);
}

}  // namespace
