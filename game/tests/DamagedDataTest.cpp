// The whole program run headless on a copy of the built data folder that a player or a content author
// has damaged: each run ends as documented and says which file failed and why, on standard error and in
// the run's summary.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "XRD/lights/LightSet.h"
#include "framework/core/cQLCmdLine.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/AppEntry.h"
#include "game/tests/HeadlessProgramTest.h"
#include "game/tests/ProgramCopy.h"
#include "host/Files.h"
#include "host/HeadlessFileDialogs.h"
#include "host/testing/CapturedStderr.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/save/ReconObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/BehaviorTree.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kFrames = 300;

// A program folder with "Tovis.ini" beside the program and the data folder in it.
struct ProgramFolder {
    fs::path program;
    fs::path data;
};

struct DamageCase {
    const char* name;
    std::function<void(const ProgramFolder&)> damage;
    // Ends the process at once (no summary) with this code, having said nothing but its texts; otherwise
    // the framework main returns it.
    bool endsProcess;
    int exitCode;
    // What standard error and the summary say, each naming the file and the reason, once.
    std::function<std::vector<std::string>(const ProgramFolder&)> said;
    // What neither says (the same fault said twice, a consequence that is not so).
    std::vector<std::string> unsaid = {};
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The output of a process that ended: the texts in turn and nothing else, each gap between two of them
// (a folder the test cannot know) within one line.
class SaysOnly : public ::testing::MatcherInterface<const std::string&> {
public:
    explicit SaysOnly(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    bool MatchAndExplain(const std::string& output, ::testing::MatchResultListener*) const override {
        size_t at = 0;
        for (size_t n = 0; n < texts_.size(); ++n) {
            const size_t found = output.find(texts_[n], at);
            if (found == std::string::npos || (n == 0 && found != 0) ||
                output.find('\n', at) < std::min(found, output.size()))
                return false;
            at = found + texts_[n].size();
        }
        return output.compare(at, std::string::npos, "\n") == 0 || at == output.size();
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "says only";
        for (const std::string& text : texts_)
            *os << " \"" << text << "\" ...";
    }

private:
    std::vector<std::string> texts_;
};

class DamagedDataTest : public HeadlessProgramTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        gAppFactoryHook = AppFactory;
        gAppDestroyHook = AppDestroy;
        HeadlessProgramTest::SetUp();
        // The program runs from its data folder, as run.sh starts it.
        copy_.emplace();
        folder_.program = copy_->Program();
        folder_.data = copy_->Data();
        RecordPlotReached("");
        RecordGameTimeReached("");
    }
    void TearDown() override {
        copy_.reset();
        host::headless::ResetFileDialogs();
        HeadlessProgramTest::TearDown();
    }

    static int32_t RunProgram() {
        Restart(kFrames);
        return FrameworkMain(cQLCmdLine(""));
    }

    std::optional<ProgramCopy> copy_;
    ProgramFolder folder_;
};

TEST_P(DamagedDataTest, EndsAsDocumentedAndSaysWhichFileFailedAndWhy) {
    const DamageCase& c = GetParam();
    c.damage(folder_);
    const std::vector<std::string> said = c.said(folder_);
    if (c.endsProcess) {
        // The host's timer thread may be running by now: a forked child could inherit its locks held, so
        // the death test starts the program afresh instead.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The program ends the child without the fixture's tear-down, so the child makes its copy of
        // the program folder inside one this test removes (short-named: the copy's path stays short).
        const TempFolder childFolders("child");
        const std::string previousRoot = std::getenv("TOVIS_TEST_TMP") ? std::getenv("TOVIS_TEST_TMP") : "";
        setenv("TOVIS_TEST_TMP", childFolders.Path().c_str(), 1);
        EXPECT_EXIT(std::exit(RunProgram()), ::testing::ExitedWithCode(c.exitCode),
                    ::testing::Matcher<const std::string&>(new SaysOnly(said)));
        setenv("TOVIS_TEST_TMP", previousRoot.c_str(), 1);
        return;
    }
    CapturedStderr output;
    EXPECT_EQ(RunProgram(), c.exitCode);
    std::string summary;
    for (const std::string& line : host::Summary().reports)
        summary.append(line).append("\n");
    const std::string printed = output.Text();
    for (const std::string& text : said) {
        for (const std::string* where : {&printed, static_cast<const std::string*>(&summary)}) {
            const size_t first = where->find(text);
            EXPECT_NE(first, std::string::npos) << *where;
            if (first != std::string::npos) {
                EXPECT_EQ(where->find(text, first + 1), std::string::npos) << "said twice: " << text;
            }
        }
    }
    for (const std::string& text : c.unsaid) {
        EXPECT_EQ(printed.find(text), std::string::npos) << printed;
        EXPECT_EQ(summary.find(text), std::string::npos) << summary;
    }
}

// A shell file chosen by a path longer than 255 characters.
fs::path LongShellPath(const ProgramFolder& folder) {
    return folder.data / std::string(120, 'a') / std::string(120, 'b') / "Shell.mdf";
}

// The death test runs the program afresh in a folder of its own, so only the file's name is known here.
std::function<std::vector<std::string>(const ProgramFolder&)> IniNotRead(std::string reason) {
    return [reason](const ProgramFolder&) -> std::vector<std::string> {
        return {"Fatal Error: Could not read data directory from ini file:\n\"", "/Tovis.ini\": " + reason + "."};
    };
}

