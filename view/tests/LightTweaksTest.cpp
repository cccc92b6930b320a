#include <gtest/gtest.h>

#include "framework/gfx/XRDDamageList.h"
#include "view/lighting/LightTweaks.h"

namespace {

TEST(LightTweaksTest, TheDamageSetupParameterIsTheDamageListsMergeCost) {
    LightTweaks& tweaks = LightTweaks::Get();
    EXPECT_EQ(tweaks.GetValue(kDamageSetupParam), XRDDamageList::kDamageSetupParam);
    tweaks.SetValue(kDamageSetupParam, 250.0f);
    EXPECT_EQ(XRDDamageList::kDamageSetupParam, 250.0f);
    tweaks.RestoreDefaults();
    EXPECT_EQ(XRDDamageList::kDamageSetupParam, 10000.0f);
    EXPECT_EQ(tweaks.GetValue(kDamageSetupParam), 10000.0f);
}

}  // namespace
