/*
 * Checks how a light set is written, read back and refused, using streams built in memory as well
 * as files in a temporary folder. The layout held fixed here is a file tag, a record count, then a
 * tag and the fields of each record. Tests that load by name first point the search path, which is
 * shared by all light sets, at their own folder, and the fixture puts it back afterwards. Refused
 * input must give both an error code and a text that says where reading stopped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "XRD/lights/LightSet.h"
#include "XRD/tests/FileBytes.h"
#include "host/testing/TempFolder.h"

namespace {

// The values differ from those in NewRecordDefaults, for example storedWord 7 against 1, so a
// field lost on the way through the file shows up. Setting reserved[2] does the same for the
// reserved words.
LightRecord Spot() {
    LightRecord r;
    r.position = Vector3{1, 2, 3};
    r.direction = Vector3{0, -1, 0};
    r.type = kLightRecordSpot;
    r.color[0] = 0.5f;
    r.intensity = 0.75f;
    r.innerAngle = 20.0f;
    r.storedWord = 7;
    r.storedFloat = 2.5f;
    r.outerAngle = 35.0f;
    r.reserved[2] = 9;
    return r;
}

// Restores the light search path that a test moves.
class LightSetTest : public ::testing::Test {
protected:
    void TearDown() override { LightSet::SetSearchPath(kept_); }
    // Read while the fixture is built, before the test body can move the path. Without the
    // restore, NewRecordDefaults would depend on the order of the tests.
    std::string kept_ = LightSet::GetSearchPath();
};

TEST_F(LightSetTest, NewRecordDefaults) {
    const LightRecord r;
    EXPECT_EQ(r.type, kLightRecordAmbient);
    EXPECT_EQ(r.direction.x, 1.0f);
    EXPECT_EQ(r.intensity, 1.0f);
    EXPECT_EQ(r.storedWord, 1);
    EXPECT_EQ(r.storedFloat, 1.0f);
    EXPECT_EQ(r.outerAngle, 0.0f);
    EXPECT_EQ(LightSet::GetSearchPath(), "Lights; ../Lights");
}

TEST_F(LightSetTest, SaveAndLoadRoundTrip) {
    TempFolder folder;
    LightSet set;
    set.Add(Spot());
    set.Add(LightRecord{});
    ASSERT_EQ(set.Save(folder.File("rig.lgt")), XRD_OK);
    std::ifstream file(folder.File("rig.lgt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file tag and the count take 8 bytes, and each record a 4-byte tag plus 72 bytes of
    // fields: 8 + 2 * 76 = 160.
    ASSERT_EQ(bytes.size(), 8u + 2 * 76u);
    EXPECT_EQ(bytes.substr(0, 12), Words({0xB0B0B0B0, 2, 0xB0B0B0B1}));

    LightSet::SetSearchPath(folder.Path().string());
    LightSet loaded;
    loaded.Add(LightRecord{});  // loading appends
    ASSERT_EQ(loaded.LoadFromFileName("rig.lgt"), XRD_OK) << loaded.GetErrorText();
    ASSERT_EQ(loaded.Count(), 3u);
    // Index 0 holds the record added before loading, so the saved ones follow at 1 and 2.
    // Comparing raw memory covers the reserved words too.
    EXPECT_EQ(std::memcmp(&loaded.Records()[1], &set.Records()[0], sizeof(LightRecord)), 0);
    EXPECT_EQ(std::memcmp(&loaded.Records()[2], &set.Records()[1], sizeof(LightRecord)), 0);
}

TEST_F(LightSetTest, OldRecordTagsStopBeforeTheOuterAngle) {
    // An old record (56 bytes after its tag) followed by a new one.
    std::string bytes = Words({0xB0B0B0B0, 2, 0xB0B0B0B0});
    // These are 14 words, hence the 56 bytes. The new record below has 18: the outer angle and
    // three reserved words come on top. Reading 18 here would swallow the next record's tag.
    bytes += Words({Bits(1), Bits(2), Bits(3), Bits(0), Bits(0), Bits(1), 2, Bits(1), Bits(1), Bits(1), Bits(0.5f),
                    Bits(10), 1, Bits(1)});
    bytes += Words({0xB0B0B0B1});
    bytes += Words(
        {0, 0, 0, Bits(1), 0, 0, 3, Bits(0.2f), Bits(0.2f), Bits(0.3f), Bits(1), 0, 1, Bits(1), Bits(44), 0, 0, 0});
    std::istringstream in(bytes);
    LightSet set;
    ASSERT_EQ(set.Read(in), XRD_OK);
    ASSERT_EQ(set.Count(), 2u);
    EXPECT_EQ(set.Records()[0].type, kLightRecordDirectional);
    EXPECT_EQ(set.Records()[0].intensity, 0.5f);
    EXPECT_EQ(set.Records()[0].innerAngle, 10.0f);
    EXPECT_EQ(set.Records()[0].outerAngle, 0.0f);
    EXPECT_EQ(set.Records()[1].type, kLightRecordAmbient);
    EXPECT_EQ(set.Records()[1].outerAngle, 44.0f);
}

TEST_F(LightSetTest, BadFilesAreRefusedWithTheirReason) {
    const Refusal cases[] = {
        {"a record tag at the start", Words({0xB0B0B0B1, 0}), XRD_FILE_UNKNOWN_TAG, "file tag"},
        {"no file tag", "", XRD_FILE_STREAM_FAILED, "before its tag"},
        {"no count", Words({0xB0B0B0B0}), XRD_FILE_STREAM_FAILED, "record count"},
        {"a record cut short", Words({0xB0B0B0B0, 1, 0xB0B0B0B1, 0, 0}), XRD_FILE_STREAM_FAILED, "inside record 0"},
        {"more records counted than there are", Words({0xB0B0B0B0, 0xFFFFFFFF}), XRD_FILE_STREAM_FAILED,
         "before record 0"},
        {"an unknown record tag", Words({0xB0B0B0B0, 1, 0xB0B0B0B2}), XRD_FILE_UNKNOWN_TAG, "unknown tag"},
    };
    // The reason is matched as a part of the error text, which tells apart cases that share a
    // code, such as a missing count and a record cut short.
    for (const Refusal& c : cases) {
        std::istringstream in(c.bytes);
        LightSet set;
        EXPECT_EQ(set.Read(in), c.code) << c.what;
        EXPECT_NE(set.GetErrorText().find(c.reason), std::string::npos) << c.what << ": " << set.GetErrorText();
    }
}

TEST_F(LightSetTest, MissingAndUnwritableFilesAreNamed) {
    TempFolder folder;
    LightSet::SetSearchPath(folder.Path().string());
    LightSet set;
    EXPECT_EQ(set.Load("nowhere"), XRD_FILE_NOT_OPENED);
    EXPECT_NE(set.GetErrorText().find("\"nowhere\""), std::string::npos) << set.GetErrorText();

    {
        // The inner block closes the stream, so the bytes are written out before Load opens the
        // file.
        std::ofstream wrong(folder.File("wrong.lgt"), std::ios::binary);
        wrong << Words({0xB0B0B0B1, 0});
    }
    EXPECT_EQ(set.Load("wrong"), XRD_FILE_UNKNOWN_TAG);
    EXPECT_NE(set.GetErrorText().find("light set \"" + folder.File("wrong.lgt") + "\": "), std::string::npos)
        << set.GetErrorText();
    // The path of the file that was found stays readable even though its contents were refused.
    EXPECT_EQ(set.GetFilePath(), folder.File("wrong.lgt"));

    const std::string inMissingFolder = folder.File("no/such/folder/rig.lgt");
    EXPECT_EQ(set.Save(inMissingFolder), XRD_FILE_NOT_OPENED);
    EXPECT_NE(set.GetErrorText().find(inMissingFolder), std::string::npos);
}

}  // namespace
