/*
 * Checks that values set through the shared LightTweaks reach the code that uses them: the damage
 * list's merge cost and the outdoor light of a world's rooms. Both tests change that one instance
 * and restore its defaults before they end, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "framework/gfx/XRDDamageList.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cFixedWorld.h"
#include "view/lighting/LightTweaks.h"

namespace {

TEST(LightTweaksTest, TheDamageSetupParameterIsTheDamageListsMergeCost) {
    LightTweaks& tweaks = LightTweaks::Get();
    EXPECT_EQ(tweaks.GetValue(sDamageSetupParam), XRDDamageList::sDamageSetupParam);
    tweaks.SetValue(sDamageSetupParam, 250.0f);
    EXPECT_EQ(XRDDamageList::sDamageSetupParam, 250.0f);
    tweaks.RestoreDefaults();
    EXPECT_EQ(XRDDamageList::sDamageSetupParam, 10000.0f);
    EXPECT_EQ(tweaks.GetValue(sDamageSetupParam), 10000.0f);
}

TEST(LightTweaksTest, ASliderRelightsTheOutdoorsAndWorksTheRoomsOutAgain) {
    LightTweaks& tweaks = LightTweaks::Get();
    cFixedWorld world(64);
    RoomManager* rooms = world.GetRoomManager();
    ASSERT_NE(rooms, nullptr);
    tweaks.SetFromSlider(kOutsideAmbient, 250);
    EXPECT_FLOAT_EQ(tweaks.GetValue(kOutsideAmbient), 0.25f);
    EXPECT_FLOAT_EQ(rooms->GetOutdoorLight(), 0.25f);
    // The rooms are already worked out again when the slider call returns, not left dirty for a
    // later update.
    EXPECT_FALSE(rooms->IsDirty());
    // Another parameter leaves the outdoors as it is.
    tweaks.SetFromSlider(kNormalAmbient, 500);
    EXPECT_FLOAT_EQ(rooms->GetOutdoorLight(), 0.25f);
    EXPECT_EQ(tweaks.GetSliderValue(kOutsideAmbient), 250);
    tweaks.RestoreDefaults();
}

}  // namespace
