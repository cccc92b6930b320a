// The data folder as the scenario shell: the game starts in it, so every file its start-up opens must
// be found there by the shell names, through the same resource classes the game uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/tests/ContentFolder.h"
#include "game/shell/GameShell.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResFile.h"
#include "resfile/riff/WaveFile.h"
#include "resfile/toolbox/MacPicture.h"
#include "resfile/toolbox/OffscreenBitmap.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/XObjLang.h"
#include "sim/person/MotiveCurveSet.h"
#include "sim/person/MotiveModel.h"
#include "view/palette/PalWrap.h"
#include "view/palette/PaletteForToolbox.h"
#include "view/terrain/SlopeShadeTable.h"

namespace {

struct PPath {
    uint8_t bytes[256];
    explicit PPath(const std::string& text) {
        bytes[0] = static_cast<uint8_t>(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
};

// A file that cannot be opened gives an empty vector rather than an error, so the tests assert a
// minimum size before they read at fixed offsets.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads `bytes` bytes (at most 4) stored lowest first, by shifting them in from the highest
// address down: 22 56 00 00 (hex) becomes 0x5622, which is 22050. An offset past the end throws
// from `at` instead of reading stray memory.
uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | b.at(at + static_cast<size_t>(i));
    }
    return value;
}

// The format each sound of the shell is stored in: the tick narrow, the cash register in stereo.
struct StoredFormat {
    uint32_t channels, rate, bits;
};
// Both sound tests take their expectations from here. A name without a branch of its own is
// expected to be mono, 22050 Hz, 16 bits, so a sound stored in another format needs a branch or
// both kinds of check fail.
StoredFormat FormatOf(const std::string& name) {
    if (name == "tick.wav")
        return {1, 11025, 8};
    if (name == "cashreg.wav")
        return {2, 22050, 16};
    return {1, 22050, 16};
}

// Every 'FWAV' of the shell's object files: (object file, id, wave file name).
struct WaveName {
    std::string object;
    int16_t id;
    std::string name;
};

// A file that will not open is recorded as a failure and passed over, so one bad object file does
// not hide what the others name. The order of the result follows the directory listing, which is
// unspecified; callers must not rely on it.
std::vector<WaveName> ObjectWaveNames(const std::string& folder) {
    std::vector<WaveName> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".iff") {
            continue;
        }
        IFFResFile file;
        if (file.Open(entry.path().string().c_str(), 0) != 0) {
            ADD_FAILURE() << "cannot open " << entry.path();
            continue;
        }
        const int16_t count = file.CountResources(TypeCode("FWAV"));
        // Resource indexes run from 1 to the count inclusive, not from 0.
        for (int16_t index = 1; index <= count; ++index) {
            MacHandle* handle = file.GetIndResource(TypeCode("FWAV"), index, nullptr);
            if (handle == nullptr) {
                continue;
            }
            int16_t id = 0;
            file.GetResourceID(handle, &id);
            const char* data = reinterpret_cast<const char*>(handle->data);
            // The name ends at the first NUL, or at the end of the resource where there is none:
            // ten bytes holding "tick.wav" and two NULs give "tick.wav". The string copies the
            // bytes, which has to happen before the handle is freed below.
            names.push_back(
                {entry.path().filename().string(), id, std::string(data, std::find(data, data + handle->size, '\0'))});
            EXPECT_EQ(file.FreeResource(handle), 0);
        }
        EXPECT_EQ(file.Close(), 0);
    }
    return names;
}

// Started in the data folder with no "scen.txt": the shell folder is empty and every shell path is
// the shell name itself, relative to the current folder.
class ShellContentTest : public ::testing::Test {
protected:
    // Runs after every test, including one that a fatal assertion cut short, so object definitions
    // scanned by one test are not still registered when the next begins.
    void TearDown() override { UnloadObjectDefinitions(); }

