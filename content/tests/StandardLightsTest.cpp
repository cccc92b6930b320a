// The light set "stdlight" as the game finds it: on the light search path, from the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "XRD/lights/LightSet.h"

namespace {

TEST(StandardLightsTest, TheRigHasKeyFillAndBackLightsAndAnAmbientColour) {
    const std::string kept = LightSet::GetSearchPath();
    LightSet::SetSearchPath(TOVIS_CONTENT_DIR "Lights");
    LightSet set;
    const XRDResult result = set.Load("stdlight");
    LightSet::SetSearchPath(kept);
    ASSERT_EQ(result, XRD_OK) << set.GetErrorText();
    ASSERT_EQ(set.Count(), 4u);
    const auto& records = set.Records();
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(records[n].type, kLightRecordDirectional) << n;
        EXPECT_NEAR(records[n].direction.LengthSquared(), 1.0f, 1e-5f) << n;
        EXPECT_LT(records[n].direction.y, 0.0f) << n << " shines downwards";
    }
    // The rig gives each light the person's intensity, so the strengths are in the colours: the key
    // light is the strongest, the fill the weakest, and a side lit by all of them over the people's
    // brightest ambient (about 0.8) stays below white.
    auto strength = [&](int n) {
        return (records[n].color[0] + records[n].color[1] + records[n].color[2]) * records[n].intensity;
    };
    EXPECT_GT(strength(0), strength(2));
    EXPECT_GT(strength(2), strength(1));
    EXPECT_LT(strength(0) + strength(1) + strength(2), 3.0f * 0.6f);
    // Seen from the camera of view rotation 0 (from +x +z, its left toward +x -z): the key light from
    // the front left, the fill from the right, the back light from behind.
    auto from = [&](int n, float x, float z) { return -(records[n].direction.x * x + records[n].direction.z * z); };
    EXPECT_GT(from(0, 1, 1), 0.0f) << "key from the front";
    EXPECT_GT(from(0, 1, -1), 0.0f) << "key from the left";
    EXPECT_LT(from(1, 1, -1), 0.0f) << "fill from the right";
    EXPECT_LT(from(2, 1, 1), 0.0f) << "back light from behind";
    EXPECT_EQ(records[3].type, kLightRecordAmbient);
    EXPECT_LT(records[3].color[0], 0.5f);
}

}  // namespace
