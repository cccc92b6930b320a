// The light set "stdlight" as the game finds it: on the light search path, from the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "XRD/LightSet.h"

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
    // The key light is the strongest; the fill is the weakest.
    EXPECT_GT(records[0].intensity, records[2].intensity);
    EXPECT_GT(records[2].intensity, records[1].intensity);
    EXPECT_EQ(records[3].type, kLightRecordAmbient);
    EXPECT_LT(records[3].color[0], 0.5f);
}

}  // namespace
