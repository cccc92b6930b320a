/*
 * Checks the byte code for animation frames and how a skill stores its frames in files. The coder
 * tests feed DecodeFrames streams written by hand, then send values through EncodeFrames and back.
 * The file tests share a fixture that gives each test its own folder and makes it the current one.
 * There MakeSkill builds a skill that has frames to write, and HeaderOnly builds one with the same
 * counts and no frames, ready for LoadBinary. The two helpers must agree on 3 translation and 2
 * rotation frames, or the loading tests read the wrong bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "anim/files/FrameCoder.h"
#include "anim/skills/Skill.h"
#include "host/Files.h"
#include "resfile/paths/FileCatalog.h"
#include "resfile/paths/FileTypeRegistry.h"

namespace {

// Appends byte by byte so that zeros inside a stream survive; a string built from a plain literal
// would end at the first one.
std::string Bytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) {
        text.push_back(static_cast<char>(v));
    }
    return text;
}

// Shifts the bits out lowest byte first, so the result is the same whatever the byte order of the
// host: 0.5f is 0x3F000000 and gives 00 00 00 3F.
std::string LittleFloat(float value) {
    uint32_t word = 0;
    std::memcpy(&word, &value, 4);
    return Bytes({static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                  static_cast<int>((word >> 16) & 0xFF), static_cast<int>(word >> 24)});
}

TEST(FrameCoder, TableRunsCubicallyFromMinusOneToOne) {
    const float* table = DeltaTable();
    EXPECT_EQ(table[0], -1.0f);
    EXPECT_EQ(table[253], 1.0f);
    // Entry i is the cube of u = 2i/253 - 1. At 126 u is -1/253, whose cube is about -6e-8, which
    // is why the two middle entries pass the 1e-6 limit below.
    const float u = 2.0f * 100.0f / 253.0f - 1.0f;
    EXPECT_FLOAT_EQ(table[100], u * u * u);
    // Crowded near 0: the two middle steps are tiny.
    EXPECT_LT(std::fabs(table[126]), 1e-6f);
    EXPECT_LT(std::fabs(table[127]), 1e-6f);
}

// An empty `expected` means that every decoded value must be 1.0, which spares writing out a long
// run.
struct DecodeCase {
    const char* what;
    std::string bytes;
    int32_t count;
    int32_t components;
    std::vector<float> expected;
};

// A byte up to 253 adds its table entry to a running value that starts at 0, 0xFF replaces that
// value with the float in the next four bytes, and 0xFE repeats it. In the component-major case
// 253, 253, 0, 0 runs through 1, 2, 1, 0: x is 1, 2 and y is 1, 0, stored as (1, 1), (2, 0).
TEST(FrameCoder, DecodesTheByteStreams) {
    const float* table = DeltaTable();
    const DecodeCase cases[] = {
        // The current item and three repeats: four equal values.
        {"repeat 3",
         LittleFloat(0.5f).insert(0, 1, '\xFF') + Bytes({0xFE, 3, 0}),
         5,
         1,
         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"literal, then steps", Bytes({0xFF}) + LittleFloat(2.0f) + Bytes({253, 0}), 3, 1, {2.0f, 3.0f, 2.0f}},
        // All x first, then all y: items (x, y) are stored interleaved.
        {"component-major", Bytes({253, 253, 0, 0}), 2, 2, {1.0f, 1.0f, 2.0f, 0.0f}},
        // The running value and the repeat count carry from x into y.
        {"repeat across components", Bytes({253, 0xFE, 1, 0, 0}), 2, 2, {1.0f, 1.0f, 1.0f, 0.0f}},
        {"a repeat count is little-endian", Bytes({253, 0xFE, 0x01, 0x01}), 258, 1, {}},
        {"steps from zero", Bytes({200}), 1, 1, {table[200]}},
    };
    for (const DecodeCase& c : cases) {
        std::istringstream in(c.bytes);
        // No case expects -9, so an item the decoder leaves unwritten fails the comparison.
        std::vector<float> out(static_cast<size_t>(c.count * c.components), -9.0f);
        ASSERT_TRUE(DecodeFrames(in, c.count, c.components, out.data())) << c.what;
        if (c.expected.empty()) {
            for (float v : out) {
                EXPECT_EQ(v, 1.0f) << c.what;
            }
            continue;
        }
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// The streams stop after one of two values, inside the four bytes of a literal, and between the
// two bytes of a repeat count.
TEST(FrameCoder, TruncatedStreamsFail) {
    for (const std::string& bytes : {Bytes({253}), Bytes({0xFF, 0, 0}), Bytes({0xFE, 1})}) {
        std::istringstream in(bytes);
        float out[2];
        EXPECT_FALSE(DecodeFrames(in, 2, 1, out));
    }
}

TEST(FrameCoder, RoundTripsWithinTheTolerance) {
    std::vector<float> values;
    for (int i = 0; i < 300; ++i) {
        const float t = static_cast<float>(i) / 30.0f;
        values.push_back(std::sin(t));                                // x: smooth
        values.push_back(i < 100 ? 0.25f : 0.0f);                     // y: runs, and an exact zero after a jump
        values.push_back(i % 50 == 0 ? 40.0f : std::cos(t) * 0.01f);  // z: jumps
    }
    for (float tolerance : {1e-3f, 2e-4f}) {
        std::vector<uint8_t> code;
        EncodeFrames(values.data(), 300, 3, tolerance, &code);
        std::istringstream in(std::string(code.begin(), code.end()));
        std::vector<float> back(values.size());
        ASSERT_TRUE(DecodeFrames(in, 300, 3, back.data()));
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << "every byte used";
        for (size_t n = 0; n < values.size(); ++n) {
            // A step builds on the decoded value before it, so this also shows that rounding
            // errors do not pile up over the 300 frames.
            EXPECT_NEAR(back[n], values[n], tolerance) << n;
        }
        // Exact runs stay exact, zero included.
        EXPECT_EQ(back[3 * 150 + 1], 0.0f);
        EXPECT_EQ(back[3 * 50 + 1], 0.25f);
        EXPECT_LT(code.size(), values.size() * 4) << "smaller than the raw floats";
    }
}

// A skill of two motions: 3 translation frames and 2 rotation frames.
Skill* MakeSkill(const std::string& file) {
    auto* skill = new Skill;
    // The skill is returned with this reference held; the caller gives it back with Release().
    skill->AddRef();
    skill->SetName("Sample");
    skill->SetAnimationName(file);
    Motion* root = skill->CreateMotion();
    root->SetBoneName("ROOT");
    root->frameCount = 3;
    root->hasTranslations = 1;
    for (int f = 0; f < 3; ++f) {
        root->SetTranslation(f, Vector3{static_cast<float>(f), 0.5f, -1.25f});
    }
    Motion* head = skill->CreateMotion();
    head->SetBoneName("HEAD");
    head->frameCount = 2;
    head->hasRotations = 1;
    head->SetRotation(0, Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    // A unit quaternion, since 0.36 + 0.64 = 1. Values far from unit length would be refused on
    // loading.
    head->SetRotation(1, Quaternion(0.0f, 0.6f, 0.0f, 0.8f));
    return skill;
}

// A skill with the same header as MakeSkill's, as read from a character file: counts, no frames.
Skill* HeaderOnly(const std::string& file, const std::string& folder) {
    auto* skill = new Skill;
    skill->AddRef();
    skill->SetAnimationName(file);
    skill->SetSearchPath(folder);
    // A raw file holds frames but no counts, so these decide how much is read and where the
    // rotations begin: after 3 * 12 = 36 bytes.
    skill->SetFrameCounts(3, 2);
    return skill;
}

class FrameFiles : public ::testing::Test {
protected:
    // WriteBinary puts its file relative to the current directory, so the test has to run inside
    // its own folder. The directory belongs to the whole process, hence the saved copy for
    // TearDown.
    void SetUp() override {
        const char* root = std::getenv("TOVIS_TEST_TMP");
        folder_ = std::filesystem::path(root != nullptr ? root : "/tmp") /
                  ("frames-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was stopped before TearDown may have left files here that a lookup would
        // find.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        host::ForgetDirectoryListings();
    }
    void TearDown() override {
        // Step out before deleting, as some systems refuse to remove the current directory.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    std::string Folder() const { return folder_.string() + "/"; }
    // The temporary stream closes at the end of its statement, so the bytes are on file before the
    // listings are forgotten and the next lookup has to see the new name.
    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        host::ForgetDirectoryListings();
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

TEST_F(FrameFiles, TheRawFormWritesAndLoads) {
    Skill* made = MakeSkill("walk");
    EXPECT_EQ(made->WriteBinary(), 1);
    // Three floats for each translation and four for each rotation, 36 + 32 = 68 bytes, with no
    // room for a header.
    EXPECT_EQ(std::filesystem::file_size(folder_ / "walk.bin"), 3u * 12u + 2u * 16u);
    Skill* read = HeaderOnly("walk", Folder());
    EXPECT_EQ(read->LoadBinary(), 1);
    EXPECT_TRUE(read->IsLoaded());
    EXPECT_EQ(read->GetTranslationFrame(2).x, 2.0f);
    EXPECT_EQ(read->GetTranslationFrame(1).z, -1.25f);
    EXPECT_EQ(read->GetRotationFrame(1).y, 0.6f);
    // The name was set as "Sample": names come back in lower case.
    EXPECT_EQ(made->GetName(), "sample");
    EXPECT_EQ(made->GetDataSize(), 3 * 12 + 2 * 16);
    made->Release();
    read->Release();
}

TEST_F(FrameFiles, TheCompressedFileWinsOverTheRawOne) {
    Skill* made = MakeSkill("walk");
    ASSERT_EQ(made->WriteBinary(), 1);
    const std::vector<uint8_t> code = made->EncodeCompressed(1e-4f);
    // The compressed file holds different frames, so the one used shows.
    std::string bytes(code.begin(), code.end());
    // The first code, for x = 0 in frame 0, becomes a literal 7. Later steps build on it, so x
    // stays shifted, but not for long: y starts at 0.5 after x ended at 2, a drop of 1.5 that no
    // step of at most 1 can make, so a literal there ends the shift. The rotations therefore still
    // decode to their own values.
    bytes[0] = static_cast<char>(0xFF);
    bytes.insert(1, LittleFloat(7.0f));
    WriteFile("WALK.CFP", bytes);  // extensions match without regard to case
    Skill* read = HeaderOnly("walk", Folder());
    EXPECT_EQ(read->LoadBinary(), 1);
    EXPECT_EQ(read->GetTranslationFrame(0).x, 7.0f);
    EXPECT_NEAR(read->GetRotationFrame(1).w, 0.8f, 1e-4f);
    made->Release();
    read->Release();
}

TEST_F(FrameFiles, MissingAndTruncatedFilesLeaveTheSkillUnloaded) {
    Skill* missing = HeaderOnly("nowhere", Folder());
    EXPECT_EQ(missing->LoadBinary(), 0);
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_FALSE(missing->HasFrames());
    EXPECT_NE(missing->GetLoadError().find("\"nowhere.cfp\""), std::string::npos) << missing->GetLoadError();
    EXPECT_NE(missing->GetLoadError().find(Folder()), std::string::npos) << missing->GetLoadError();
    missing->Release();

    // 67 bytes, one less than the counts call for. A partly read file must leave no frames behind.
    WriteFile("short.bin", std::string(3 * 12 + 2 * 16 - 1, '\0'));
    Skill* raw = HeaderOnly("short", Folder());
    EXPECT_EQ(raw->LoadBinary(), 0);
    EXPECT_FALSE(raw->HasFrames());
    EXPECT_NE(raw->GetLoadError().find("\"short.bin\" ends before its 3 translation and 2 rotation frames"),
              std::string::npos)
        << raw->GetLoadError();
    raw->Release();

    // Three steps fill x of the three translation frames and end before the first y.
    WriteFile("short2.cfp", Bytes({253, 253, 253}));
    Skill* compressed = HeaderOnly("short2", Folder());
    EXPECT_EQ(compressed->LoadBinary(), 0);
    EXPECT_FALSE(compressed->HasFrames());
    EXPECT_NE(compressed->GetLoadError().find("\"short2.cfp\" ends"), std::string::npos);
    compressed->Release();

    // A folder can carry a frame file's name; it must be reported as such and not read as an empty
    // file.
    std::filesystem::create_directory(folder_ / "walk-loop.cfp");
    Skill* folder = HeaderOnly("walk-loop", Folder());
    EXPECT_EQ(folder->LoadBinary(), 0);
    EXPECT_FALSE(folder->HasFrames());
    EXPECT_NE(folder->GetLoadError().find("walk-loop.cfp\" is a folder"), std::string::npos) << folder->GetLoadError();
    folder->Release();
}

// Damaged bytes that still decode give frames that are no pose: the skill is refused, naming the file.
TEST_F(FrameFiles, FramesThatAreNoPoseLeaveTheSkillUnloaded) {
    // Each case has the full 68 bytes, so it gets past the length check and fails on its values
    // alone. The first also has zero rotations, yet the translation is named, so translations are
    // checked first. The others hold quaternions of length 0 and 3.
    const struct {
        const char* name;
        std::string bytes;  // 3 translation and 2 rotation frames, raw
        const char* said;
    } cases[] = {
        {"nan", LittleFloat(std::nanf("")) + std::string(3 * 12 - 4, '\0') + std::string(2 * 16, '\0'),
         "\"nan.bin\" holds translation frame 0 that is not a number"},
        {"zero", std::string(3 * 12, '\0') + std::string(2 * 16, '\0'),
         "\"zero.bin\" holds rotation frame 0 that is no rotation"},
        {"long", std::string(3 * 12, '\0') + LittleFloat(3.0f) + std::string(12, '\0') + std::string(16, '\0'),
         "\"long.bin\" holds rotation frame 0 that is no rotation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(std::string(c.name) + ".bin", c.bytes);
        Skill* skill = HeaderOnly(c.name, Folder());
        EXPECT_EQ(skill->LoadBinary(), 0);
        EXPECT_FALSE(skill->HasFrames());
        EXPECT_NE(skill->GetLoadError().find(c.said), std::string::npos) << skill->GetLoadError();
        skill->Release();
    }
}

TEST_F(FrameFiles, WithoutTranslationsTheRotationsStartTheFile) {
    WriteFile("turn.bin", LittleFloat(0.0f) + LittleFloat(1.0f) + LittleFloat(0.0f) + LittleFloat(0.0f));
    auto* skill = new Skill;
    skill->AddRef();
    skill->SetAnimationName("turn");
    skill->SetSearchPath(Folder());
    // With no translation frames the rotations are read from byte 0, and the whole file is one
    // quaternion of 16 bytes in the order x, y, z, w.
    skill->SetFrameCounts(0, 1);
    EXPECT_EQ(skill->LoadBinary(), 1);
    EXPECT_EQ(skill->GetRotationFrame(0).y, 1.0f);
    skill->Release();
}

TEST_F(FrameFiles, AFailedWriteIsRememberedAndAnUnloadedSkillWritesNothing) {
    Skill* made = MakeSkill("sub/missing-folder/walk");
    // The missing folders are not created; the write fails and keeps the path it tried, extension
    // included.
    EXPECT_EQ(made->WriteBinary(), 0);
    EXPECT_EQ(made->GetFailedWrite(), "sub/missing-folder/walk.bin");
    made->Release();
    // Frames that never loaded are not written over a good file.
    Skill* good = MakeSkill("keep");
    ASSERT_EQ(good->WriteBinary(), 1);
    good->Release();
    std::filesystem::rename(folder_ / "keep.bin", folder_ / "elsewhere.bin");
    WriteFile("keep.bin", "");
    // The search path leads to no folder, so this skill has counts but no way to get frames.
    // Writing must then fail without touching keep.bin, which is empty so that even one written
    // byte would show.
    Skill* unloaded = HeaderOnly("keep", "nowhere/");
    EXPECT_EQ(unloaded->WriteBinary(), 0);
    EXPECT_EQ(std::filesystem::file_size(folder_ / "keep.bin"), 0u);
    unloaded->Release();
}

TEST_F(FrameFiles, CharacterAndFrameFilesAreFoundWhateverTheCaseOfTheirExtension) {
    WriteFile("ADULT.CMX", "x");
    WriteFile("Walk.Bin", "x");
    const SearchPath path(Folder());
    FileCatalog catalog;
    ASSERT_EQ(GetFileTypeRegistry().Scan(catalog, path, FourCC("cmx")), 0);
    // Only the .cmx file is counted, though Walk.Bin lies in the same folder.
    EXPECT_EQ(catalog.Count(), 1);
    LocatedFile file;
    // The name is asked for as "walk" and the file is "Walk.Bin", so its stem matches without
    // regard to case too.
    EXPECT_EQ(GetFileTypeRegistry().FindFile(file, path, FourCC("bin"), "walk"), 0);
    EXPECT_NE(file.GetStream(), nullptr);
}

TEST(Skill, SpeedIsDistanceOverSeconds) {
    Skill* skill = MakeSkill("walk");
    skill->duration = 1100.0f;
    skill->distance = 1.6f;
    // The duration is in milliseconds: 1100 is 1.1 seconds.
    EXPECT_FLOAT_EQ(skill->GetSpeed(), 1.6f / 1.1f);
    skill->Release();
}

}  // namespace
