// The sample household's house file: saved and loaded it keeps every object, person, grid and the
// family, and saving the loaded house again writes the same bytes. The shell's own family, as the
// content tools make it, keeps its people's names, person data and motives through a save and a load. A save that fails
// leaves the old file whole, and a damaged house file is refused with its name and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/ContentFolder.h"
#include "content/tests/SampleLot.h"
#include "game/panels/PersonGraphCells.h"
#include "game/shell/HouseholdTally.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/RelationshipTable.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXObject.h"
#include "sim/person/MotiveModel.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/save/ReconXObject.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The house number most tests here save under and load back; the neighborhood turns it into
// House02.iff in the test's folder. The tests that copy House02.iff from the content folder depend
// on this number matching that file name.
constexpr int16_t kHouseNumber = 2;

// Reads the file unformatted, so whitespace and zero bytes are kept. A file that cannot be opened
// gives an empty vector and no error, which is why the first save is asserted to be non-empty
// before its contents are relied on.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The shell's object files from the content folder; the families file in the test's own folder.
class TestShellPaths : public ShellPaths {
public:
    // Construction makes this object the process-wide provider of shell paths, and destruction
    // sets that provider to null without putting an earlier one back, so only one may live at a
    // time. Copying is deleted because the copy's destructor would clear the registration while
    // the first object is still in use.
    explicit TestShellPaths(std::filesystem::path folder) : folder_(std::move(folder)) { SetShellPaths(this); }
    ~TestShellPaths() override { SetShellPaths(nullptr); }
    TestShellPaths(const TestShellPaths&) = delete;
    TestShellPaths& operator=(const TestShellPaths&) = delete;

    // The two names are joined without a separator, so the folder name has to bring its own. A
    // name that is null adds nothing, and two null names give an empty path.
    std::string ShellPath(int16_t folderIndex, int16_t fileIndex) const override {
        const char* folder = ShellNameCString(folderIndex);
        const char* file = ShellNameCString(fileIndex);
        return std::string(folder != nullptr ? folder : "") + (file != nullptr ? file : "");
    }
    // Resolves against the test's folder, so the Families.iff that a test opens, damages or
    // deletes is its own copy and the one in the content folder stays untouched.
    std::string ShellFile(const char* file) const override { return (folder_ / file).string(); }

private:
    std::filesystem::path folder_;
};

// The record an object saves, which holds every field that survives a save.
std::vector<uint8_t> RecordOf(cXObject* object) {
    // Writes the object through the same recon path at the save version, then copies the bytes out
    // before the handle is disposed; the handle belongs to this function and the returned vector
    // does not point into it.
    ReconXObject recon(object);
    MacHandle* handle = SerializeReconToHandle(recon, ReconStream::kSaveVersion);
    std::vector<uint8_t> bytes(handle->data, handle->data + handle->size);
    DisposeHandle(handle);
    return bytes;
}

// One object's state as plain values. The single fields overlap with the record on purpose of
// diagnosis: a mismatch in one of them names what changed, while the record comparison catches
// whatever the fields do not cover.
struct ObjectFields {
    int16_t id = 0;
    uint32_t guid = 0;
    int32_t h = 0;
    int32_t v = 0;
    int32_t flags = 0;
    bool person = false;
    std::vector<int16_t> data;
    std::vector<uint8_t> record;
};

// What a house holds, taken field by field.
struct Snapshot {
    // Everything in the snapshot is a copy, with no pointer into the house, so it can still be
    // compared after the house it was taken from has been destroyed.
    std::string name;
    int32_t funds = 0;
    std::vector<int16_t> globals;
    int32_t familyId = 0;
    std::string familyName;
    int32_t familyMembers = 0;
    std::vector<ObjectFields> objects;
    std::vector<uint32_t> heights;
};

// The house must have a simulator, family, object module and world, since none of them is checked
// for null here. Objects are gathered in the module's list order, so comparing two snapshots index
// by index also checks that loading keeps that order.
Snapshot Take(House& house) {
    Snapshot shot;
    shot.name = house.GetName();
    shot.funds = house.GetSimulator()->GetFunds();
    for (int16_t global = 0; global < cSimulator::kGlobalCount; ++global) {
        shot.globals.push_back(house.GetSimulator()->GetGlobal(global));
    }
    shot.familyId = house.GetFamily()->GetId();
    shot.familyName = house.GetFamily()->GetName();
    shot.familyMembers = house.GetFamily()->CountMembers();
    for (cXObject* object = house.GetObjectModule()->GetHead(); object != nullptr; object = object->GetNext()) {
        ObjectFields fields;
        fields.id = object->GetId();
        // An object without a definition is recorded with GUID 0 rather than being left out, so
        // the indexes of two snapshots still line up.
        fields.guid = object->GetDefinition() != nullptr ? object->GetDefinition()->GetGUID() : 0;
        fields.h = object->GetPosition().h;
        fields.v = object->GetPosition().v;
        fields.flags = object->GetFlags();
        fields.person = object->IsPerson();
        for (int16_t word = 0; word < cXObject::kDataCount; ++word) {
            fields.data.push_back(object->GetData(word));
        }
        fields.record = RecordOf(object);
        shot.objects.push_back(std::move(fields));
    }
    // Corner heights are stored row by row: the corner at x, y lands at index y *
    // House::kWorldSize + x, which turns the index in a failed comparison back into a tile.
    for (int32_t y = 0; y < House::kWorldSize; ++y) {
        for (int32_t x = 0; x < House::kWorldSize; ++x) {
            shot.heights.push_back(house.GetWorld()->GetCornerHeights(x, y));
        }
    }
    return shot;
}

