// The sample person as the house view draws people: the skeleton "adult" in the body "person" and the
// first outfit, standing, placed on the lot as a person's animator places it, lit by the lighting rig
// from "stdlight" and rendered headless through the people's viewport at each view rotation. The
// pictures around the person are compared with those checked in under tests/data/ (set
// TOVIS_WRITE_FRAME=FOLDER/ to write them there, under the same names); the rest of the viewport stays
// untouched. Two roster people drawn the same way show their own colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "XRD/lights/LightSet.h"
#include "XRD/objects/RenderGroup.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/Viewport3D.h"
#include "anim/animator/AnimationSystem.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "game/app/GameScreen.h"
#include "game/tests/FramePicture.h"
#include "host/DepthValues.h"
#include "resfile/base/MathConstants.h"
#include "sim/world/SceneScale.h"
#include "view/lighting/LightingRig.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

constexpr MacRect kScreen{0, 0, kGameScreenHeight, kGameScreenWidth};
// The nearest zoom, with the middle of the lot in the middle of the viewport at every rotation.
constexpr int32_t kZoom = 3;
constexpr int32_t kTileWidth = 16 << kZoom;
constexpr int32_t kMiddleTile = 32;
constexpr float kMiddle = static_cast<float>(kMiddleTile * 16);
// Facing (in eighths of a turn) toward the camera of rotation 0, so that the four rotations show the
// front, the left side, the back and the right side.
constexpr int32_t kFacing = 3;
// The picture kept: a square around the person, the feet near its bottom.
constexpr int32_t kPictureSize = 200;
constexpr uint16_t kBackground = 0x4A69;
// A pixel matches when each channel is within this many steps of its 5 or 6 bits; a few may differ
// more, along edges, where a change of rounding moves a pixel across.
constexpr int32_t kChannelTolerance = 2;
constexpr size_t kEdgePixelsAllowed = 12;

// The character folders as the game searches them.
SearchPath CharacterPath() {
    return SearchPath(CharacterSearchText(TOVIS_DATA_FOLDER "cmx"));
}

// Where the animator places a person at a world point (sixteenths of a tile) facing `direction`: turned
// about the vertical, then moved there, on flat ground.
Transform3D Placement(float x, float y, int32_t direction) {
    Transform3D turn;
    turn.MakeAxisRotation(1, 2.0f * kPiFloat * static_cast<float>(direction + 6) / 8.0f);
    Transform3D move;
    move.SetTranslation(Vector3{kSceneUnitsPerWorldUnit * x, 0.0f, kSceneUnitsPerWorldUnit * y});
    Transform3D placement;
    MultiplyTransforms(&placement, turn, move);
    return placement;
}

struct RigRelease {
    void operator()(LightingRig* rig) const { rig->Release(); }
};

class DressedPersonPicturesTest : public ::testing::Test {
protected:
    DressedPersonPicturesTest() { devices_.anim->SetTextureSearchPath(TOVIS_DATA_FOLDER "Textures"); }
    ~DressedPersonPicturesTest() override { LightSet::SetSearchPath(keptLights_); }

    // A point in a bone's space, on the screen: x and y in pixels, z the depth.
    std::vector<float> OnScreen(const char* bone, const Vector3& point) const {
        Vector3 p;
        TransformPoint(&p, point, person_->GetSkeleton()->FindBone(bone)->GetWorldTransform());
        TransformPoint(&p, p, person_->GetSkeleton()->GetPlacement());
        const float scene[3] = {p.x, p.y, p.z};
        std::vector<float> screen(3);
        people_.SceneToScreen(scene, screen.data());
        return screen;
    }

    // The characters, the people's viewport and the lighting rig from "stdlight", as the house view has them.
    void SetUpScene() {
        ASSERT_EQ(data_.LoadAll(CharacterPath()), 0) << data_.GetLastProblem();
        ASSERT_TRUE(people_.Attach(kScreen, devices_.device.get()));
        ASSERT_NE(people_.GetViewport(), nullptr);
        // As the house view does: the shell's lights ahead of the path the viewport set.
        LightSet::SetSearchPath(std::string(TOVIS_DATA_FOLDER "Lights;") + LightSet::GetSearchPath());
        LightSet lights;
        ASSERT_EQ(lights.Load("stdlight"), XRD_OK) << lights.GetErrorText();
        rig_.reset(new LightingRig(lights, people_.GetViewport()));
        rig_->AddRef();
        ASSERT_GT(rig_->GetLightCount(), 0);
    }