    // As a member it is built anew before each test body and destroyed after TearDown, so the
    // relative names the tests open are resolved while it exists.
    ContentFolder contentFolder;
};

TEST_F(ShellContentTest, ShellFileIsFoundWhereTheGameLooksFirst) {
    EXPECT_FALSE(std::filesystem::exists("scen.txt")) << "a scen.txt would send the game elsewhere";
    ResFile shell;
    ASSERT_EQ(shell.Open("resrc/App", 0), 0);
    ASSERT_NE(shell.IsOpen(), 0);
    StringSet scenario;
    ASSERT_EQ(scenario.Load(&shell, 128), 0);
    // Strings of a set are numbered from 1, so a count of at least 1 must be certain before the
    // first is fetched.
    ASSERT_GE(scenario.Count(), 1);
    EXPECT_STREQ(scenario.GetStringPtr(1), "Tovis");
}

TEST_F(ShellContentTest, ResourceFilesOfTheShellOpenByTheirShellNames) {
    const struct {
        int16_t shellName;
        uint32_t type;
        int16_t id;  // a resource the file must hold; 0 for "any of the type"
    } files[] = {
        {kShellBehavior, TypeCode("BHAV"), 0},
        {kShellObjectErrors, TypeCode("STR#"), 128},
        {kShellTools, TypeCode("STR#"), 128},
    };
    for (const auto& f : files) {
        const char* name = ShellNameCString(f.shellName);
        ASSERT_NE(name, nullptr);
        ResFile file;
        ASSERT_EQ(file.Open(name, 0), 0) << name;
        // An id of 0 marks "any of the type", so this table cannot be used to ask for a resource
        // whose own id is 0.
        if (f.id == 0) {
            EXPECT_GT(file.CountResources(f.type), 0) << name;
        } else {
            MacHandle* handle = file.GetResource(f.type, f.id, nullptr);
            EXPECT_NE(handle, nullptr) << name;
            // The expectation above does not end the test, so that the remaining files are still
            // tried; a missing resource must therefore not reach FreeResource.
            if (handle != nullptr) {
                EXPECT_EQ(file.FreeResource(handle), 0);
            }
        }
    }
}

TEST_F(ShellContentTest, ObjectErrorFileHoldsTheThirtyOnePrimitiveTexts) {
    // The object module opens it as an object file family, which has no ".rsrc" kind of its own.
    ObjResFile errors;
    ASSERT_EQ(errors.Open(ShellNameCString(kShellObjectErrors), 0), 0);
    StringSet texts;
    ASSERT_EQ(texts.Load(&errors, 128), 0);
    // Fatal and exact, because the loops below fetch strings up to number 31. Adding or removing a
    // text means changing this count and the bound of the last loop together.
    ASSERT_EQ(texts.Count(), 31);
    const struct {
        int16_t code;
        const char* text;
    } known[] = {{1, "Unknown expression operator."},
                 {2, "Temp index out of range."},
                 {5, "Primitive not supported by this object."},
                 {19, "Destination cannot be written."},
                 {31, "Push action: the object has no tree table."}};
    // An error code is the string's number as it stands, with no offset: code 1 is string 1. The
    // sampled codes include the first and the last, so a list shifted by one entry fails.
    for (const auto& k : known) {
        EXPECT_STREQ(texts.GetStringPtr(k.code), k.text) << k.code;
    }
    for (int16_t code = 1; code <= 31; ++code) {
        const std::string text = texts.GetStringPtr(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.back(), '.') << code;
    }
}

