/*
 * Checks the state that the four kinds of light keep in their description, and their reference
 * counting. Setters change a light, and the tests read the result back through GetDescription,
 * where colour is already scaled by intensity and direction may carry the opposite sign to
 * GetDirection. Lights are made with new and end with the Release that brings their count to 0, so
 * each test takes a reference before it does anything else with a light.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "XRD/lights/Light.h"

namespace {

void ExpectColor(const LightDescription& d, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(d.color[0], r);
    EXPECT_FLOAT_EQ(d.color[1], g);
    EXPECT_FLOAT_EQ(d.color[2], b);
    EXPECT_FLOAT_EQ(d.color[3], a);
}

TEST(LightTest, DefaultsAndKinds) {
    struct Case {
        Light* light;
        uint32_t type;
    };
    const Case cases[] = {{new PointLight(nullptr), 1},
                          {new SpotLight(nullptr), 2},
                          {new DirectionalLight(nullptr), 3},
                          {new ParallelPointLight(nullptr), 4}};
    for (const Case& c : cases) {
        // A new light starts with a count of 0, so this first AddRef makes it 1 and the single
        // Release at the end of the loop deletes it.
        c.light->AddRef();
        const LightDescription& d = c.light->GetDescription();
        EXPECT_EQ(d.size, 76u);
        EXPECT_EQ(d.type, c.type);
        ExpectColor(d, 1, 1, 1, 1);
        EXPECT_FLOAT_EQ(d.range, 256.0f);
        EXPECT_FLOAT_EQ(d.attenuation0, 1.0f);
        EXPECT_FLOAT_EQ(d.theta, 0.4f);
        EXPECT_FLOAT_EQ(d.phi, 0.5f);
        EXPECT_FLOAT_EQ(d.position.x, -100.0f);
        // The unit (1, 1, 0) direction, negated in the description.
        EXPECT_NEAR(c.light->GetDirection().x, std::sqrt(0.5f), 1e-6f);
        EXPECT_NEAR(d.direction.y, -std::sqrt(0.5f), 1e-6f);
        EXPECT_EQ(c.light->Release(), 0u);
    }
}

TEST(LightTest, IntensityScalesAllFourColourComponents) {
    auto* light = new PointLight(nullptr);
    light->AddRef();
    EXPECT_EQ(light->SetColor(1.0f, 0.5f, 0.0f), XRD_OK);
    EXPECT_EQ(light->SetIntensity(0.5f), XRD_OK);
    // Alpha starts at 1 and is scaled like the rest: 1 * 0.5 = 0.5.
    ExpectColor(light->GetDescription(), 0.5f, 0.25f, 0.0f, 0.5f);
    // The intensity stays in force for a later colour, 0.2 * 0.5 = 0.1, while alpha stays at 0.5
    // and is not halved a second time.
    light->SetColor(0.2f, 0.4f, 1.0f);
    ExpectColor(light->GetDescription(), 0.1f, 0.2f, 0.5f, 0.5f);
    light->Release();
}

TEST(LightTest, DirectionsAreNormalisedAndNegatedExceptWithThePosition) {
    auto* light = new SpotLight(nullptr);
    light->AddRef();
    light->SetDirection(Vector3{0, 0, 5});
    EXPECT_FLOAT_EQ(light->GetDirection().z, 1.0f);
    EXPECT_FLOAT_EQ(light->GetDescription().direction.z, -1.0f);

    light->SetPosition(Vector3{1, 2, 3});
    // The direction runs from the position to the target, so the position has to be set first: (1,
    // 2, -7) - (1, 2, 3) = (0, 0, -10), normalised to z = -1 and negated to 1 in the description.
    light->SetTarget(Vector3{1, 2, -7});
    EXPECT_FLOAT_EQ(light->GetDirection().z, -1.0f);
    EXPECT_FLOAT_EQ(light->GetDescription().direction.z, 1.0f);
    EXPECT_FLOAT_EQ(light->GetDescription().position.y, 2.0f);

    // Here (0, 3, 0) is normalised to y = 1 and reaches the description with its sign unchanged,
    // unlike the two setters above.
    light->SetPositionDirection(Vector3{4, 5, 6}, Vector3{0, 3, 0});
    EXPECT_FLOAT_EQ(light->GetDescription().position.x, 4.0f);
    EXPECT_FLOAT_EQ(light->GetDescription().direction.y, 1.0f);

    // A target on the light itself gives no direction rather than NaN.
    light->SetTarget(Vector3{4, 5, 6});
    EXPECT_EQ(light->GetDescription().direction.x, 0.0f);
    EXPECT_FALSE(std::isnan(light->GetDescription().direction.y));

    light->SetSpotCone(0.1f, 0.2f, 1.0f);
    light->SetAttenuation(0.5f, 0.25f, 0.125f);
    light->SetRange(64.0f);
    EXPECT_FLOAT_EQ(light->GetRange(), 64.0f);
    EXPECT_FLOAT_EQ(light->GetDescription().phi, 0.2f);
    EXPECT_FLOAT_EQ(light->GetDescription().attenuation2, 0.125f);
    light->Release();
}

TEST(LightTest, TagsAndReferences) {
    auto* light = new DirectionalLight(nullptr);
    EXPECT_EQ(light->AddRef(), 1u);
    EXPECT_EQ(light->AddRef(), 2u);
    // SetTag returns the tag it replaces, which is 0 on a new light.
    EXPECT_EQ(light->SetTag(kLightTagFree), 0u);
    EXPECT_EQ(light->SetTag(kLightTagInUse), kLightTagFree);
    EXPECT_EQ(light->GetTag(), kLightTagInUse);
    EXPECT_EQ(light->Release(), 1u);
    EXPECT_EQ(light->Release(), 0u);  // deleted: the sanitizer sees a leak otherwise
}

}  // namespace
