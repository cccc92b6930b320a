#include "anim/TAnimator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/TreeSim.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Little-endian bytes, built without the stream.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& Int(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            data.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    Bytes& F32(float value) {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        data.insert(data.end(), raw, raw + 4);
        return *this;
    }
};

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

        ReconStream counter;
        saved.Reconstitute(counter, version);
        std::vector<uint8_t> data(static_cast<size_t>(counter.position));
        ReconStream writer(data.data(), counter.position, ReconStream::kWrite, 0);
        saved.Reconstitute(writer, version);
        EXPECT_EQ(writer.position, counter.position);

        Bytes expected;
        expected.F32(12.5f).F32(-3.0f).F32(1.75f).Int(1, 2).Int(2, 2).Int(10, 4).Int(20, 4).Int(30, 4).Int(40, 4);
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
        EXPECT_EQ(loaded.eventCount, version >= 13 ? 2 : 0);
    }
}

TEST(TAnimatorTest, ARecordWithoutARouteIsNotWalking) {
    Bytes record;
    record.F32(1).F32(2).F32(0).Int(0xFFFF, 2).Int(0, 2).Int(0, 4).Int(0, 4);
    TAnimator loaded;
    loaded.walking = true;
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
                saved.data.resize(saved.data.size() - 8);
            }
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
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

class HeadlessMotionTest : public ::testing::Test {
protected:
    HeadlessMotionTest() : world(64), furniture(4), personDefinition(ObjectDefinitionData::kTypePerson) {
        module.SetWorld(&world);
        person = new cXObject(&personDefinition.definition, &module);
        person->InitFromDefinition();
        module.AddObject(person, 0);
        EXPECT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
        animator.SetupCharacter(person);
    }
    int TicksUntilStill() {
        int ticks = 0;
        while (animator.GetWalkStatus() == TAnimator::kWalkUnderWay && ticks < 10000) {
            animator.Update();
            ++ticks;
        }
        return ticks;
    }

    cFixedWorld world;
    MemoryDefinition furniture;
    MemoryDefinition personDefinition;
    ObjectModule module;
    cXObject* person = nullptr;
    TAnimator animator;
};

TEST_F(HeadlessMotionTest, AWalkFollowsItsPointsAtAFixedSpeedAndPlacesThePersonAtTheEnd) {
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkRefused);
    animator.Update();
    EXPECT_TRUE(animator.positionKnown);
    EXPECT_EQ(animator.h, 168.0f);
    // Two tiles east, then one south: 48 units.
    animator.StartWalk({Centre(10, 10), Centre(12, 10), Centre(12, 11)});
    EXPECT_FALSE(animator.IsIdle());
    EXPECT_FALSE(animator.IsInterruptible());
    for (int i = 0; i < 10; ++i) {
        animator.Update();
    }
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkUnderWay);
    EXPECT_FLOAT_EQ(animator.h, 168.0f + 10 * TAnimator::kWalkSpeed);
    EXPECT_EQ(person->GetPosition().h, Centre(10, 10).h);  // placed only on arrival
    const int rest = TicksUntilStill();
    EXPECT_EQ(10 + rest, static_cast<int>(48 / TAnimator::kWalkSpeed));
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkArrived);
    EXPECT_EQ(person->GetPosition().h, Centre(12, 11).h);
    EXPECT_EQ(person->GetPosition().v, Centre(12, 11).v);
    EXPECT_TRUE(animator.IsIdle());
}

TEST_F(HeadlessMotionTest, ARefusedEndPointEndsTheWalkWithStatusZero) {
    auto* table = new cXObject(&furniture.definition, &module);
    table->InitFromDefinition();
    module.AddObject(table, 0);
    ASSERT_TRUE(table->PlaceAt(Centre(11, 10), nullptr, 0));
    animator.StartWalk({Centre(10, 10), Centre(11, 10)});
    TicksUntilStill();
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkRefused);
    EXPECT_EQ(person->GetPosition().h, Centre(10, 10).h);

    animator.StartWalk({Centre(10, 10), Centre(10, 14)});
    animator.Update();
    animator.StopWalk();
    EXPECT_EQ(animator.IsWalking(), 0);
    EXPECT_EQ(animator.targetV, animator.v);
}

TEST_F(HeadlessMotionTest, ARouteOfFewerThanTwoPointsHasArrivedAtOnce) {
    animator.StartWalk({});
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkRefused);
    EXPECT_EQ(animator.IsWalking(), 0);
    // Its one point is where the walk ends, without a step.
    animator.StartWalk({Centre(10, 11)}, true);
    EXPECT_EQ(animator.GetWalkStatus(), TAnimator::kWalkArrived);
    EXPECT_EQ(animator.IsWalking(), 0);
    EXPECT_EQ(animator.routeIndex, -1);
    EXPECT_EQ(person->GetPosition().v, Centre(10, 11).v);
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
        animator.StartWalk({Centre(10, 10), Centre(11, 10)});
        TicksUntilStill();
        EXPECT_EQ(animator.GetWalkStatus(), c.status);
        const bool arrived = c.status == TAnimator::kWalkArrived;
        EXPECT_EQ(person->GetPosition().h, arrived ? Centre(11, 10).h : Centre(10, 10).h);
        EXPECT_EQ(person->GetData(kDataContainerId), arrived ? there->GetId() : 0);
        ASSERT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
        if (other != nullptr) {
            module.DeleteObjectNow(other->GetId(), false);
        }
        module.DeleteObjectNow(there->GetId(), false);
    }
}

TEST_F(HeadlessMotionTest, AnimationsAndReachesEndAfterAFixedTime) {
    TreeStackFrame frame{};
    const int16_t operands[4] = {};
    EXPECT_EQ(animator.Animate(&frame, operands), kPrimYield);
    EXPECT_FALSE(animator.IsAnimationDone());
    for (int i = 1; i < TAnimator::kAnimationTicks; ++i) {
        animator.Update();
        EXPECT_EQ(animator.Animate(&frame, operands), kPrimYield) << i;
    }
    animator.Update();
    EXPECT_EQ(animator.Animate(&frame, operands), kPrimTrue);
    EXPECT_TRUE(animator.IsIdle());

    int32_t event = -1;
    EXPECT_FALSE(animator.PopEvent(&event));
    EXPECT_TRUE(animator.StartReach(3.0f, 0));
    EXPECT_TRUE(animator.PopEvent(&event));
    EXPECT_EQ(event, TAnimator::kReachEvent);
    EXPECT_FALSE(animator.PopEvent(&event));
    animator.StopAnimation();
    EXPECT_TRUE(animator.IsAnimationDone());
}

TEST_F(HeadlessMotionTest, HandLocationAndOutfit) {
    ObjectPlacement placement;
    EXPECT_FALSE(animator.GetHandLocation(&placement, 0, nullptr));
    animator.Update();
    ASSERT_TRUE(animator.GetHandLocation(&placement, 1, nullptr));
    EXPECT_EQ(placement.point.h, Centre(10, 10).h);
    EXPECT_EQ(placement.point.v, Centre(10, 10).v);

    animator.ChangeOutfit(3, 2);
    animator.Update();
    EXPECT_EQ(animator.outfit, 3);
    animator.Update();
    EXPECT_EQ(animator.outfit, 0);
    animator.ChangeOutfit(5, -1);
    for (int i = 0; i < 100; ++i) {
        animator.Update();
    }
    EXPECT_EQ(animator.outfit, 5);
}

}  // namespace