TEST_F(ShellContentTest, TheModuleResourceFileNamesEveryScoredMotive) {
    ObjResFile file;
    ASSERT_EQ(file.Open(ShellNameCString(kShellObjectErrors), 0), 0);
    StringSet names;
    ASSERT_EQ(names.Load(&file, MotiveCurveSet::kMotiveNameSet), 0);
    // Motives are numbered from 0 and strings from 1, hence the `m + 1` throughout: motive 0 is
    // named by string 1.
    for (const int16_t m : MotiveCurveSet::kScoredMotive) {
        // The null check has to come first: EXPECT_STRNE counts a null pointer as different from
        // "", so a missing name would pass the next line.
        ASSERT_NE(names.GetStringPtr(m + 1), nullptr) << m;
        EXPECT_STRNE(names.GetStringPtr(m + 1), "") << m;
    }
    EXPECT_STREQ(names.GetStringPtr(MotiveModel::kHunger + 1), "Hunger");
    EXPECT_STREQ(names.GetStringPtr(MotiveModel::kEnergy + 1), "Energy");
}

// The operand lists and texts, the tracer and the tree-table editor name the motives from the global
// behaviour file; the motive curves from the module's file. Both name each motive as the simulation
// numbers it, with the same words.
TEST_F(ShellContentTest, EveryFileNamesEachMotiveAlikeByTheSimulationsIndex) {
    ObjResFile module;
    ASSERT_EQ(module.Open(ShellNameCString(kShellObjectErrors), 0), 0);
    ObjResFile behavior;
    ASSERT_EQ(behavior.Open(ShellNameCString(kShellBehavior), 0), 0);
    StringSet curves;
    ASSERT_EQ(curves.Load(&module, MotiveCurveSet::kMotiveNameSet), 0);
    StringSet names;
    ASSERT_EQ(names.Load(&behavior, XObjLang::kMotiveNamesSet), 0);
    for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
        // Both pointers are asserted because EXPECT_STREQ accepts two nulls as equal; a name
        // missing from both files would otherwise count as agreement.
        ASSERT_NE(names.GetStringPtr(m + 1), nullptr) << m;
        ASSERT_NE(curves.GetStringPtr(m + 1), nullptr) << m;
        EXPECT_STREQ(names.GetStringPtr(m + 1), curves.GetStringPtr(m + 1)) << m;
        EXPECT_STRNE(names.GetStringPtr(m + 1), "") << m;
    }
    // Agreement alone would also hold if both files were shifted by the same amount. These fixed
    // words tie the shared order to the simulation's indexes.
    EXPECT_STREQ(names.GetStringPtr(MotiveModel::kHunger + 1), "Hunger");
    EXPECT_STREQ(names.GetStringPtr(MotiveModel::kEnergy + 1), "Energy");
    EXPECT_STREQ(names.GetStringPtr(MotiveModel::kRoomScore + 1), "Room");
}

TEST_F(ShellContentTest, PaletteFileHoldsAllEntriesAndLoadsAsTheGamePalette) {
    const char* name = ShellNameCString(kShellPalette);
    const std::vector<uint8_t> bytes = ReadBytes(name);
    // A BMP opens with a 14-byte file header and a 40-byte info header, 54 bytes, followed here by
    // 256 colours of 4 bytes: at least 1078 bytes. With that certain, the header fields at 28
    // (bits per pixel) and 46 (colours used) can be read.
    ASSERT_GE(bytes.size(), 54u + 4u * 256u);
    EXPECT_EQ(Little(bytes, 28, 2), 8u) << "an 8-bit BMP";
    EXPECT_EQ(Little(bytes, 46, 4), 256u) << "of every entry";

    // Loaded without the start-up treatment, this palette is the reference the colours of `game`
    // are compared with further down.
    PalWrap full;
    ASSERT_TRUE(full.SetFromBMPData(name, false));
    const struct {
        int index;
        uint8_t red, green, blue;
    } ends[] = {{0, 0, 0, 0}, {255, 255, 255, 255}};
    for (const auto& e : ends) {
        const PaletteEntry& c = full.GetEntry(e.index);
        EXPECT_EQ((std::vector<uint8_t>{c.red, c.green, c.blue}), (std::vector<uint8_t>{e.red, e.green, e.blue}))
            << e.index;
    }
    // Loaded as start-up loads it: the system's entries are flagged as the system's, the game's colours
    // as its own, each a colour of its own.
    PalWrap game;
    ASSERT_TRUE(game.SetFromBMPData(name, true));
    // A set drops duplicates, so its size proves the colours distinct. With ten system entries at
    // each end, 256 - 20 leaves 236 free ones; two that shared a colour would leave 235.
    std::set<uint32_t> colours;
    for (int i = 0; i < Palette::kEntryCount; ++i) {
        EXPECT_EQ(game.GetPackedColor(i), full.GetPackedColor(i)) << i;
        const bool system = i < Palette::kSystemColorCount || i >= Palette::kEntryCount - Palette::kSystemColorCount;
        EXPECT_EQ(game.GetEntry(i).flags, system ? 0 : Palette::kNoCollapseFlag) << i;
        if (!system) {
            colours.insert(game.GetPackedColor(i));
        }
    }
    EXPECT_EQ(colours.size(), 236u) << "every free entry a colour of its own";
}

