// The lighting rig and the light tweaks: the people's ambient, the brightness offset, the room lamps'
// reach, the sliders, the ambient file, and a rig that leaves the viewport as it found it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "XRD/device/Device3D.h"
#include "XRD/lights/Light.h"
#include "XRD/lights/LightSet.h"
#include "XRD/viewport/Viewport3D.h"
#include "sim/world/RoomManager.h"
#include "view/lighting/AmbientFile.h"
#include "view/lighting/LightTweaks.h"
#include "view/lighting/LightingRig.h"
#include "view/lighting/RoomLampLights.h"
#include "view/tests/ViewDeviceFixture.h"

namespace {

TEST(LightingRigTest, PeopleAmbientAndBrightnessOffsetWithTheDefaults) {
    LightTweaks::Get().RestoreDefaults();
    // The same level goes into all four bytes, the top one included. With no light at all it stops
    // at 0x64, or 100, which is the default minimum threshold of 0.393 times 255.
    EXPECT_EQ(PeopleAmbientColour(1.0f), 0xCECECECEu);
    EXPECT_EQ(PeopleAmbientColour(0.0f), 0x64646464u);
    // The default normal ambient of 1.0 leaves nothing above it: no division by zero.
    EXPECT_EQ(BrightnessOffset(1.0f), 0.0f);
    // Below the normal ambient the offset falls in proportion to the shortfall, reaching -0.494 in
    // full darkness.
    EXPECT_FLOAT_EQ(BrightnessOffset(0.0f), -0.494f);
    LightTweaks::Get().SetValue(kNormalAmbient, 0.5f);
    // With the normal ambient at 0.5 both sides can be seen: full light gives the whole 0.065, and
    // 0.25, halfway down to dark, gives half of -0.494, which is -0.247.
    EXPECT_FLOAT_EQ(BrightnessOffset(1.0f), 0.065f);
    EXPECT_FLOAT_EQ(BrightnessOffset(0.25f), -0.247f);
    LightTweaks::Get().RestoreDefaults();
}

TEST(LightingRigTest, RoomLampsFadeWithDistance) {
    EXPECT_EQ(RoomLampIntensity(196.0f), 1.0f);
    EXPECT_FLOAT_EQ(RoomLampIntensity(289.0f), 1.0f / 33.0f);
    // Past the lamp's reach the result goes below zero instead of stopping there, so a caller has
    // to expect negative intensities.
    EXPECT_LT(RoomLampIntensity(441.0f), 0.0f);
}

TEST(LightingRigTest, SlidersMapTheRangesAndLightSourcesStayAtTheirMinimum) {
    LightTweaks& tweaks = LightTweaks::Get();
    tweaks.RestoreDefaults();
    EXPECT_EQ(tweaks.GetSliderValue(kLightSourceMax), 579);
    tweaks.SetFromSlider(kLightSourceMax, 1000);
    EXPECT_FLOAT_EQ(tweaks.GetValue(kLightSourceMax), 20.0f);
    // A value set directly is raised to its parameter's own minimum, not refused: -4 becomes 1
    // here, and the wall scale's -1 becomes 0.1.
    tweaks.SetValue(kLightSourceMax, -4.0f);
    EXPECT_EQ(tweaks.GetValue(kLightSourceMax), 1.0f);
    tweaks.SetValue(kWallScaleMin, -1.0f);
    EXPECT_FLOAT_EQ(tweaks.GetValue(kWallScaleMin), 0.1f);
    tweaks.RestoreDefaults();
    EXPECT_FALSE(tweaks.IsChanged());
}

TEST(LightingRigTest, TheTweaksFileHasOneLinePerParameter) {
    // The first line is compared with its default value, so changes left in the shared tweaks
    // would break the check.
    LightTweaks::Get().RestoreDefaults();
    const std::string path = ::testing::TempDir() + "LgtTweek.txt";
    ASSERT_TRUE(LightTweaks::Get().Write(path.c_str()));
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "kPeopleAmbientMinimumThreshold = 0.393");
    // Starts at one because the first line has already been read.
    int lines = 1;
    while (std::getline(in, line))
        ++lines;
    EXPECT_EQ(lines, kLightTweakCount);
    std::remove(path.c_str());
    EXPECT_FALSE(LightTweaks::Get().Write("/nonexistent-folder/LgtTweek.txt"));
}

TEST(LightingRigTest, TheAmbientFileIsReadClampedAndItsErrorNamesThePathOpened) {
    const std::string path = ::testing::TempDir() + "ambient.txt";
    {
        // The inner block closes the stream, so the numbers are on disk before the file is read.
        std::ofstream out(path);
        out << "300 128 -1\n";
    }
    const AmbientReading reading = ReadAmbientFile(path);
    EXPECT_TRUE(reading.error.empty());
    // Both 300 and -1 come out as 0xFF, 128 stays 0x80, and the top byte is 0xFF.
    EXPECT_EQ(reading.colour, 0xFFFF80FFu);
    std::remove(path.c_str());
    const AmbientReading missing = ReadAmbientFile(path);
    EXPECT_EQ(missing.error, "Could not open " + path);
    // A failed read still yields a usable colour, a grey of 0xB4 in each channel, beside the error
    // text.
    EXPECT_EQ(missing.colour, 0xFFB4B4B4u);
}