    // The person in `body` with `outfit` over it, standing in the middle of the lot.
    void Dress(const char* body, const char* outfit = "casual") {
        person_ = std::make_unique<Character3D>();
        ASSERT_EQ(person_->Init(&data_, devices_.device.get(), "adult", body, nullptr), XRD_OK);
        ASSERT_NE(person_->GetSkeleton(), nullptr);
        ASSERT_NE(person_->GetSkeleton()->Dress(data_.FindSuit(outfit)), nullptr);
        Skill* standing = data_.FindSkill("posture-stand-base");
        ASSERT_NE(standing, nullptr);
        const float one = 1.0f;
        ASSERT_NE(person_->StartPractice(standing, 1, &one, &one, 0.0f), nullptr);
        person_->Update(Placement(kMiddle, kMiddle, kFacing), 500.0f);
    }

    // Draws the person alone at `rotation`, lit as in the house.
    void Draw(int32_t rotation) {
        // The origin that puts the middle tile of the lot in the middle of the viewport.
        people_.UpdateCamera(kZoom, people_.GetViewportWidth() / 2,
                             people_.GetViewportHeight() / 2 - kMiddleTile * kTileWidth / 2, rotation);
        Viewport3D* viewport = people_.GetViewport();
        devices_.Fill(kBackground, kEmptyDepth);
        ASSERT_EQ(viewport->BeginScene(true), XRD_OK);
        rig_->SetIntensity(1.0f);
        rig_->SetPosition(person_->GetRenderGroup()->GetTransform().GetTranslation());
        ASSERT_EQ(rig_->UpdateLights(viewport, &people_), XRD_OK);
        ASSERT_EQ(person_->Render(viewport), XRD_OK);
        ASSERT_EQ(rig_->DetachFromViewport(viewport), XRD_OK);
        ASSERT_EQ(viewport->EndScene(false), XRD_OK);
    }

    // The square around the person's feet (the rest of the viewport untouched) matches the picture
    // `name` checked in under tests/data/; TOVIS_WRITE_FRAME=FOLDER/ writes it there.
    void ExpectPicture(const std::string& name) {
        // The person's feet stand where the lot's middle is on the screen.
        const float feet[3] = {kMiddle * kSceneUnitsPerWorldUnit, 0.0f, kMiddle * kSceneUnitsPerWorldUnit};
        float screen[3];
        people_.SceneToScreen(feet, screen);
        const int32_t left = static_cast<int32_t>(screen[0]) - kPictureSize / 2;
        const int32_t top = static_cast<int32_t>(screen[1]) - kPictureSize * 7 / 8;
        ASSERT_GE(left, 0);
        ASSERT_GE(top, 0);
        Frame frame{kPictureSize, kPictureSize, {}};
        for (int32_t y = 0; y < kPictureSize; ++y) {
            const uint16_t* row = devices_.render->Row(top + y) + left;
            frame.pixels.insert(frame.pixels.end(), row, row + kPictureSize);
        }
        size_t outside = 0;
        for (int32_t y = 0; y < kGameScreenHeight; ++y) {
            for (int32_t x = 0; x < kGameScreenWidth; ++x) {
                const bool inside = x >= left && x < left + kPictureSize && y >= top && y < top + kPictureSize;
                outside += !inside && devices_.render->Row(y)[x] != kBackground ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0u) << name << ": drawn outside the picture";
        if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
            EXPECT_TRUE(WritePng(std::string(out) + name, frame));
        }

        Frame expected;
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + name;
        ASSERT_TRUE(ReadPng(path, &expected)) << path;
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        const auto drawn = std::count_if(expected.pixels.begin(), expected.pixels.end(),
                                         [](uint16_t pixel) { return pixel != kBackground; });
        EXPECT_GT(drawn, 2500) << name << ": the stored picture shows the person";
        const FrameDifference difference = CompareFrames(frame, expected, kChannelTolerance);
        EXPECT_LE(difference.count, kEdgePixelsAllowed)
            << name << ": first at " << difference.firstX << "," << difference.firstY;
    }

    // The drawn pixel where a point in a bone's space lands.
    uint16_t PixelAt(const char* bone, const Vector3& point) const {
        const std::vector<float> p = OnScreen(bone, point);
        return devices_.render->Row(static_cast<int32_t>(p[1]))[static_cast<int32_t>(p[0])];
    }

    std::string keptLights_ = LightSet::GetSearchPath();
    AttachedDevices devices_{kGameScreenWidth, kGameScreenHeight, false};
    CharacterData data_{devices_.device.get()};
    std::unique_ptr<Character3D> person_;
    cAnimDeviceSub people_;
    std::unique_ptr<LightingRig, RigRelease> rig_;
};

