/*
 * Checks how UsableLights sifts a LightSet: it returns a set of the records that can be used and
 * writes one sentence for each fault into a list of strings. The table-driven tests start from a
 * good spot, spoil one field through a stored function, and compare both the returned set and the
 * exact wording of the faults. Between them they cover records dropped, records kept with a
 * remark, records kept in silence, and limits that concern the set as a whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "XRD/lights/UsableLights.h"

namespace {

// Passes without a remark, so a fault in a test comes from the field that test changed. Colour and
// intensity keep the defaults of LightRecord, which must therefore stay acceptable too.
LightRecord Spot() {
    LightRecord r;
    r.position = Vector3{1, 2, 3};
    r.direction = Vector3{0, -1, 0};
    r.type = kLightRecordSpot;
    r.innerAngle = 20.0f;
    r.outerAngle = 35.0f;
    return r;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The fault text is only the front of the expected sentence; each test appends its own ending,
// "left out" or "kept as it stands".
struct DamagedRecord {
    const char* name;
    std::function<void(LightRecord&)> damage;
    const char* fault;
};

// Each damaged record is left out and said; the good spot after it is kept.
TEST(UsableLightsTest, DamagedRecordsAreLeftOutAndSaid) {
    const std::vector<DamagedRecord> cases = {
        {"type", [](LightRecord& r) { r.type = 7; }, "record 0: its type 7 is unknown"},
        {"negative type", [](LightRecord& r) { r.type = -1; }, "record 0: its type -1 is unknown"},
        {"colour", [](LightRecord& r) { r.color[1] = kNaN; }, "record 0: its colour is not a number"},
        {"intensity", [](LightRecord& r) { r.intensity = kInfinity; }, "record 0: its intensity is not a number"},
        {"position", [](LightRecord& r) { r.position.z = kNaN; }, "record 0: its position is not a number"},
        {"direction", [](LightRecord& r) { r.direction.x = -kInfinity; }, "record 0: its direction is not a number"},
        {"no direction",
         [](LightRecord& r) {
             // Zeros are valid numbers, so this case needs a fault of its own beside the one for a
             // direction that is not a number.
             r.direction = Vector3{0, 0, 0};
         },
         "record 0: it has no direction"},
        {"cone", [](LightRecord& r) { r.outerAngle = kNaN; }, "record 0: its cone angles are not numbers"},
        {"negative cone", [](LightRecord& r) { r.innerAngle = -5.0f; },
         "record 0: its cone angles are out of the range 0 to 180 degrees"},
        {"cone past a half turn", [](LightRecord& r) { r.outerAngle = 181.0f; },
         "record 0: its cone angles are out of the range 0 to 180 degrees"},
    };
    for (const DamagedRecord& c : cases) {
        LightSet set;
        LightRecord bad = Spot();
        c.damage(bad);
        set.Add(bad);
        // Added second, so the bad record has index 0, the number the expected texts name.
        set.Add(Spot());
        std::vector<std::string> faults;
        const LightSet usable = UsableLights(set, &faults);
        EXPECT_EQ(usable.Count(), 1u) << c.name;
        EXPECT_EQ(faults, std::vector<std::string>{std::string(c.fault) + "; that light is left out"}) << c.name;
    }
}

// A colour or intensity outside 0 to 1 may be meant (an over-bright or a dark light): kept and said.
TEST(UsableLightsTest, ColoursOutsideFullAreKeptAndSaid) {
    const std::vector<DamagedRecord> cases = {
        {"colour past full", [](LightRecord& r) { r.color[2] = 1.5f; },
         "record 0: its colour is out of the range 0 to 1"},
        {"negative colour", [](LightRecord& r) { r.color[0] = -0.01f; },
         "record 0: its colour is out of the range 0 to 1"},
        {"huge intensity", [](LightRecord& r) { r.intensity = 3.0e30f; },
         "record 0: its intensity is out of the range 0 to 1"},
    };
    for (const DamagedRecord& c : cases) {
        LightSet set;
        LightRecord odd = Spot();
        c.damage(odd);
        set.Add(odd);
        std::vector<std::string> faults;
        const LightSet usable = UsableLights(set, &faults);
        // Stops here on an empty set, because the next line reads the first record.
        ASSERT_EQ(usable.Count(), 1u) << c.name;
        const LightRecord& kept = usable.Records()[0];
        // Compares the bytes, so a colour clamped or rounded on the way through would be noticed:
        // 1.5 must come back as 1.5, not 1.
        EXPECT_EQ(std::memcmp(kept.color, odd.color, sizeof odd.color), 0) << c.name;
        EXPECT_EQ(kept.intensity, odd.intensity) << c.name;
        EXPECT_EQ(faults, std::vector<std::string>{std::string(c.fault) + "; that light is kept as it stands"})
            << c.name;
    }
}

TEST(UsableLightsTest, GoodRecordsAreKeptAsTheyStand) {
    LightSet set;
    LightRecord ambient;
    ambient.position.x = kNaN;  // an ambient light has no place
    set.Add(ambient);
    // The zero direction that costs a spot its place above is no fault in a point light.
    LightRecord point = Spot();
    point.type = kLightRecordPoint;
    point.direction = Vector3{0, 0, 0};
    set.Add(point);
    std::vector<std::string> faults;
    const LightSet usable = UsableLights(set, &faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(usable.Count(), 2u);
    // NaN is unequal even to itself, so an equality check could not show that it was kept.
    EXPECT_TRUE(std::isnan(usable.Records()[0].position.x));
    EXPECT_EQ(usable.Records()[1].type, kLightRecordPoint);
}

TEST(UsableLightsTest, LightsPastTheSceneLimitAndASetOfNoneAreSaid) {
    LightSet many;
    for (int n = 0; n < 18; ++n)
        many.Add(Spot());
    std::vector<std::string> faults;
    EXPECT_EQ(UsableLights(many, &faults).Count(), 16u);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "record 16: it is past the 16 lights a scene can have; that light is left out",
                          "record 17: it is past the 16 lights a scene can have; that light is left out"}));

    LightSet ambientOnly;
    ambientOnly.Add(LightRecord{});
    // Drops the two sentences of the first call, so the comparison below sees those of the second
    // call alone.
    faults.clear();
    EXPECT_EQ(UsableLights(ambientOnly, &faults).Count(), 1u);
    EXPECT_EQ(faults,
              std::vector<std::string>{"it holds no light but the ambient; the scene is lit by the ambient alone"});
}

}  // namespace