TEST_F(ShellContentTest, ObjectFoldersHoldTheSampleObjects) {
    const char* global = ShellNameCString(kShellGlobalFolder);
    const char* objects = ShellNameCString(kShellObjectFolder);
    ASSERT_TRUE(std::filesystem::is_directory(global));
    ASSERT_TRUE(std::filesystem::is_directory(objects));
    // The first scan goes by the full paths set at build time and gives the number to expect; the
    // second, by the shell's names, must give the same.
    const OSErr assembled =
        ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true);
    ASSERT_GT(assembled, 0);
    // Empties the registry between the scans, so that the second result and the lookups after it
    // come from the shell's folders and not from definitions left by the first.
    UnloadObjectDefinitions();
    EXPECT_EQ(ScanObjectFolders(objects, global, true), assembled);
    EXPECT_NE(ObjectDefinitionRegistry::GetGlobalFile(), nullptr) << "no global behaviour file in " << global;
    EXPECT_NE(ObjectDefinitionRegistry::FindByTypeAndName(4, "Clock"), nullptr);
}

TEST_F(ShellContentTest, EverySoundTheObjectsNameIsAWaveInTheSoundFolder) {
    const std::string sounds = ShellNameCString(kShellSounds);
    const std::vector<WaveName> names = ObjectWaveNames(ShellNameCString(kShellObjectFolder));
    // Without a minimum the loop below could run over an empty list and pass having checked
    // nothing.
    ASSERT_GE(names.size(), 4u) << "the sample objects name their sounds";
    std::set<std::string> objects;
    for (const WaveName& w : names) {
        objects.insert(w.object);
        EXPECT_NE(w.id, 0) << w.object << ": id 0 is never played";
        // Folder and file name are joined without a separator, so the shell's name for the sound
        // folder has to end in one.
        const std::vector<uint8_t> wave = ReadBytes(sounds + w.name);
        // 44 bytes is the plain WAVE header: 12 for RIFF, 24 for the format chunk and 8 for the
        // data chunk's head. A longer file holds something beyond it, and the fixed offsets below
        // lie inside it.
        ASSERT_GT(wave.size(), 44u) << w.object << " " << w.id << ": " << sounds + w.name;
        EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF") << w.name;
        EXPECT_EQ(std::string(wave.begin() + 8, wave.begin() + 12), "WAVE") << w.name;
        const StoredFormat expected = FormatOf(w.name);
        // The offsets assume that the format chunk comes straight after the 12-byte RIFF header.
        // Its contents then start at 20, with the channels at 22, the rate at 24 and the bits per
        // sample at 34.
        EXPECT_EQ(Little(wave, 22, 2), expected.channels) << w.name;
        EXPECT_EQ(Little(wave, 24, 4), expected.rate) << w.name;
        EXPECT_EQ(Little(wave, 34, 2), expected.bits) << w.name;
    }
    EXPECT_TRUE(objects.count("Clock.iff") != 0 && objects.count("DiceMachine.iff") != 0);
}