TEST(LightingRigTest, TheRigLeavesTheViewportAsItFoundIt) {
    LightTweaks::Get().RestoreDefaults();
    LightSet set;
    // One record more than the rig takes: it makes lights of five of these six. Each has its own
    // x, so the lights can be told apart later.
    for (int i = 0; i < 6; ++i) {
        LightRecord record;
        record.type = kLightRecordDirectional;
        record.position = Vector3{static_cast<float>(i), 2.0f, 3.0f};
        record.direction = Vector3{0.0f, -1.0f, 0.0f};
        record.intensity = 0.5f;
        set.Add(record);
    }
    Viewport3D viewport(nullptr);
    auto* rig = new LightingRig(set, &viewport);
    rig->AddRef();
    EXPECT_EQ(rig->GetLightCount(), 5);
    const uint32_t ambient = 0xFF102030;
    // Set after the rig is built, so the ambient the detach must bring back is the one in force
    // when the lights are updated, not the one at construction.
    viewport.SetAmbientLight(ambient);
    // Building the rig has already put its five lights on the viewport, so this count includes
    // them.
    const size_t before = viewport.GetLights().size();
    rig->SetIntensity(1.0f);
    rig->SetPosition(Vector3{30.0f, 0.0f, 30.0f});
    // 160 is tile 10, at 16 units to a tile.
    EXPECT_EQ(rig->GetTilePoint().v, 160);
    EXPECT_EQ(rig->UpdateLights(&viewport, nullptr), XRD_OK);
    EXPECT_EQ(viewport.GetAmbientLight(), 0xCECECECEu);
    // The rig's intensity shows here, not the 0.5 of the set's record.
    EXPECT_EQ(viewport.GetLights()[0]->GetIntensity(), 1.0f);
    // The lights shine the way the set says (down), placed around the rig, as the device is told.
    for (int i = 0; i < 5; ++i) {
        // Light i keeps its offset from the set and is moved by the rig's position, so light 3
        // stands at x = 30 + 3 = 33.
        const LightDescription& shown = viewport.GetLights()[static_cast<size_t>(i)]->GetDescription();
        EXPECT_EQ(shown.direction.y, -1.0f) << i;
        EXPECT_EQ(shown.position.x, 30.0f + static_cast<float>(i)) << i;
    }
    // Copied because the detach takes these lights off the viewport's list, and they are looked at
    // again afterwards.
    std::vector<Light*> lights(viewport.GetLights().begin(), viewport.GetLights().begin() + 5);
    // Attaching again after the render (as the animation browser does) changes nothing the detach undoes.
    EXPECT_EQ(rig->AttachToViewport(&viewport), XRD_OK);
    // The second attach adds no light twice. Nor may it take the rig's own 0xCECECECE for the
    // viewport's ambient, or the detach below would bring back the wrong colour.
    EXPECT_EQ(viewport.GetLights().size(), before);
    EXPECT_EQ(rig->DetachFromViewport(&viewport), XRD_OK);
    EXPECT_EQ(viewport.GetAmbientLight(), ambient);
    EXPECT_EQ(viewport.GetLights().size(), before - 5);
    // Attached as last placed, without moving the lights, then gone again.
    EXPECT_EQ(rig->AttachToViewport(&viewport), XRD_OK);
    EXPECT_EQ(viewport.GetLights().size(), before);
    // The rig's ambient returns with the attach alone, without another UpdateLights.
    EXPECT_EQ(viewport.GetAmbientLight(), 0xCECECECEu);
    EXPECT_EQ(rig->DetachFromViewport(&viewport), XRD_OK);
    EXPECT_EQ(viewport.GetAmbientLight(), ambient);
    for (int i = 0; i < 5; ++i) {
        // After the detach the lights are back where the set placed them, at x = i and no longer
        // 30 + i.
        const LightDescription& back = lights[static_cast<size_t>(i)]->GetDescription();
        EXPECT_EQ(back.direction.y, -1.0f) << i;
        EXPECT_EQ(back.position.x, static_cast<float>(i)) << i;
    }
    // Let go only after the last look at its lights.
    rig->Release();
}

}  // namespace

namespace {

TEST(LightingRigTest, RoomLampsAreParallelPointLightsOfTheDevicesTable) {
    ViewDeviceFixture surfaces{64, 48};
    Device3D* device = surfaces.device3D.get();
    // No device, or a slot outside 0 to kLightCount - 1, gives no light.
    EXPECT_EQ(RoomLampLight(nullptr, 0), nullptr);
    EXPECT_EQ(RoomLampLight(device, -1), nullptr);
    EXPECT_EQ(RoomLampLight(device, RoomManager::kLightCount), nullptr);
    Light* lamp = RoomLampLight(device, 2);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(RoomLampLight(device, 2), lamp);  // one light per slot
    EXPECT_NE(RoomLampLight(device, 3), lamp);
    EXPECT_EQ(lamp->GetDescription().type, static_cast<uint32_t>(kLightParallelPoint));
    EXPECT_NE(lamp->GetDirect3DLight(), nullptr);
    EXPECT_EQ(device->GetLightCount(), 2);
    // The device's table fills in the order the lamps are first asked for, not by slot: slot 2
    // came first and is entry 0.
    EXPECT_EQ(device->GetLight(0), lamp);
    // Held by the table and by the rooms' slots: never the light the table drops for a newcomer.
    EXPECT_EQ(lamp->GetRefCount(), 2u);
}

}  // namespace