// Folds in one byte at a time, first by exclusive or and then by a multiplication that wraps at 64
// bits, so the order of the bytes matters as well as their values. Empty input returns the
// starting value. A failed comparison then prints two numbers instead of two whole files.
uint64_t Digest(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

class SampleHouseFileTest : public ::testing::Test {
protected:
    // The person maker is installed before any house is loaded, because the tests expect the
    // loaded people to be cXPerson objects. If the neighborhood does not open, the fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        cXPerson::InstallMaker();
        ASSERT_EQ(neighborhood_.Open((folder_.Path() / "Neighborhood.iff").string().c_str()), 0);
    }

    // The sample lot with its people made the family "Sample" of a new id.
    void MakeSampleHouse(House& house) {
        // The lot is loaded first, because the name, family and funds set below are changes to the
        // loaded house. The family's id then has to be put in three places that must agree: the
        // family itself, the simulator's global and the data of each person.
        ASSERT_EQ(house.LoadSampleLot(kSampleLotPath.c_str()), 0);
        house.SetName("Sample House");
        Family* family = house.GetFamily();
        IFFResFile families;
        ASSERT_EQ(families.Open(shell_.ShellFile("Families.iff").c_str(), 1), 0);
        // The id is 32 bits wide here but is narrowed to 16 bits for the global and for the
        // people's data word, so it has to fit in an int16_t for the three to stay equal.
        const int32_t id = family->AssignNewId(&families);
        // The families file is closed before the house is saved, since saving a house writes its
        // family to this same path.
        ASSERT_EQ(families.Close(), 0);
        family->SetName("Sample");
        house.GetSimulator()->SetGlobal(kGlobalFamilyId, static_cast<int16_t>(id));
        // Without this word the people on the lot would not carry the id of the family made above;
        // the save test expects exactly two members after the load.
        for (cXObject* person : house.GetObjectModule()->GetPeople()) {
            person->SetData(kDataFamily, static_cast<int16_t>(id));
        }
        house.GetSimulator()->SetFunds(12345);
        ASSERT_EQ(house.GetSimulator()->Tick(nullptr), true);  // the funds take effect
    }

    // Only builds the path; the file need not exist yet. Adding ".new" to it gives the name the
    // save writes to before the finished file takes the old one's place.
    std::filesystem::path HousePath() const { return neighborhood_.GetHouseFileName(kHouseNumber); }

    // The order of these members matters. shell_ is built from folder_.Path(), so folder_ has to
    // be declared before it, and since destruction runs in reverse, the neighborhood and the shell
    // paths are gone before the folder is.
    TempFolder folder_;
    TestShellPaths shell_{folder_.Path()};
    Neighborhood neighborhood_;
    ContentFolder contentFolder_;
};