// Only the presence of these files is checked here; the format of each ".wav" in the folder is
// checked by the test that reads them through the wave routines.
TEST_F(ShellContentTest, ToolSoundsAreInTheSoundFolder) {
    const std::string sounds = ShellNameCString(kShellSounds);
    for (const char* name :
         {"denied.wav", "cashreg.wav", "explode.wav", "jackhammer.wav", "Person_Foot1.wav", "Person_Foot2.wav"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(sounds + name)) << name;
    }
}

// Weighted brightness from 0 to 255, since the weights add up to 1. Green counts most: pure green
// gives about 150, pure blue about 29.
double Luminance(COLORREF c) {
    return 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c);
}

TEST_F(ShellContentTest, TheColourSwatchDecodesIntoAnEightBitBitmapOfTheGamePalette) {
    // The game palette as start-up loads it, installed for the toolbox as the game installs it.
    PalWrap game;
    ASSERT_TRUE(game.SetFromBMPData(ShellNameCString(kShellPalette), true));
    PaletteForToolbox colors(game);
    SetGamePalette(&colors);

    ResFile objects;
    ASSERT_EQ(objects.Open(ShellNameCString(kShellBehavior), 0), 0);
    const struct {
        int16_t id;
        int rows;
    } swatches[] = {{146, 5}, {148, 8}};
    for (const auto& s : swatches) {
        SCOPED_TRACE(s.id);
        MacPicture picture(&objects, s.id);
        ASSERT_NE(picture.GetHandle(), nullptr);
        MacRect frame;
        picture.GetFrame(&frame);
        // Each row is 4 pixels wide and each of the 27 shades 2 pixels high, so five rows make a
        // picture of 20 by 54 and eight rows one of 32 by 54.
        EXPECT_EQ(frame.right - frame.left, 4 * s.rows);
        EXPECT_EQ(frame.bottom - frame.top, 2 * 27);
        OffscreenBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateFromPicture(picture));

        // The bitmap's colours are the game palette's.
        RGBQUAD table[256];
        // A return of 256 shows that the bitmap has a full colour table, which the comparison
        // entry by entry relies on.
        ASSERT_EQ(GetDIBColorTable(bitmap.GetDC(), 0, 256, table), 256u);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& e = game.GetEntry(i);
            EXPECT_EQ(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue), RGB(e.red, e.green, e.blue)) << i;
        }
        // Swatch row r, shade k at (4r, 2k): darker to lighter down the shades, and each ground its
        // colour.
        const auto cell = [&](int r, int k) {
            const uint8_t index = bitmap.GetBaseAddr()[static_cast<std::ptrdiff_t>(2 * k) * bitmap.GetStride() + 4 * r];
            const PaletteEntry& e = game.GetEntry(index);
            return RGB(e.red, e.green, e.blue);
        };
        for (int r = 0; r < s.rows; ++r) {
            // Shades 0, 13 and 26 are the first, the middle and the last of the 27. Comparing
            // these leaves neighbouring shades free to fall on the same palette entry.
            EXPECT_LT(Luminance(cell(r, 0)), Luminance(cell(r, 13))) << "row " << r;
            EXPECT_LT(Luminance(cell(r, 13)), Luminance(cell(r, 26))) << "row " << r;
        }
        const COLORREF grass = cell(0, 20);
        EXPECT_GT(GetGValue(grass), GetRValue(grass));
        EXPECT_GT(GetGValue(grass), GetBValue(grass));
        const COLORREF sand = cell(3, 20);
        // The margin of 40 asks for a clearly warm colour; a grey, or a tint with red only
        // slightly above blue, fails.
        EXPECT_GT(GetRValue(sand), GetBValue(sand) + 40);
        // Only the eight-row swatch has a row 7. In the five-row one it would be read at column
        // 28, beyond the picture's 20 columns.
        if (s.rows == 8) {
            const COLORREF snow = cell(7, 20);
            EXPECT_GT(Luminance(snow), 180.0);
        }
    }
    // The toolbox was given a pointer to `colors`, a local of this test, so the palette is taken
    // away before that object goes out of scope.
    SetGamePalette(nullptr);
}