// "Tovis.ini" with this Data value.
std::function<void(const ProgramFolder&)> DataValue(std::string value) {
    return [value](const ProgramFolder& f) {
        std::ofstream(f.program / "Tovis.ini", std::ios::trunc) << "[Directories]\nData=" << value << "\n";
    };
}

// The box that says the ini value names no data folder: the ini file and what the value names, from the
// program folder (unknown here) on.
std::function<std::vector<std::string>(const ProgramFolder&)> NoDataFolder(std::string value, std::string said) {
    return [value, said](const ProgramFolder&) -> std::vector<std::string> {
        return {"Fatal Error: \"",
                "/Tovis.ini\": the value Data of [Directories], \"" + value + "\", names the folder \"", said};
    };
}

// The whole data folder moved below a folder whose path has 4090 characters, and the ini naming it.
void DataFolderTooDeep(const ProgramFolder& f) {
    fs::path deep = f.program;
    while (deep.string().size() < 4090 - 201)
        deep /= std::string(200, 'd');
    deep /= std::string(4090 - deep.string().size() - 1, 'e');
    fs::create_directories(deep.parent_path());
    fs::rename(f.data, deep);
    DataValue(deep.string() + "/")(f);
}

// The global tree "Wait" (256), which the lamp calls, sends its first node to node 7, which it lacks.
void BreakGlobalTree(const ProgramFolder& folder) {
    IFFResFile file;
    ASSERT_EQ(file.Open((folder.data / "Global" / "Global.iff").string().c_str(), 0), 0);
    MacHandle* tree = file.GetResource(TypeCode("BHAV"), 256, nullptr);
    ASSERT_NE(tree, nullptr);
    reinterpret_cast<BehaviorTreeNode*>(tree->data + sizeof(BehaviorTreeHeader))->trueTarget = 7;
    file.WriteResource(tree);
    EXPECT_EQ(file.FreeResource(tree), 0);
    ASSERT_EQ(file.Close(), 0);
}

// The frame count of the walls' first sprite claims more frames than the sprite holds, whichever order
// the count is read in.
void BreakFirstWallSprite(const ProgramFolder& folder) {
    IFFResFile file;
    ASSERT_EQ(file.Open((folder.data / "walls.iff").string().c_str(), 0), 0);
    MacHandle* sprite = file.GetIndResource(TypeCode("SPR#"), 1, nullptr);
    ASSERT_NE(sprite, nullptr);
    ASSERT_GE(GetHandleSize(sprite), 8);
    std::memset(sprite->data + 4, 0x7F, 4);
    file.WriteResource(sprite);
    EXPECT_EQ(file.FreeResource(sprite), 0);
    ASSERT_EQ(file.Close(), 0);
}

// The standard light set with one directional light whose colour is not a number.
void LightsOfNaN(const ProgramFolder& folder) {
    LightSet set;
    LightRecord light;
    light.type = kLightRecordDirectional;
    light.direction = Vector3{0, -1, 0};
    light.color[0] = std::numeric_limits<float>::quiet_NaN();
    set.Add(light);
    ASSERT_EQ(set.Save((folder.data / "Lights" / "stdlight.lgt").string()), XRD_OK);
}