TEST_F(SampleHouseFileTest, ASavedHouseLoadsBackFieldByFieldAndSavesTheSameBytes) {
    // One plot at a time, as in the game: the objects' definitions belong to the house that loaded them.
    Snapshot before;
    std::vector<uint8_t> first;
    {
        House saved;
        MakeSampleHouse(saved);
        // Save binds the house to a neighborhood and number, and the path it wrote is what GetPath
        // returns afterwards. The later calls to SaveToFile take no number and write to that path
        // again.
        ASSERT_EQ(saved.Save(&neighborhood_, kHouseNumber, ReconStream::kSaveVersion), 0)
            << saved.GetLastProblem().reason;
        EXPECT_EQ(saved.GetPath(), (folder_.Path() / "House02.iff").string());
        first = ReadBytes(HousePath());
        ASSERT_FALSE(first.empty());
        // A save that succeeded leaves no file under the temporary name, since the new file has
        // been moved to the real one.
        EXPECT_FALSE(std::filesystem::exists(HousePath().string() + ".new"));
        // Taken while the saved house is still alive, and after the save, so a change the save
        // itself makes to the house is part of the expected state.
        before = Take(saved);
    }
    House loaded;
    ASSERT_EQ(loaded.Load(&neighborhood_, kHouseNumber), 0) << loaded.GetLastProblem().reason;
    const Snapshot after = Take(loaded);
    EXPECT_EQ(after.name, "Sample House");
    // The house number is checked by itself and skipped in the loop below, because loading sets
    // this global, so its value after the load need not match the one in the snapshot taken from
    // the lot.
    EXPECT_EQ(loaded.GetSimulator()->GetGlobal(kGlobalHouseNumber), kHouseNumber);
    EXPECT_EQ(after.funds, before.funds);
    EXPECT_EQ(after.funds, 12345);
    for (int16_t global = 0; global < cSimulator::kGlobalCount; ++global) {
        if (global != kGlobalHouseNumber) {
            EXPECT_EQ(after.globals[global], before.globals[global]) << "global " << global;
        }
    }
    EXPECT_EQ(after.familyId, before.familyId);
    EXPECT_EQ(after.familyName, "Sample");
    EXPECT_EQ(after.familyMembers, 2);
    EXPECT_EQ(after.familyMembers, before.familyMembers);
    // The equal sizes make it valid to use one index for both lists, and the check for emptiness
    // keeps the loop from passing without having compared a single object.
    ASSERT_EQ(after.objects.size(), before.objects.size());
    ASSERT_FALSE(before.objects.empty());
    for (size_t i = 0; i < before.objects.size(); ++i) {
        const ObjectFields& was = before.objects[i];
        const ObjectFields& is = after.objects[i];
        SCOPED_TRACE("object " + std::to_string(was.id));
        EXPECT_EQ(is.id, was.id);
        EXPECT_EQ(is.guid, was.guid);
        EXPECT_EQ(is.h, was.h);
        EXPECT_EQ(is.v, was.v);
        EXPECT_EQ(is.flags, was.flags);
        EXPECT_EQ(is.person, was.person);
        EXPECT_EQ(is.data, was.data);
        EXPECT_EQ(is.record, was.record);
    }
    EXPECT_EQ(after.heights, before.heights);

    // Saved again, and loaded and saved once more, the file stays the same to the byte. (The first save
    // came from the lot, before a load numbered the house in global 10.)
    ASSERT_EQ(loaded.SaveToFile(ReconStream::kSaveVersion), 0) << loaded.GetLastProblem().reason;
    const uint64_t resaved = Digest(ReadBytes(HousePath()));
    House again;
    // The second house may be constructed early, but its load must wait until the first one is
    // destroyed, because the object definitions belong to the house that loaded them.
    loaded.Destroy();
    ASSERT_EQ(again.Load(&neighborhood_, kHouseNumber), 0) << again.GetLastProblem().reason;
    ASSERT_EQ(again.SaveToFile(ReconStream::kSaveVersion), 0) << again.GetLastProblem().reason;
    EXPECT_EQ(Digest(ReadBytes(HousePath())), resaved);
}

// A member as the summary tells it: its name, its person data words and motives, and its relationships
// ("other's name: values").
struct MemberFields {
    // The defaulted comparison goes through every field in order. Motives are compared as exact
    // floats with no tolerance, so a save that rounded them would fail, and the relationship lines
    // have to come back in the same order too.
    std::string name;
    std::vector<int16_t> words;
    std::vector<float> motives;
    std::vector<std::string> relationships;
    bool operator==(const MemberFields&) const = default;
};

// GetName fills a length-prefixed string: byte 0 holds the length and the characters follow, so
// "Ada" is 3, 'A', 'd', 'a'. The length is at most 255, which fits the 256-byte buffer. The buffer
// starts zeroed, so a null object gives an empty name.
std::string NameOf(cXObject* object) {
    uint8_t name[256] = {0};
    if (object != nullptr)
        object->GetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// Walks the family's member list, not the people on the lot. A member that is missing or is not a
// cXPerson is skipped, so the result can be shorter than CountMembers, and the tests assert its
// size before indexing it.
std::vector<MemberFields> Members(House& house) {
    std::vector<MemberFields> members;
    Family* family = house.GetFamily();
    for (int32_t n = 0; n < family->CountMembers(); ++n) {
        auto* person = dynamic_cast<cXPerson*>(family->GetMember(n));
        if (person == nullptr) {
            continue;
        }
        MemberFields fields;
        uint8_t name[256];
        person->GetName(name);
        fields.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
        for (int16_t word = 0; word < cXPerson::kPersonDataCount; ++word) {
            fields.words.push_back(person->GetPersonData(word));
        }
        for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
            fields.motives.push_back(person->GetMotive(m));
        }
        const RelationshipTable& table = person->Relationships();
        for (int32_t i = 0; i < table.GetEntryCount(); ++i) {
            const int32_t other = table.GetOtherId(i);
            // Ids are turned into names so that a failure is readable. An entry for Bruno with the
            // values 55 and 0 becomes "Bruno: 55 0". If the id matches no object, NameOf gives an
            // empty name and the line starts with the colon.
            std::string line = NameOf(house.GetObjectModule()->GetObject(static_cast<int16_t>(other))) + ":";
            // The count and the values are looked up by the other person's id, not by the entry
            // index i used above.
            for (int32_t v = 0; v < table.GetCount(other); ++v)
                line += " " + std::to_string(table.GetValue(other, v));
            fields.relationships.push_back(line);
        }
        members.push_back(std::move(fields));
    }
    return members;
}