TEST_F(DressedPersonPicturesTest, TheSamplePersonStandingAtEachRotation) {
    SetUpScene();
    Dress("person");

    // Per rotation, which of two points of the person is nearer the camera.
    struct View {
        const char* nearBone;
        Vector3 nearPoint;
        const char* farBone;
        Vector3 farPoint;
    };
    // In the head's space, where the head lies along +x with its face toward +z.
    const Vector3 face{0.4f, 0.0f, 0.6f};
    const Vector3 backOfHead{0.4f, 0.0f, -0.6f};
    const View views[4] = {{"HEAD", face, "HEAD", backOfHead},
                           {"L_HAND", {}, "R_HAND", {}},
                           {"HEAD", backOfHead, "HEAD", face},
                           {"R_HAND", {}, "L_HAND", {}}};
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        const std::string name = "DressedPerson" + std::to_string(rotation) + ".png";
        Draw(rotation);
        const View& view = views[rotation];
        EXPECT_LT(OnScreen(view.nearBone, view.nearPoint)[2], OnScreen(view.farBone, view.farPoint)[2]) << name;
        if (rotation == 0) {
            // Facing the camera, the person's left hand is on the viewer's right.
            EXPECT_GT(OnScreen("L_HAND", {})[0], OnScreen("R_HAND", {})[0]);
            EXPECT_LT(OnScreen("HEAD", {})[1], OnScreen("L_FOOT", {})[1]) << "upright";
        }

        ExpectPicture(name);
    }
}

struct Colour {
    int32_t r, g, b;  // 0-255
};

Colour Unpack565(uint16_t p) {
    return Colour{(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

int32_t Brightness(const Colour& c) {
    return c.r + c.g + c.b;
}

// Ada and Bruno are told apart in the house as their portraits show them: her skin darker than his, her
// shirt ochre and his blue, and under the light each one's hair darker than the skin below it (no cap).
TEST_F(DressedPersonPicturesTest, AdaAndBrunoAreDrawnInTheirOwnSkinHairAndShirt) {
    SetUpScene();
    struct Looks {
        Colour skin, hair, shirt;
    };
    auto look = [this](const char* body) {
        Dress(body);
        Draw(0);
        // The forearm's middle, the crown of the head (laid along +x) and the middle of the shirt's front,
        // in scene units.
        return Looks{Unpack565(PixelAt("L_FOREARM", {0.0f, -0.4f, 0.0f})),
                     Unpack565(PixelAt("HEAD", {0.84f, 0.0f, 0.0f})), Unpack565(PixelAt("SPINE", {0.0f, 0.3f, 0.3f}))};
    };
    const Looks ada = look("ada");
    const Looks bruno = look("bruno");
    for (const auto& [who, looks] : {std::pair{"Ada", ada}, std::pair{"Bruno", bruno}}) {
        SCOPED_TRACE(who);
        EXPECT_NE(Brightness(looks.skin), Brightness(Unpack565(kBackground))) << "the forearm is drawn";
        EXPECT_LT(Brightness(looks.hair) * 2, Brightness(looks.skin)) << "dark hair, no yellow cap";
    }
    EXPECT_LT(ada.skin.r + 25, bruno.skin.r);
    EXPECT_LT(ada.skin.g + 25, bruno.skin.g);
    EXPECT_GT(ada.shirt.r, ada.shirt.b + 50);
    EXPECT_GT(bruno.shirt.b, bruno.shirt.r + 50);
}

// Ada and Bruno go to bed each in sleepwear of their own, told apart at a glance: hers lavender, his
// green, neither the colour of the shirt it covers. The pictures are checked in beside the others.
TEST_F(DressedPersonPicturesTest, AdaAndBrunoSleepInTheirOwnSleepwear) {
    SetUpScene();
    struct Worn {
        Colour top, legs;
    };
    auto wear = [this](const char* body, const std::string& picture) {
        Dress(body, (std::string(body) + "-sleepwear").c_str());
        Draw(0);
        ExpectPicture(picture);
        // The middle of the pyjama top's front and of the left thigh's front, in scene units.
        return Worn{Unpack565(PixelAt("SPINE", {0.0f, 0.3f, 0.3f})),
                    Unpack565(PixelAt("L_THIGH", {0.0f, -0.6f, 0.2f}))};
    };
    const Worn ada = wear("ada", "SleepwearAda.png");
    const Worn bruno = wear("bruno", "SleepwearBruno.png");
    for (const auto& [who, worn] : {std::pair{"Ada", ada}, std::pair{"Bruno", bruno}}) {
        SCOPED_TRACE(who);
        EXPECT_LT(std::abs(worn.top.r - worn.legs.r) + std::abs(worn.top.g - worn.legs.g) +
                      std::abs(worn.top.b - worn.legs.b),
                  90)
            << "a top and trousers of one cloth";
    }
    EXPECT_GT(ada.top.b, ada.top.g + 50);
    EXPECT_GT(ada.top.r, ada.top.g);
    EXPECT_GT(bruno.top.g, bruno.top.r + 50);
    EXPECT_GT(bruno.top.g, bruno.top.b);
}

}  // namespace