// The character file with its first `from` replaced by `to`.
std::function<void(const ProgramFolder&)> CharacterFileEdited(std::string from, std::string to) {
    return [from, to](const ProgramFolder& folder) {
        const fs::path path = folder.data / "cmx" / "adult.cmx";
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
}

// The clock's first palette claims more colours than any palette has.
void BreakClockPalette(const ProgramFolder& folder) {
    IFFResFile file;
    ASSERT_EQ(file.Open((folder.data / "Objects" / "Clock.iff").string().c_str(), 0), 0);
    MacHandle* palette = file.GetIndResource(TypeCode("PALT"), 1, nullptr);
    ASSERT_NE(palette, nullptr);
    ASSERT_GE(GetHandleSize(palette), 8);
    const int32_t count = 70000;
    std::memcpy(palette->data + 4, &count, 4);
    file.WriteResource(palette);
    EXPECT_EQ(file.FreeResource(palette), 0);
    ASSERT_EQ(file.Close(), 0);
}

// The sprite of that id in the data folder's file, its bytes (in the order stored) changed in place.
std::function<void(const ProgramFolder&)> SpriteChanged(const char* file, int16_t id,
                                                        std::function<void(uint8_t*, int32_t)> change) {
    return [file, id, change](const ProgramFolder& folder) {
        IFFResFile sprites;
        ASSERT_EQ(sprites.Open((folder.data / file).string().c_str(), 0), 0);
        MacHandle* sprite = sprites.GetResource(TypeCode("SPR#"), id, nullptr);
        ASSERT_NE(sprite, nullptr);
        change(sprite->data, GetHandleSize(sprite));
        sprites.WriteResource(sprite);
        EXPECT_EQ(sprites.FreeResource(sprite), 0);
        ASSERT_EQ(sprites.Close(), 0);
    };
}

// The first sprite of the data folder's file, its bytes (in the order stored) changed in place.
std::function<void(const ProgramFolder&)> FirstSpriteChanged(const char* file,
                                                             std::function<void(uint8_t*, int32_t)> change) {
    return [file, change](const ProgramFolder& folder) {
        IFFResFile sprites;
        ASSERT_EQ(sprites.Open((folder.data / file).string().c_str(), 0), 0);
        MacHandle* sprite = sprites.GetIndResource(TypeCode("SPR#"), 1, nullptr);
        ASSERT_NE(sprite, nullptr);
        change(sprite->data, GetHandleSize(sprite));
        sprites.WriteResource(sprite);
        EXPECT_EQ(sprites.FreeResource(sprite), 0);
        ASSERT_EQ(sprites.Close(), 0);
    };
}

// The sprite of that id taken out of the data folder's file.
std::function<void(const ProgramFolder&)> SpriteRemoved(const char* file, int16_t id) {
    return [file, id](const ProgramFolder& folder) {
        IFFResFile sprites;
        ASSERT_EQ(sprites.Open((folder.data / file).string().c_str(), 0), 0);
        MacHandle* sprite = sprites.GetResource(TypeCode("SPR#"), id, nullptr);
        ASSERT_NE(sprite, nullptr);
        sprites.RemoveResource(sprite);
        ASSERT_EQ(sprites.Close(), 0);
    };
}

// The data of the file's first chunk of that type overwritten with one byte, its size kept.
std::function<void(const ProgramFolder&)> ChunkOverwritten(std::string file, std::string type, char byte) {
    return [file, type, byte](const ProgramFolder& folder) {
        std::fstream bytes(folder.data / file, std::ios::in | std::ios::out | std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
        for (size_t at = 64; at + 16 <= text.size();) {
            const auto* header = reinterpret_cast<const uint8_t*>(text.data() + at);
            const size_t size =
                (size_t{header[4]} << 24) | (size_t{header[5]} << 16) | (size_t{header[6]} << 8) | header[7];
            ASSERT_GE(size, 16u);
            if (text.compare(at, 4, type) == 0) {
                bytes.seekp(static_cast<std::streamoff>(at + 16));
                bytes << std::string(size - 16, byte);
                return;
            }
            at += size;
        }
        FAIL() << "no chunk " << type << " in " << file;
    };
}

// How a resource of an object file is damaged: its bytes replaced by random ones (its size kept), all of
// them removed, or the second half cut off.
enum class ResourceDamage { kRandom, kEmptied, kHalved };

// The resource of that type and id in the data folder's file, damaged so.
std::function<void(const ProgramFolder&)> ResourceDamaged(const char* file, uint32_t type, int16_t id,
                                                          ResourceDamage damage) {
    return [file, type, id, damage](const ProgramFolder& folder) {
        IFFResFile resources;
        ASSERT_EQ(resources.Open((folder.data / file).string().c_str(), 0), 0);
        MacHandle* handle = resources.GetResource(type, id, nullptr);
        ASSERT_NE(handle, nullptr);
        const int32_t size = GetHandleSize(handle);
        if (damage == ResourceDamage::kRandom) {
            for (int32_t i = 0; i < size; ++i)
                handle->data[i] = static_cast<uint8_t>(i * 37 + 11);
        } else {
            ASSERT_EQ(SetHandleSize(handle, damage == ResourceDamage::kEmptied ? 0 : size / 2), 0);
        }
        resources.WriteResource(handle);
        EXPECT_EQ(resources.FreeResource(handle), 0);
        ASSERT_EQ(resources.Close(), 0);
    };
}

// What is said of a damaged resource of the object: the object file and the resource, then the reason
// and what is lost (fragments where a size the test does not know stands between them).
std::function<std::vector<std::string>(const ProgramFolder&)> ObjectResourceSaid(std::vector<std::string> said) {
    return [said](const ProgramFolder&) { return said; };
}

// The view's record of a saved house ('HOUS' 0: modes, zoom, scroll origin, rotation) with these values.
struct RawViewRecord : ReconObject {
    std::array<int32_t, 4> longs{};
    int16_t turns = 0;
    void Reconstitute(ReconStream& stream, uint32_t) override {
        stream.TransferLongs(longs.data(), 4);
        stream.TransferShorts(&turns, 1);
    }
    uint32_t TypeTag() const override { return TypeCode("HOUS"); }
};

std::function<void(const ProgramFolder&)> SaveViewRecord(std::array<int32_t, 4> longs, int16_t turns) {
    return [longs, turns](const ProgramFolder& folder) {
        RawViewRecord record;
        record.longs = longs;
        record.turns = turns;
        IFFResFile file;
        ASSERT_EQ(file.Open((folder.data / "House02.iff").string().c_str(), 0), 0);
        ASSERT_EQ(SaveReconToResFile(record, ReconStream::kSaveVersion, &file, 0), 0);
        ASSERT_EQ(file.Close(), 0);
    };
}

std::function<std::vector<std::string>(const ProgramFolder&)> ViewRecordSaid(const std::string& reason) {
    return [reason](const ProgramFolder&) -> std::vector<std::string> {
        return {"house \"./House02.iff\": its view record ('HOUS' 0) is damaged: " + reason +
                "; the view starts as for a house saved without it"};
    };
}

// One corner of a tile of the ground raised by a flipped bit, where its neighbours keep it level.
void FlipACornerHeight(const ProgramFolder& folder) {
    IFFResFile file;
    ASSERT_EQ(file.Open((folder.data / "House02.iff").string().c_str(), 0), 0);
    MacHandle* grid = file.GetResource(TypeCode("Arry"), 0, nullptr);
    ASSERT_NE(grid, nullptr);
    // An 8-byte header and a 4-byte row table entry per row, then four corner bytes per tile.
    const int32_t tile = 8 + 64 * 4 + (17 * 64 + 28) * 4;
    ASSERT_GE(GetHandleSize(grid), tile + 4);
    grid->data[tile + 2] ^= 0x40;
    file.WriteResource(grid);
    EXPECT_EQ(file.FreeResource(grid), 0);
    ASSERT_EQ(file.Close(), 0);
}

std::function<std::vector<std::string>(const ProgramFolder&)> ViewBitmapSaid(const std::string& reason) {
    return [reason](const ProgramFolder&) -> std::vector<std::string> {
        return {"View bitmap 820 (\"", "UI/View/ZoomIn.bmp\") " + reason};
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDataTest,
    ::testing::Values(
        DamageCase{"MissingIni", [](const ProgramFolder& f) { fs::remove(f.program / "Tovis.ini"); }, true, 255,
                   IniNotRead("it is missing")},
        DamageCase{"GarbageIni",
                   [](const ProgramFolder& f) {
                       std::ofstream(f.program / "Tovis.ini", std::ios::binary) << std::string("\x01\xff[Dir\0ect", 10);
                   },
                   true, 255, IniNotRead("it has no value Data in its section [Directories]")},
        // A Data value that names no data folder is said once, naming the ini file, and nothing else is.
        DamageCase{"DataOfADot", DataValue("."), true, 255,
                   NoDataFolder(".", "/./\", which holds no resources.ini: it is no data folder.")},
        DamageCase{"DataOfADotAndSlash", DataValue("./"), true, 255,
                   NoDataFolder("./", "/\", which holds no resources.ini: it is no data folder.")},
        DamageCase{"DataOfAFolderInTheData", DataValue("data/UI"), true, 255,
                   NoDataFolder("data/UI", "/data/UI/\", which holds no resources.ini: it is no data folder.")},
        // Whatever keeps the folder out of reach is said with the key and the value as written.
        DamageCase{"DataOfAMissingFolder", DataValue("nowhere/"), true, 255,
                   NoDataFolder("nowhere/", "/nowhere/\", which is missing.")},
        DamageCase{"DataOfALoopOfLinks",
                   [](const ProgramFolder& f) {
                       fs::create_directory_symlink(f.program / "loop", f.program / "loop");
                       DataValue("loop")(f);
                   },
                   true, 255, NoDataFolder("loop", "/loop/\", which leads round a loop of symbolic links.")},
        DamageCase{"DataBelowAFile", DataValue("Tovis.ini/data"), true, 255,
                   NoDataFolder("Tovis.ini/data", "/Tovis.ini/data/\", which lies below a file, not a folder.")},
        DamageCase{"DataOfAFifo",
                   [](const ProgramFolder& f) {
                       ASSERT_EQ(mkfifo((f.program / "pipe").c_str(), 0600), 0);
                       DataValue("pipe/")(f);
                   },
                   true, 255, NoDataFolder("pipe/", "/pipe/\", which is not a folder.")},
        // Control bytes reach the terminal escaped, as every name does.
        DamageCase{"DataOfControlBytes", DataValue("da\x1b[2Jta/"), true, 255,
                   NoDataFolder("da\\x1b[2Jta/", "/da\\x1b[2Jta/\", which is missing.")},
        // A file written by a Windows editor: its byte-order mark and line ends are not part of the value.
        DamageCase{"DataInAFileWithAByteOrderMark",
                   [](const ProgramFolder& f) {
                       std::ofstream(f.program / "Tovis.ini", std::ios::trunc | std::ios::binary)
                           << "\xEF\xBB\xBF[Directories]\r\nData=nowhere/\r\n";
                   },
                   true, 255, NoDataFolder("nowhere/", "/nowhere/\", which is missing.")},
        DamageCase{"DataTooLong", DataValue(std::string(5000, 'a')), true, 255,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"Fatal Error: \"", "/Tovis.ini\": the value Data of [Directories], \"" +
                                                      std::string(64, 'a') +
                                                      "...\", is 5000 characters long; a folder's path holds 4096 "
                                                      "at the most."};
                   }},
        // The first of two keys or sections wins; the other is said as ignored, in the box when the start-up
        // is refused.
        DamageCase{"DataTwice",
                   [](const ProgramFolder& f) {
                       std::ofstream(f.program / "Tovis.ini", std::ios::trunc)
                           << "[Directories]\nData=nowhere/\nData=" << f.data.string() << "/\n";
                   },
                   true, 255,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"Fatal Error: \"", "/Tovis.ini\": the value Data of [Directories], \"nowhere/\", names "
                               "the folder \"", "/nowhere/\", which is missing.\n\"",
                               "/Tovis.ini\": line 3: a second key Data in [Directories] is ignored; the first wins."};
                   }},
        DamageCase{"DirectoriesTwice",
                   [](const ProgramFolder& f) {
                       std::ofstream(f.program / "Tovis.ini", std::ios::app) << "[Directories]\nData=nowhere/\n";
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"Tovis.ini\": line 3: a second section [Directories] is ignored; the first wins"};
                   }},
        DamageCase{"DataEmpty", DataValue(""), true, 255,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"Fatal Error: \"",
                               "/Tovis.ini\": the value Data of [Directories] is empty, so the program's folder \"",
                               "/\" is taken for the data folder, and it holds no resources.ini."};
                   }},
        DamageCase{"DataFolderTooDeep", DataFolderTooDeep, true, 255,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"Fatal Error: \"", "/Tovis.ini\": the value Data of [Directories], \"",
                               "\", names a folder whose path, 4090 characters long, leaves no room for the names of "
                               "its files: not even resources.ini in it can be opened."};
                   }},
        DamageCase{"MissingShell", [](const ProgramFolder& f) { fs::remove(f.data / "resrc" / "App.iff"); }, false, 1,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {
                           "Fatal Error: Could not open the scenario shell \"resrc/App\" (no such file) from the "
                           "folder:\n\"" +
                           fs::current_path().string() + "\"."};
                   }},
        DamageCase{"MissingShellChosenPathTooLong",
                   [](const ProgramFolder& f) {
                       fs::remove(f.data / "resrc" / "App.iff");
                       // The user chooses a file that is there, in "Where is ZRPScen/Shell.mdf?", by a path
                       // that does not fit the dialog's buffer.
                       const fs::path chosen = LongShellPath(f);
                       fs::create_directories(chosen.parent_path());
                       fs::copy_file(f.data / "House02.iff", chosen);
                       host::headless::ScriptFileDialogAnswers({chosen.string()});
                   },
                   false, 1,
                   [](const ProgramFolder& f) -> std::vector<std::string> {
                       return {"Could not open the scenario shell \"resrc/App\" (no such file)",
                               "\nThe path chosen is too long: it has " + std::to_string(LongShellPath(f).string().size()) +
                                   " characters, and the game takes at most 255."};
                   }},
        DamageCase{
            "TruncatedHouse", [](const ProgramFolder& f) { fs::resize_file(f.data / "House02.iff", 1000); }, false, 0,
            [](const ProgramFolder&) -> std::vector<std::string> { return {"House02.iff\": the file is damaged"}; }},
        DamageCase{"BrokenObjectFile",
                   [](const ProgramFolder& f) {
                       // Cut in the middle of a chunk: the file's last chunk runs past its end.
                       const fs::path clock = f.data / "Objects" / "Clock.iff";
                       fs::resize_file(clock, fs::file_size(clock) / 2);
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Clock.iff\" could not be loaded: the file is damaged"};
                   }},
        DamageCase{"MissingObjectFile", [](const ProgramFolder& f) { fs::remove(f.data / "Objects" / "Clock.iff"); },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       // The clock of the house names what it wanted: the file itself is gone.
                       return {"object record 34 skipped: no object definition has its GUID 0x54560001 (the object "
                               "file that defines it is missing or damaged)"};
                   }},
        DamageCase{"BrokenGlobalTree", BreakGlobalTree, false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"behaviour error in object \"Lamp\"", "tree 256 \"Wait\" in \"",
                               "Global/Global\", node 7: Transition to node that does not exist. (error 1102): the "
                               "tree has no node 7 (it has 1)"};
                   }},
        DamageCase{"BrokenWallSprite", BreakFirstWallSprite, false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"sprites \"walls\": 1 of its ", "frames does not fit in it); those are not drawn"};
                   }},
        DamageCase{"FloorsWithoutSprites",
                   [](const ProgramFolder& f) {
                       // Another resource file in its place: it opens, and holds no sprites.
                       fs::copy_file(f.data / "Global" / "Global.iff", f.data / "floors.iff",
                                     fs::copy_options::overwrite_existing);
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"shell sprites \"floors\": it holds no sprites; what they draw is missing"};
                   }},
        DamageCase{"SpritesACopyOfWalls",
                   [](const ProgramFolder& f) {
                       // Sprites, but none the game draws the people's marks with.
                       fs::copy_file(f.data / "walls.iff", f.data / "sprites.iff",
                                     fs::copy_options::overwrite_existing);
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"shell sprites \"sprites\": it lacks the selection marker (sprite 2001), the balloons "
                               "(sprites 4100 to 4102) and the balloons' icons (sprites 4200 to 4209); the selection "
                               "marker, the balloons and the balloons' icons are not drawn"};
                   }},
        // The shell's sprites: what each damage leaves undrawn, said once.
        DamageCase{"SelectionMarkerZeroed",
                   SpriteChanged("sprites.iff", 2001, [](uint8_t* data, int32_t size) { std::memset(data, 0, size); }),
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"shell sprites \"sprites\": the selection marker (sprite 2001) has no frame to draw; "
                               "the selection marker is not drawn"};
                   }},
        DamageCase{"BalloonIconRemoved", SpriteRemoved("sprites.iff", 4203), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"shell sprites \"sprites\": it lacks sprite 4203 of the balloons' icons; sprite 4203 "
                               "of the balloons' icons is not drawn"};
                   },
                   {"selection marker"}},
        DamageCase{"BalloonOfGarbage",
                   SpriteChanged("sprites.iff", 4101,
                                 [](uint8_t* data, int32_t size) {
                                     for (int32_t i = 0; i < size; ++i)
                                         data[i] = static_cast<uint8_t>(i * 37 + 11);
                                 }),
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"sprites \"sprites\": 1 of its ", " sprites cannot be drawn (sprite 4101: "};
                   },
                   {"shell sprites \"sprites\""}},
        // A floor pattern wiped in place reads as a sprite without frames: it is said with what is not drawn.
        DamageCase{"FloorPatternZeroed",
                   SpriteChanged("floors.iff", 257, [](uint8_t* data, int32_t size) { std::memset(data, 0, size); }),
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"shell sprites \"floors\": sprite 257 has no frame to draw; floor pattern 1 is not "
                               "drawn at zoom 2"};
                   }},
        // An object file cut inside the header of a tree's chunk opens without it: the chunk is named.
        DamageCase{"FloorSpotCutInATreesChunk",
                   [](const ProgramFolder& f) { fs::resize_file(f.data / "Objects" / "FloorSpot.iff", 299); }, false,
                   0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"FloorSpot.iff\": the chunk 'BHAV' at byte 295 is cut short: the file ends 4 bytes "
                               "into its 16-byte header; its resource is missing; it has no name table ('NAME')"};
                   }},
        DamageCase{"ClockNamesOverwritten", ChunkOverwritten("Objects/Clock.iff", "NAME", '\x5A'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       // Every named resource of the clock is nameless, however many the clock has.
                       return {"Clock.iff\": its name table ('NAME') is damaged: ",
                               " named resources find no name in it, and its last "};
                   }},
        // A zeroed interaction table reads as an empty one: the object would offer nothing, unsaid.
        DamageCase{"LampInteractionsZeroed", ChunkOverwritten("Objects/Lamp.iff", "TTAB", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Lamp\": its interaction table ('TTAB' 128) is zeroed (its 48 "
                               "bytes are all 0); the object offers no interactions"};
                   }},
        DamageCase{"ChairSlotsZeroed", ChunkOverwritten("Objects/Chair.iff", "SLOT", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Chair\": its slots ('SLOT' 128) are zeroed (their 248 bytes are "
                               "all 0); the object has no slots to be used from, to hold things or to show balloons "
                               "at"};
                   }},
        // What an object shows and plays, wiped in place, is said when its definition loads, once: a text
        // list read as names at load too, and one that nothing reads until a message is shown.
        DamageCase{"FridgeNamesListZeroed", ChunkOverwritten("Objects/Fridge.iff", "STR#", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Fridge\": string set 129 is damaged (its 27 bytes are all 0, so "
                               "it holds no strings); the names of its interactions and animations are taken as far "
                               "as they can be read"};
                   },
                   {"string set 129 has no string"}},
        DamageCase{"ClockTextListZeroed", ChunkOverwritten("Objects/Clock.iff", "STR#", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Clock\": string set 128 is damaged (its 105 bytes are all 0, so "
                               "it holds no strings); the texts it lacks are not shown"};
                   },
                   {"string set 128 has no string"}},
        DamageCase{"ClockCatalogueTextsZeroed", ChunkOverwritten("Objects/Clock.iff", "CATS", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Clock\": its catalogue texts ('CATS' 128) are zeroed (their 83 "
                               "bytes are all 0); the buy catalogue shows it as \"Clock\" with no description"};
                   }},
        DamageCase{"ClockCatalogueIconZeroed", ChunkOverwritten("Objects/Clock.iff", "BMP_", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Clock\": its catalogue icon ('BMP_' 128) is zeroed (its 4854 "
                               "bytes are all 0); the buy catalogue shows the default icon"};
                   }},
        DamageCase{"ClockSoundNameZeroed", ChunkOverwritten("Objects/Clock.iff", "FWAV", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Clock\": its sound name ('FWAV' 128) is zeroed (its 9 bytes are "
                               "all 0); sound 128 is not played"};
                   }},
        // A zeroed tree is said when it loads; the object that stops on it is not said again.
        DamageCase{"LampTreeZeroed", ChunkOverwritten("Objects/Lamp.iff", "BHAV", '\0'), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"behaviour file \"Objects/Lamp\": tree 4096 \"Lamp main\": it is not in the current "
                               "form (its first word is 0); it is not run"};
                   },
                   {"behaviour error"}},
        DamageCase{"WallsAFolder",
                   [](const ProgramFolder& f) {
                       fs::remove(f.data / "walls.iff");
                       fs::create_directory(f.data / "walls.iff");
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {
                           "shell sprites \"walls\" (\"walls.iff\") could not be loaded: the path is a folder, "
                           "not a file; what they draw is missing"};
                   }},
        DamageCase{"SpritesAFolder",
                   [](const ProgramFolder& f) {
                       fs::remove(f.data / "sprites.iff");
                       fs::create_directory(f.data / "sprites.iff");
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"shell sprites \"sprites\" (\"sprites.iff\") could not be loaded: the path is a "
                               "folder, not a file; the selection marker, the balloons and the balloons' icons are "
                               "not drawn"};
                   }},
        DamageCase{"MissingPalette", [](const ProgramFolder& f) { fs::remove(f.data / "RORADEZU"); }, false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"palette file \"", "RORADEZU\" cannot be read; the game's colours are wrong"};
                   }},
        DamageCase{"FrenchTextsAFolder",
                   [](const ProgramFolder& f) {
                       const fs::path texts = f.data / "Res" / "Text" / "French" / "AppStrings.str";
                       fs::remove(texts);
                       fs::create_directory(texts);
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"French/AppStrings.str\" is a folder, not a file; French cannot be chosen"};
                   }},
        DamageCase{
            "LightsOfNaN", LightsOfNaN, false, 0,
            [](const ProgramFolder&)
                -> std::
                    vector<std::string> {
                        return {"light set \"Lights/stdlight.lgt\": record 0: its colour is not a number; that light "
                                "is left out",
                                "light set \"Lights/stdlight.lgt\": it holds no light but the ambient; the scene is lit "
                                "by the "
                                "ambient alone"};
                    }},
        // The people's figures: each damage names the character file, the object file or the sprites' file.
        DamageCase{"EmptyCharacterFile", [](const ProgramFolder& f) { fs::resize_file(f.data / "cmx" / "adult.cmx", 0); },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"character file \"cmx/adult.cmx\" is empty; its skeletons, suits and skills are missing"};
                   }},
        DamageCase{"SuitOfAnUnknownMesh", CharacterFileEdited("cap\n1\nHEAD\ncap\n", "cap\n1\nHEAD\nnocap\n"), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"character file \"cmx/adult.cmx\": suit \"cap\" wears mesh \"nocap\", which cannot be "
                               "loaded (mesh \"nocap\": no such file on the mesh search path"};
                   }},
        // A suit the people wear: the first outfit.
        DamageCase{"SuitOnAnUnknownBone",
                   CharacterFileEdited("casual\n7\nROOT\ncasual_pelvis\n", "casual\n7\nHIP\ncasual_pelvis\n"), false,
                   0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"character file \"cmx/adult.cmx\": suit \"casual\" puts mesh \"casual_pelvis\" on bone "
                               "\"HIP\", which skeleton \"adult\" does not have; that part of the figure is not drawn"};
                   }},
        DamageCase{"PersonOfAnUnknownSkeleton", CharacterFileEdited("\n1\nadult\n", "\n1\nchild\n"), false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"object file \"Objects/Person\": the person's skeleton \"adult\" is in no character file on \"",
                               "; whoever is made of it is neither drawn nor animated"};
                   }},
        DamageCase{"ClockPaletteDamaged", BreakClockPalette, false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"sprites \"Objects/Clock\": palette 1", " is damaged ('PALT' data: a count of 70000 colours): the sprites "
                               "that use it are drawn with the colours it holds and black for the rest"};
                   }},
        // The view's icons and hand: each damaged picture is named with its table entry and the reason.
        DamageCase{"ViewBitmapMissing", [](const ProgramFolder& f) { fs::remove(f.data / "UI" / "View" / "ZoomIn.bmp"); },
                   false, 0, ViewBitmapSaid("cannot be opened: missing or unreadable.")},
        DamageCase{"ViewBitmapAFolder",
                   [](const ProgramFolder& f) {
                       fs::remove(f.data / "UI" / "View" / "ZoomIn.bmp");
                       fs::create_directory(f.data / "UI" / "View" / "ZoomIn.bmp");
                   },
                   false, 0, ViewBitmapSaid("cannot be opened: it is a folder, not a file.")},
        DamageCase{"ViewBitmapTruncated",
                   [](const ProgramFolder& f) { fs::resize_file(f.data / "UI" / "View" / "ZoomIn.bmp", 40); }, false, 0,
                   ViewBitmapSaid("is not an uncompressed 8- or 24-bit BMP.")},
        DamageCase{"ViewBitmapAPpm",
                   [](const ProgramFolder& f) {
                       std::ofstream(f.data / "UI" / "View" / "ZoomIn.bmp", std::ios::binary)
                           << "P6\n2 1\n255\n" << std::string(6, '\x7f');
                   },
                   false, 0, ViewBitmapSaid("is not an uncompressed 8- or 24-bit BMP.")},
        DamageCase{"ResourceListWithAGap",
                   [](const ProgramFolder& f) {
                       std::ofstream(f.data / "resources.ini", std::ios::app) << "9=ResTables\\Late.rt\n";
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"resources.ini\": \"9=ResTables\\Late.rt\" comes after the list ends at key "};
                   }},
        // The list holds 6 lines: the second section's header is line 7.
        DamageCase{"ResourceListWithASecondSection",
                   [](const ProgramFolder& f) {
                       std::ofstream(f.data / "resources.ini", std::ios::app) << "[RTs]\n4=ResTables\\Late.rt\n";
                   },
                   false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"resources.ini\", line 7: a second [RTs] section is not read; the tables listed in it "
                               "are not registered"};
                   }},
        // A saved house whose view record is damaged opens with the view of a house saved without one.
        DamageCase{"ViewRecordOfGarbage", SaveViewRecord({0x3A7F19C2, 0x51E0, -7391, 77}, 0x2B6), false, 0,
                   ViewRecordSaid("its modes word 981408194 is none the view writes")},
        DamageCase{"ViewRecordOfZeros", SaveViewRecord({0, 0, 0, 0}, 0), false, 0,
                   ViewRecordSaid("its zoom 0 is outside 1 to 3")},
        DamageCase{"ViewRecordOfOnes", SaveViewRecord({-1, -1, -1, -1}, -1), false, 0,
                   ViewRecordSaid("its modes word -1 is none the view writes")},
        DamageCase{"FlippedCornerHeight", FlipACornerHeight, false, 0,
                   [](const ProgramFolder&) -> std::vector<std::string> {
                       return {"house \"./House02.iff\": its altitude grid ('Arry' 0) is damaged: 1 tile has a corner "
                               "height that differs from the tiles sharing that corner (the first at tile 17, 28); the "
                               "ground is shown as stored"};
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// What an object shows and plays, damaged in any way, is said once when it loads, naming the file, the
// resource and what is not shown or played; the damaged texts are not shown.
INSTANTIATE_TEST_SUITE_P(
    ObjectResources, DamagedDataTest,
    ::testing::Values(
        DamageCase{"ClockTextsRandom",
                   ResourceDamaged("Objects/Clock.iff", TypeCode("CATS"), 128, ResourceDamage::kRandom), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Clock\": its catalogue texts ('CATS' 128) are damaged "
                                       "(byte 0, in its description, is 0x0B, not a character of text); the buy "
                                       "catalogue shows it as \"Clock\" with no description"})},
        DamageCase{"ArmchairTextsEmptied",
                   ResourceDamaged("Objects/Armchair.iff", TypeCode("CATS"), 128, ResourceDamage::kEmptied), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Armchair\": its catalogue texts ('CATS' 128) are "
                                       "damaged (it is empty (0 bytes), without even the end of its description); "
                                       "the buy catalogue shows it as \"Armchair\" with no description"})},
        DamageCase{"LampTextsHalved",
                   ResourceDamaged("Objects/Lamp.iff", TypeCode("CATS"), 128, ResourceDamage::kHalved), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Lamp\": its catalogue texts ('CATS' 128) are damaged "
                                       "(its description has no end within its 38 bytes: it is cut); the buy "
                                       "catalogue shows it as \"Lamp\" with no description"})},
        DamageCase{"ClockPictureEmptied",
                   ResourceDamaged("Objects/Clock.iff", TypeCode("BMP_"), 129, ResourceDamage::kEmptied), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Clock\": its catalogue picture ('BMP_' 129) is "
                                       "damaged (it is empty, 0 bytes); the buy catalogue shows the default "
                                       "picture"})},
        DamageCase{"ArmchairIconHalved",
                   ResourceDamaged("Objects/Armchair.iff", TypeCode("BMP_"), 128, ResourceDamage::kHalved), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Armchair\": its catalogue icon ('BMP_' 128) is "
                                       "damaged (its ",
                                       " bytes are no whole uncompressed 8- or 24-bit BMP); the buy catalogue shows "
                                       "the default icon"})},
        DamageCase{"FridgePictureRandom",
                   ResourceDamaged("Objects/Fridge.iff", TypeCode("BMP_"), 129, ResourceDamage::kRandom), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Fridge\": its catalogue picture ('BMP_' 129) is "
                                       "damaged (its ",
                                       " bytes are no whole uncompressed 8- or 24-bit BMP); the buy catalogue shows "
                                       "the default picture"})},
        DamageCase{"LampSoundRandom",
                   ResourceDamaged("Objects/Lamp.iff", TypeCode("FWAV"), 128, ResourceDamage::kRandom), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Lamp\": its sound name ('FWAV' 128) is damaged (byte "
                                       "0, in its name, is 0x0B, not a character of text); sound 128 is not "
                                       "played"})},
        DamageCase{"FridgeSoundEmptied",
                   ResourceDamaged("Objects/Fridge.iff", TypeCode("FWAV"), 128, ResourceDamage::kEmptied), false, 0,
                   ObjectResourceSaid({"object file \"Objects/Fridge\": its sound name ('FWAV' 128) is damaged (it "
                                       "is empty (0 bytes), without even the end of its name); sound 128 is not "
                                       "played"})},
        DamageCase{"DiceMachineSoundHalved",
                   ResourceDamaged("Objects/DiceMachine.iff", TypeCode("FWAV"), 128, ResourceDamage::kHalved), false, 0,
                   ObjectResourceSaid({"object file \"Objects/DiceMachine\": its sound name ('FWAV' 128) is "
                                       "damaged (its name has no end within its 6 bytes: it is cut); sound 128 is "
                                       "not played"})},
        // A definition cut from 160 bytes to 80 loads, its fields past byte 80 read as 0: said, as an
        // empty one is.
        DamageCase{
            "ClockDefinitionHalved",
            ResourceDamaged("Objects/Clock.iff", TypeCode("OBJD"), 128, ResourceDamage::kHalved), false, 0,
            ObjectResourceSaid({"object definition 128 \"Clock\" of \"Objects/Clock\" is damaged: it is 80 bytes long, "
                                "shorter than the 160 of its "
                                "version 136; its 10 named fields from \"function sort\" (byte 80) on read "
                                "as 0, so the trees, catalogue texts, pictures and sorting they name are not "
                                "run or shown"})},
        // A sprite header damaged so that it still fits: read as it says, it would draw its depth frames as
        // pictures; it is said and not drawn.
        DamageCase{"ClockSpriteVersionDamaged",
                   FirstSpriteChanged("Objects/Clock.iff", [](uint8_t* data, int32_t) { std::memset(data, 0x5A, 4); }),
                   false, 0,
                   ObjectResourceSaid({"sprites \"Objects/Clock\": 1 of its ", " sprites cannot be drawn (sprite ",
                                       ": its version 1515870810 is none a sprite has (500 to 503)); those are not "
                                       "drawn"})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