TEST_F(SampleHouseFileTest, TheShellsFamilyKeepsItsPeopleWithTheirNamesAndDataThroughASaveAndALoad) {
    // Both files are needed, because the house file and the record of its family are kept apart:
    // the family's name is read back from Families.iff.
    for (const char* file : {"House02.iff", "Families.iff"}) {
        std::filesystem::copy_file(std::filesystem::path(TOVIS_CONTENT_DIR) / file, folder_.Path() / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::vector<MemberFields> made;
    {
        House house;
        ASSERT_EQ(house.Load(&neighborhood_, kHouseNumber), 0) << house.GetLastProblem().reason;
        EXPECT_EQ(house.GetFamily()->GetName(), "Sample");
        made = Members(house);
        // Fatal on purpose, since the checks below index members 0 and 1 directly.
        ASSERT_EQ(made.size(), 2u);
        // Two people of their own: names, the person data the motive update reads, and starting motives.
        EXPECT_EQ(made[0].name, "Ada");
        EXPECT_EQ(made[1].name, "Bruno");
        for (const int16_t word : {MotiveModel::kPersonWordHungerRate, MotiveModel::kPersonWordComfortRate}) {
            EXPECT_NE(made[0].words[word], made[1].words[word]) << "word " << word;
        }
        EXPECT_NE(made[0].motives, made[1].motives);
        // They know each other (friendship, met today), as the relationships window shows.
        EXPECT_EQ(made[0].relationships, std::vector<std::string>{"Bruno: 55 0"});
        EXPECT_EQ(made[1].relationships, std::vector<std::string>{"Ada: 40 0"});
        ASSERT_EQ(house.SaveToFile(ReconStream::kSaveVersion), 0) << house.GetLastProblem().reason;
    }
    House loaded;
    ASSERT_EQ(loaded.Load(&neighborhood_, kHouseNumber), 0) << loaded.GetLastProblem().reason;
    EXPECT_EQ(loaded.GetFamily()->GetName(), "Sample");
    // Compares the members of the reloaded house with those read before the save in one step,
    // covering names, data words, motives and relationships. The first house has gone out of scope
    // by now, so only the file can have carried them over.
    EXPECT_EQ(Members(loaded), made);
}

// The member selected when the house is saved is the one selected when it is loaded again, whichever it
// is.
TEST_F(SampleHouseFileTest, TheSelectedMemberIsSelectedAgainAfterASaveAndALoad) {
    std::filesystem::copy_file(std::filesystem::path(TOVIS_CONTENT_DIR) / "House02.iff",
                               folder_.Path() / "House02.iff");
    // Both members are tried on the same file, so whichever member a load might select by default,
    // one of the rounds would expose it. In the second round the file still holds the selection of
    // member 1 from the first, and saving member 0 has to replace it.
    for (const int32_t member : {1, 0}) {
        // Kept as a name because a pointer to the member would not outlive the house it came from.
        std::string selected;
        {
            House house;
            ASSERT_EQ(house.Load(&neighborhood_, kHouseNumber), 0) << house.GetLastProblem().reason;
            house.GetFamily()->SelectMember(house.GetFamily()->GetMember(member));
            selected = NameOf(house.GetFamily()->GetSelectedMember());
            ASSERT_EQ(house.SaveToFile(ReconStream::kSaveVersion), 0) << house.GetLastProblem().reason;
        }
        House loaded;
        ASSERT_EQ(loaded.Load(&neighborhood_, kHouseNumber), 0) << loaded.GetLastProblem().reason;
        EXPECT_EQ(NameOf(loaded.GetFamily()->GetSelectedMember()), selected) << "member " << member;
    }
}

// A person's name and levels on a panel's scales, in the scales' order.
struct PersonLevels {
    // levels[i] is the value on the i-th cell passed to the reader, so callers can use one index
    // for both the cell and the level.
    std::string name;
    std::vector<int16_t> levels;
};

// The levels on `cells` of each person of the two lived-in sample houses, copied into `folder` and loaded;
// checked on the way: each level lies from 0 to 10, there are three people, and no two alike.
void ReadSamplePeoplesLevels(const std::filesystem::path& folder, std::span<const persongraph::LevelCell> cells,
                             Neighborhood* neighborhood, std::vector<PersonLevels>* people) {
    // These copies do not allow overwriting, so copy_file throws if the files are already there:
    // call this once at most for each test folder.
    for (const char* file : {"House01.iff", "House02.iff"}) {
        std::filesystem::copy_file(std::filesystem::path(TOVIS_CONTENT_DIR) / file, folder / file);
    }
    // Each house lives only for its own turn of the loop, so two are never loaded together. What
    // is kept of its people is copied into the list, in the order house 1, then house 2.
    for (const int16_t number : {1, 2}) {
        House house;
        ASSERT_EQ(house.Load(neighborhood, number), 0) << house.GetLastProblem().reason;
        for (cXObject* object : house.GetObjectModule()->GetPeople()) {
            auto* person = dynamic_cast<cXPerson*>(object);
            // A fatal failure only returns from this function, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_NE(person, nullptr);
            PersonLevels each{NameOf(person), {}};
            for (const persongraph::LevelCell& cell : cells) {
                // The level is the person data word as it stands, with no scaling, so the range
                // check below applies to the stored value itself.
                const int16_t level = person->GetPersonData(cell.word);
                EXPECT_TRUE(level >= 0 && level <= 10) << each.name << " " << cell.name << " " << level;
                each.levels.push_back(level);
            }
            people->push_back(std::move(each));
        }
    }
    // Guards the indexing below. With three people, the pairs 0-1, 1-2 and 0-2 are all there are,
    // so the three comparisons rule out any two with the same levels.
    ASSERT_EQ(people->size(), 3u);
    EXPECT_NE((*people)[0].levels, (*people)[1].levels);
    EXPECT_NE((*people)[1].levels, (*people)[2].levels);
    EXPECT_NE((*people)[0].levels, (*people)[2].levels);
}

// The sample people each have a character of their own: a level on every scale of the personality panel
// (each from 0 to 10), the scales other than their appetite and comfort rates never empty.
TEST_F(SampleHouseFileTest, TheSamplePeopleHaveAPersonalityOfTheirOwn) {
    const std::span<const persongraph::LevelCell> cells(persongraph::kPersonalityCells);
    std::vector<PersonLevels> people;
    ASSERT_NO_FATAL_FAILURE(ReadSamplePeoplesLevels(folder_.Path(), cells, &neighborhood_, &people));
    for (const PersonLevels& person : people) {
        for (size_t i = 0; i < cells.size(); ++i) {
            // The two rate words are allowed to be 0 here; the reader has already checked that
            // they lie from 0 to 10. Every other scale has to be at least 1.
            if (cells[i].word != MotiveModel::kPersonWordHungerRate &&
                cells[i].word != MotiveModel::kPersonWordComfortRate) {
                EXPECT_GT(person.levels[i], 0) << person.name << " " << cells[i].name;
            }
        }
    }
}

// The skills panel shows what each sample person has learnt (levels 0 to 10, a few scales each, no two
// people alike) and nothing the behaviour trees count: no counting word is one of the panels' words.
TEST_F(SampleHouseFileTest, TheSkillsPanelShowsTheSamplePeoplesSkillsAndNoCount) {
    // Each counting word is checked against the cells of both panels. A count that shared a word
    // with a cell would appear on the panel as a level, and would change that level each time it
    // was raised.
    for (const int16_t counted : {kTallyMealsWord, kTallySleepsWord, kTallyWalksWord, kDressedUpWord}) {
        // The explicit spans give both arrays one common type, which the braced list of the loop
        // requires even if the arrays differ in length.
        for (const std::span<const persongraph::LevelCell> cells :
             {std::span<const persongraph::LevelCell>(persongraph::kSkillCells),
              std::span<const persongraph::LevelCell>(persongraph::kPersonalityCells)}) {
            for (const persongraph::LevelCell& cell : cells) {
                EXPECT_NE(cell.word, counted) << cell.name;
            }
        }
    }
    std::vector<PersonLevels> people;
    ASSERT_NO_FATAL_FAILURE(ReadSamplePeoplesLevels(folder_.Path(), persongraph::kSkillCells, &neighborhood_, &people));
    for (const PersonLevels& person : people) {
        // Counts the scales above 0 and asks for two or more, so levels of 0, 3, 0, 1 would pass
        // and 0, 3, 0, 0 would not.
        EXPECT_GE(std::count_if(person.levels.begin(), person.levels.end(), [](int16_t level) { return level > 0; }), 2)
            << person.name;
    }
}

// Houses 3 and 4, where nobody lives, load as lots to build on: no family and nobody there, house 3 grass
// without a wall or a door, house 4 a furnished cottage of one room with a door.
TEST_F(SampleHouseFileTest, TheHousesWhereNobodyLivesLoadWithoutAFamily) {
    // The expected wall and door are given as both false and true, so the scans below have to find
    // them in the cottage and also find none on the empty lot. The holds field names an object
    // that has to be there in either case.
    struct Case {
        int16_t number;
        const char* name;
        bool walled;
        const char* holds;
        bool door;
    } cases[] = {{3, "Empty Lot", false, "Flower Bed", false}, {4, "Cottage", true, "Fridge", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single zero in front suits one-digit numbers only: 3 gives "House03.iff".
        const std::string file = "House0" + std::to_string(c.number) + ".iff";
        std::filesystem::copy_file(std::filesystem::path(TOVIS_CONTENT_DIR) / file, folder_.Path() / file);
        House house;
        ASSERT_EQ(house.Load(&neighborhood_, c.number), 0) << house.GetLastProblem().reason;
        EXPECT_EQ(house.GetName(), c.name);
        // An id of 0 stands for no family. The family object itself still exists, so it can be
        // asked for its id without a null check.
        EXPECT_EQ(house.GetFamily()->GetId(), 0);
        EXPECT_TRUE(house.GetObjectModule()->GetPeople().empty());
        // Becomes true once any tile has a wall flag on its x-minus or y-minus side; other wall
        // flags are not looked at.
        bool walled = false;
        for (int32_t x = 0; x < House::kWorldSize; ++x) {
            for (int32_t y = 0; y < House::kWorldSize; ++y)
                walled =
                    walled || (house.GetWorld()->GetTileWalls(x, y).flags & (kWallSideXMinus | kWallSideYMinus)) != 0;
        }
        EXPECT_EQ(walled, c.walled);
        bool holds = false;
        bool door = false;
        for (cXObject* object = house.GetObjectModule()->GetHead(); object != nullptr; object = object->GetNext()) {
            // The name has to match in full. Doors are recognised by their class and not by their
            // name, so renaming a door object would not affect the check below.
            holds = holds || NameOf(object) == c.holds;
            door = door || dynamic_cast<cXDoor*>(object) != nullptr;
        }
        EXPECT_TRUE(holds) << c.holds;
        EXPECT_EQ(door, c.door);
    }
}

// House 1 is the same lot where Edda lives alone, a family of her own beside house 2's.
TEST_F(SampleHouseFileTest, HouseOneHoldsEddaAloneInAFamilyOfHerOwn) {
    for (const char* file : {"House01.iff", "House02.iff", "Families.iff"}) {
        std::filesystem::copy_file(std::filesystem::path(TOVIS_CONTENT_DIR) / file, folder_.Path() / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Only the id is kept from house 2, so that house can be destroyed before house 1 is loaded,
    // while the two families can still be compared.
    int32_t sampleFamily = 0;
    {
        House sample;
        ASSERT_EQ(sample.Load(&neighborhood_, kHouseNumber), 0) << sample.GetLastProblem().reason;
        sampleFamily = sample.GetFamily()->GetId();
    }
    House alone;
    ASSERT_EQ(alone.Load(&neighborhood_, 1), 0) << alone.GetLastProblem().reason;
    EXPECT_EQ(alone.GetFamily()->GetName(), "Edda");
    EXPECT_NE(alone.GetFamily()->GetId(), sampleFamily);
    const std::vector<MemberFields> members = Members(alone);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, "Edda");
    // The list above came from the family; this one comes from the lot. Checking both shows that
    // nobody outside the family is there either, and makes the index 0 below valid.
    ASSERT_EQ(alone.GetObjectModule()->GetPeople().size(), 1u);
    cXObject* edda = alone.GetObjectModule()->GetPeople()[0];
    EXPECT_TRUE(edda->IsPlaced());
    EXPECT_EQ(edda->GetData(kDataFamily), alone.GetFamily()->GetId());
}

// Tries two stages at which a save can fail: the new file cannot be opened, and the finished new
// file cannot replace the old one. After both, house 2's file must still hold the bytes of the
// first save.
TEST_F(SampleHouseFileTest, AFailedSaveLeavesTheOldFileWhole) {
    House house;
    MakeSampleHouse(house);
    ASSERT_EQ(house.Save(&neighborhood_, kHouseNumber, ReconStream::kSaveVersion), 0);
    const std::vector<uint8_t> old = ReadBytes(HousePath());
    // The funds are changed from 12345 to 1 so that a save that did get through would write
    // different bytes; without a change the comparison could pass even if the file had been
    // rewritten. The tick makes the new amount count.
    house.GetSimulator()->SetFunds(1);
    ASSERT_TRUE(house.GetSimulator()->Tick(nullptr));

    // A folder stands where the new file would be written, whoever runs the game.
    std::filesystem::create_directory(HousePath().string() + ".new");
    EXPECT_EQ(house.SaveToFile(ReconStream::kSaveVersion), kHouseErrNotOpened);
    EXPECT_EQ(house.GetLastProblem().file, HousePath().string() + ".new");
    EXPECT_EQ(ReadBytes(HousePath()), old);
    // The obstacle is removed so that it cannot affect the next attempt, which has to get past
    // this stage.
    std::filesystem::remove(HousePath().string() + ".new");

    // And where the house file itself is: the new file is written whole but cannot take its place.
    const std::filesystem::path folderInTheWay = folder_.Path() / "House03.iff";
    std::filesystem::create_directory(folderInTheWay);
    // Saving under number 3 aims at the folder just made. The problem now names the final path
    // instead of the ".new" one, and the temporary file must have been cleaned up after the failed
    // replacement.
    EXPECT_EQ(house.Save(&neighborhood_, 3, ReconStream::kSaveVersion), kHouseErrNotOpened);
    EXPECT_EQ(house.GetLastProblem().file, folderInTheWay.string());
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    EXPECT_FALSE(std::filesystem::exists(folderInTheWay.string() + ".new"));
    EXPECT_EQ(ReadBytes(HousePath()), old);
}

// The house and its family are saved as one: whatever refuses either is found before anything is
// written, and the player is told once which file or folder refused and why, and that nothing was saved.
TEST_F(SampleHouseFileTest, ASaveRefusedByEitherFileSavesNeitherAndSaysWhichAndWhy) {
    House house;
    MakeSampleHouse(house);
    ASSERT_EQ(house.Save(&neighborhood_, kHouseNumber, ReconStream::kSaveVersion), 0);
    const std::filesystem::path families = shell_.ShellFile("Families.iff");
    const std::filesystem::path folder = HousePath().parent_path();
    const std::string newHouse = HousePath().string() + ".new";
    const std::string newFamilies = families.string() + ".new";
    const std::vector<uint8_t> oldHouse = ReadBytes(HousePath());
    const std::vector<uint8_t> oldFamilies = ReadBytes(families);
    // Both the house and its family are changed, so that if only one of the two files were written
    // in a refused save, its bytes would differ from the old copy.
    house.GetSimulator()->SetFunds(1);
    house.GetFamily()->SetName("Renamed");
    ASSERT_TRUE(house.GetSimulator()->Tick(nullptr));

    namespace fs = std::filesystem;
    // Touches only the owner's write permission and leaves the other bits alone, so adding it
    // again restores a path whose owner could write before.
    const auto writable = [](const fs::path& path, bool on) {
        fs::permissions(path, fs::perms::owner_write, on ? fs::perm_options::add : fs::perm_options::remove);
    };
    // Ends the reason only for the obstacles at a ".new" name. The read-only cases and the folder
    // at the families file itself are reported without this advice.
    const char* const kInTheWay =
        " where the save writes its new file first; move it away or delete it, and save again";
    // make sets up one obstacle and undo takes exactly that one away. The cases share one house
    // and one folder, so an undo that left something behind would change the outcome of the cases
    // after it.
    const struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
        OSErr result;
        std::string file;
        std::string reason;
    } cases[] = {
        {"a folder left at the house's new name", [&] { fs::create_directory(newHouse); },
         [&] { fs::remove(newHouse); }, kHouseErrNotOpened, newHouse, std::string("the path is a folder") + kInTheWay},
        {"a link to nothing at the house's new name",
         [&] { fs::create_symlink(folder / "gone" / "House02.iff", newHouse); }, [&] { fs::remove(newHouse); },
         kHouseErrNotOpened, newHouse, std::string("the path is a symbolic link to nothing") + kInTheWay},
        {"a folder left at the families' new name", [&] { fs::create_directory(newFamilies); },
         [&] { fs::remove(newFamilies); }, kHouseErrNotOpened, newFamilies,
         std::string("the path is a folder") + kInTheWay},
        {"a read-only house file", [&] { writable(HousePath(), false); }, [&] { writable(HousePath(), true); },
         kHouseErrReadOnly, HousePath().string(), "the file is read-only"},
        {"a read-only families file", [&] { writable(families, false); }, [&] { writable(families, true); },
         kHouseErrReadOnly, families.string(), "the file is read-only"},
        {"a read-only folder", [&] { writable(folder, false); }, [&] { writable(folder, true); }, kHouseErrReadOnly,
         folder.string(), "the folder is read-only"},
        {"a folder at the families file",
         [&] {
             // The real families file is set aside under another name instead of being deleted,
             // because its bytes are compared with the old ones after undo has put it back.
             fs::rename(families, folder / "Families.kept");
             fs::create_directory(families);
         },
         [&] {
             fs::remove(families);
             fs::rename(folder / "Families.kept", families);
         },
         kHouseErrNotOpened, families.string(), "the path is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // The folder has just been changed directly through std::filesystem, so directory listings
        // the host may remember are dropped before the save looks at it. The same is done after
        // undo.
        host::ForgetDirectoryListings();
        // Reports pile up across cases and tests, so only those added after this point are
        // compared. The list must hold exactly one entry, which fails both when nothing is
        // reported and when each file reports separately.
        const size_t reportsBefore = host::ReportedProblems().size();
        EXPECT_EQ(house.SaveToFile(ReconStream::kSaveVersion), c.result);
        EXPECT_EQ(house.GetLastProblem().file, c.file);
        const std::string told = "The house is not saved, nor its family: \"" + c.file + "\": " + c.reason + ".";
        EXPECT_EQ(house.GetSaveFailure(), told);
        const std::vector<std::string> reports = host::ReportedProblems();
        EXPECT_EQ(std::vector<std::string>(reports.begin() + static_cast<std::ptrdiff_t>(reportsBefore), reports.end()),
                  std::vector<std::string>{told});
        // Undo has to come before the bytes are read: in the last case the families path is a
        // folder until then.
        c.undo();
        host::ForgetDirectoryListings();
        EXPECT_EQ(ReadBytes(HousePath()), oldHouse);
        EXPECT_EQ(ReadBytes(families), oldFamilies);
        // symlink_status does not follow links, so even a link that points to nothing would count
        // as present here; a plain exists on the path would report it as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(newHouse)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(newFamilies)));
        // The link in the second case points into this folder, so its absence shows that the save
        // did not create anything through the link.
        EXPECT_FALSE(fs::exists(folder / "gone"));
    }

    // Files left under the new names by a save that stopped are the save's own: removed, and both saved.
    std::ofstream(newHouse) << "left";
    std::ofstream(newFamilies) << "left";
    host::ForgetDirectoryListings();
    ASSERT_EQ(house.SaveToFile(ReconStream::kSaveVersion), 0) << house.GetSaveFailure();
    // A save that succeeds also clears the text of the last failure, so an empty string here means
    // the most recent save went through.
    EXPECT_EQ(house.GetSaveFailure(), "");
    EXPECT_FALSE(fs::exists(newHouse));
    EXPECT_FALSE(fs::exists(newFamilies));
    // The values in memory are changed once more, so that the 1 and "Renamed" checked below can
    // only come from the files. Without this the house would already hold them and the load would
    // prove nothing.
    house.GetSimulator()->SetFunds(2);
    house.GetFamily()->SetName("Other");
    ASSERT_EQ(house.Load(&neighborhood_, kHouseNumber), 0);
    EXPECT_EQ(house.GetSimulator()->GetFunds(), 1);
    EXPECT_EQ(house.GetFamily()->GetName(), "Renamed");
}

TEST_F(SampleHouseFileTest, ATruncatedHouseFileIsRefusedAndTheHouseStaysAsItWas) {
    House house;
    MakeSampleHouse(house);
    ASSERT_EQ(house.Save(&neighborhood_, kHouseNumber, ReconStream::kSaveVersion), 0);
    const std::vector<uint8_t> whole = ReadBytes(HousePath());
    {
        // Opening the stream empties the file, and then only the first half of the bytes goes
        // back, rounded down for an odd size. The block closes the stream, so the shortened file
        // is on disk before the load.
        std::ofstream cut(folder_.Path() / "House02.iff", std::ios::binary);
        cut.write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(whole.size() / 2));
    }
    const int32_t funds = house.GetSimulator()->GetFunds();
    // This counts the people on the lot, not all of its objects.
    const size_t objects = house.GetObjectModule()->GetPeople().size();
    // Loads into a house that is already in use. The checks after it need the refusal to come
    // before anything in the house is replaced, so its path, name, funds and people must all be
    // the earlier ones.
    EXPECT_EQ(house.Load(&neighborhood_, 2), kHouseErrNotOpened);
    EXPECT_EQ(house.GetLastProblem().file, (folder_.Path() / "House02.iff").string());
    EXPECT_FALSE(house.GetLastProblem().reason.empty());
    EXPECT_EQ(house.GetPath(), HousePath().string());
    EXPECT_EQ(house.GetName(), "Sample House");
    EXPECT_EQ(house.GetSimulator()->GetFunds(), funds);
    EXPECT_EQ(house.GetObjectModule()->GetPeople().size(), objects);

    // A missing house is refused the same way.
    EXPECT_EQ(house.Load(&neighborhood_, 3), kHouseErrNotOpened);
    EXPECT_NE(house.GetLastProblem().reason.find("no such file"), std::string::npos) << house.GetLastProblem().reason;
}

// A house file without one of its records, or whose family cannot be read, still loads: what it lacks
// is said, naming the file.
TEST_F(SampleHouseFileTest, AHouseLackingARecordLoadsAndSaysWhatIsLost) {
    const std::string families = shell_.ShellFile("Families.iff");
    // The record is looked up by type and id and must be there, since otherwise the case would
    // damage nothing and its expected message would never appear. The file is closed again before
    // the house is loaded from it.
    const auto removeRecord = [](const std::string& path, uint32_t type, int16_t id) {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 1), 0) << path;
        MacHandle* record = file.GetResource(type, id, nullptr);
        ASSERT_NE(record, nullptr) << path;
        file.RemoveResource(record);
        ASSERT_EQ(file.Close(), 0);
    };
    // said is only a part of the expected message. For the house file it starts at the quote that
    // closes the file name, and for the family it stops before the family's id, which is assigned
    // while the test runs.
    struct Case {
        const char* name;
        std::function<void(const std::string& house, int16_t family)> damage;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"no house record",
         [&](const std::string& house, int16_t) { removeRecord(house, House::kTypeTag, House::kRecordId); },
         "\": it holds no house record; the house has no name"},
        {"no simulator record",
         [&](const std::string& house, int16_t) { removeRecord(house, cSimulator::kTypeTag, 1); },
         "\": it holds no simulator record; its time, funds and family start afresh"},
        {"no family record",
         [&](const std::string&, int16_t family) { removeRecord(families, Family::kTypeTag, family); },
         "house \"" + families + "\": the record of family "},
        {"no families file", [&](const std::string&, int16_t) { std::filesystem::remove(families); },
         "house \"" + families + "\": the families file cannot be opened; family "},
    };
    // Each case builds and saves the sample house afresh, so the house record removed in one case
    // is back before the next.
    for (const Case& c : cases) {
        // Kept outside the block because the damage is done after the house is gone, and the case
        // without a family record needs the id to find that record.
        int16_t family = 0;
        {
            House house;
            MakeSampleHouse(house);
            family = static_cast<int16_t>(house.GetFamily()->GetId());
            ASSERT_EQ(house.Save(&neighborhood_, kHouseNumber, ReconStream::kSaveVersion), 0) << c.name;
        }
        c.damage(HousePath().string(), family);
        // Counted after the damage and just before the load, so the one additional report must
        // come from the load itself. That also makes sure the list is not empty when its last
        // entry is read.
        const size_t before = host::ReportedProblems().size();
        House loaded;
        EXPECT_EQ(loaded.Load(&neighborhood_, kHouseNumber), 0) << c.name;
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + 1) << c.name;
        EXPECT_NE(problems.back().find(c.said), std::string::npos) << c.name << ": " << problems.back();
        // The people come from the house file's own object records, so they must be there in every
        // case, including those where the family or the simulator record is lost.
        EXPECT_FALSE(loaded.GetObjectModule()->GetPeople().empty()) << c.name;
    }
}

}  // namespace