TEST_F(ShellContentTest, TheShellsSoundsReadBackThroughTheWaveRoutines) {
    const std::string folder = ShellNameCString(kShellSounds);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav")
            continue;
        ++files;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        WaveFormat format{};
        uint32_t size = 0;
        uint8_t* data = nullptr;
        // On success `size` is the length of the sample data in bytes and `data` a buffer that has
        // to be given back through FreeWaveData.
        ASSERT_EQ(LoadWaveFile(path.c_str(), &size, &format, sizeof format, &data), 0);
        EXPECT_EQ(format.formatTag, kWaveFormatPcm);
        const StoredFormat expected = FormatOf(entry.path().filename().string());
        EXPECT_EQ(format.channels, expected.channels);
        EXPECT_EQ(format.samplesPerSecond, expected.rate);
        EXPECT_EQ(format.bitsPerSample, expected.bits);
        // The cash register is long enough to be streamed by the game.
        if (entry.path().filename() == "cashreg.wav") {
            // At 22050 Hz, two channels and 2 bytes a sample, a second takes 88200 bytes, so this
            // limit is just under three seconds of sound.
            EXPECT_GT(size, 262144u);
        }
        EXPECT_GT(size, 100u);
        FreeWaveData(data);

        // The 'fact' chunk holds the sample count.
        RiffFile* file = nullptr;
        RiffChunk riff;
        ASSERT_EQ(OpenWaveForReading(path.c_str(), &file, &format, sizeof format, &riff), 0);
        RiffChunk fact;
        fact.id = kWaveFactId;
        // The contents of the RIFF chunk begin with the four-byte form type "WAVE"; the first
        // inner chunk starts after it. Going back there lets the search find 'fact' wherever
        // opening the file left the position.
        ASSERT_EQ(file->Seek(static_cast<int32_t>(riff.dataOffset) + 4, FILE_BEGIN),
                  static_cast<int32_t>(riff.dataOffset) + 4);
        // The search goes by the id set in `fact` and is given `riff` as the enclosing chunk.
        ASSERT_EQ(file->Descend(&fact, &riff, RiffFile::Find::Chunk), 0);
        uint32_t count = 0;
        ASSERT_EQ(file->Read(&count, 4), 4);
        // The count is of sample frames, not of single channel values: in 16-bit stereo a block is
        // 4 bytes, so 400000 bytes of data would be 100000 samples.
        EXPECT_EQ(count, size / format.blockAlign);
        CloseWaveReader(&file);
    }
    // Guards against an empty or half-filled folder, for which the loop would have had little or
    // nothing to fail on.
    EXPECT_GE(files, 8);
}

}  // namespace

namespace {

// The 8-bit swatches' slope shades lie beside their pictures: flat ground is lit well, and a slope
// facing away from the light is darker than one facing it.
TEST_F(ShellContentTest, TheObjectFileHoldsTheSlopeShades) {
    ResFile objects;
    ASSERT_EQ(objects.Open(ShellNameCString(kShellBehavior), 0), 0);
    SlopeShadeTable table;
    ASSERT_TRUE(table.Load(&objects)) << table.Problem();
    // Flat ground has to lie in the lighter half of the swatches' shades, which run from 0 to 26:
    // above the middle one, 13, and no further than the last.
    EXPECT_GT(table.Lookup(0, 0), 13);
    EXPECT_LE(table.Lookup(0, 0), 26);
    EXPECT_LT(table.Lookup(-4, -4), table.Lookup(3, 3));
}

}  // namespace
