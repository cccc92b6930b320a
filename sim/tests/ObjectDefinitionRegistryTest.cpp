// Object definitions: loading from the object folder, upgrades, byte order, the registry's lookups, the
// filter, the semi-global file and the registry's bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionFilter.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectFileCache.h"
#include "sim/object/ObjectSpriteSets.h"
#include "sim/tree/Behavior.h"

namespace {

// What a test says about one OBJD resource; DefinitionBytes turns it into the record and WriteFile
// stores it. Tests fill it with braces, so the order of the fields matters: a fourth entry is the
// version and a fifth the byte order. Offsets not listed in words stay zero. The default version
// 136 is the one that upgraded definitions end up with, so it needs no upgrade.
struct Definition {
    int16_t id;
    std::string name;
    std::map<int32_t, int32_t> words;  // offset -> value; offsets 0 and 28 are 32-bit
    int32_t version = 136;
    bool bigEndian = false;
};

// Writes a length byte and then the characters, without a closing zero. The text may have 255
// characters at most, and out needs room for one byte more than the text; callers use buffers of
// 256.
void PStr(const std::string& text, uint8_t* out) {
    out[0] = static_cast<uint8_t>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

// Builds the 160-byte record from zeros and then lays the listed words over it, so a test names
// only the fields it cares about.
std::vector<uint8_t> DefinitionBytes(const Definition& d) {
    std::vector<uint8_t> bytes(160, 0);
    std::map<int32_t, int32_t> words = d.words;
    // The version goes through the same loop as the other fields, and so gets the same byte order.
    // It replaces anything a test has put at offset 0.
    words[0] = d.version;
    for (const auto& [offset, value] : words) {
        const int width = offset == 0 || offset == 28 ? 4 : 2;
        // Bytes from 84 on are never swapped: they stay in the machine's order even in a big-endian file.
        const bool swapped = d.bigEndian && offset < 84;
        for (int i = 0; i < width; ++i) {
            // For the word 0x0112 the unswapped order gives 12 01 and the swapped one 01 12. With
            // four bytes, 0x12345678 is written swapped as 12 34 56 78.
            const int shift = swapped ? 8 * (width - 1 - i) : 8 * i;
            // The cast keeps the low eight bits of the shifted value, so negative values work too:
            // -1 as a word becomes FF FF.
            bytes[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(value >> shift);
        }
    }
    return bytes;
}

// Puts a copy of the bytes into a new handle, adds it to the open file, writes it and frees it, in
// that order, since the file must know the handle before it can write it. The converted flag says
// that the data is already in the machine's byte order; without it the loader has to swap. A
// failed ASSERT leaves only this helper, not the test that called it.
void AddResource(IFFResFile& file, uint32_t type, int16_t id, const std::string& name,
                 const std::vector<uint8_t>& bytes, bool converted) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(handle->data, bytes.data(), bytes.size());
    uint8_t pname[256];
    PStr(name, pname);
    file.AddResource(handle, type, id, pname, converted ? 1 : 0);
    ASSERT_EQ(file.GetError(), 0);
    file.WriteResource(handle);
    EXPECT_EQ(file.FreeResource(handle), 0);
}

// A one-node tree that returns true, so that lookups can tell files apart by the tree's name.
std::vector<uint8_t> TreeBytes() {
    std::vector<uint8_t> bytes(24, 0);
    const int16_t marker = -32768;
    const int16_t count = 1;
    // Both numbers are stored in the machine's own order, which is why WriteFile adds trees as
    // converted.
    std::memcpy(bytes.data(), &marker, 2);
    std::memcpy(bytes.data() + 2, &count, 2);
    bytes[14] = static_cast<uint8_t>(-2);
    bytes[15] = static_cast<uint8_t>(-1);
    return bytes;
}

// Reads the file byte for byte, so that a test can compare it before and after a scan. A file that
// cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Makes a resource file at the path, with one OBJD for each definition, a GLOB if a semi-global
// name is given, and one BHAV for each tree. With an empty definition list it serves for the
// global and semi-global files, which hold only trees here.
void WriteFile(const std::filesystem::path& path, const std::vector<Definition>& definitions,
               const std::string& glob = "", const std::vector<std::pair<int16_t, std::string>>& trees = {}) {
    host::ForgetDirectoryListings();
    uint8_t name[256];
    PStr(path.string(), name);
    IFFResFile file;
    ASSERT_EQ(file.Create(name), 0);
    ASSERT_EQ(file.OpenPath(name), 0);
    for (const Definition& d : definitions) {
        // A big-endian definition is added as not converted, so loading has to swap it; the others
        // are marked as ready to use.
        AddResource(file, TypeCode("OBJD"), d.id, d.name, DefinitionBytes(d), !d.bigEndian);
    }
    if (!glob.empty()) {
        std::vector<uint8_t> bytes;
        bytes.reserve(glob.size() + 1);
        // The GLOB resource holds a length byte and the name: "Lights" is stored as 6 and its six
        // letters, with no closing zero.
        bytes.push_back(static_cast<uint8_t>(glob.size()));
        bytes.insert(bytes.end(), glob.begin(), glob.end());
        AddResource(file, TypeCode("GLOB"), 1, "", bytes, true);
    }
    for (const auto& [id, treeName] : trees) {
        AddResource(file, TypeCode("BHAV"), id, treeName, TreeBytes(), true);
    }
    ASSERT_EQ(file.Close(), 0);
}

// The reverse of PStr: the first byte gives the length, so no closing zero is needed.
std::string Name(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Installed while it lives: hands out one stand-in set per file (never drawn from) and counts the
// references held.
class CountingSpriteSets : public ObjectSpriteSets {
public:
    CountingSpriteSets() { SetObjectSpriteSets(this); }
    ~CountingSpriteSets() override { SetObjectSpriteSets(nullptr); }

    SpriteSet* Acquire(iResFile* file) override {
        if (file == nullptr) {
            return nullptr;
        }
        ++references[file];
        // The file's own address serves as the set, so Release can cast it back and reach the same
        // counter. It may be compared and passed on, but not read as a SpriteSet.
        return reinterpret_cast<SpriteSet*>(file);
    }
    void Release(SpriteSet* set) override {
        if (set != nullptr) {
            --references[reinterpret_cast<iResFile*>(set)];
        }
    }
    // Adds up the counts over all files. A released file keeps its entry with a count of 0, so the
    // size of the map says nothing about what is held; a release too many would show as a negative
    // count.
    int32_t Held() const {
        int32_t held = 0;
        for (const auto& [file, count] : references) {
            held += count;
        }
        return held;
    }

    std::map<iResFile*, int32_t> references;
};

// Gives each test its own object and global folders, with a Global.iff that holds tree 256, so a
// scan finds its global behaviour unless the test damages it. A test writes its files, calls Scan
// and then asks the registry, whose contents are shared by the whole process.
class ObjectDefinitionRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(objects());
        std::filesystem::create_directories(global());
        WriteFile(global() / "Global.iff", {}, "", {{256, "global tree"}});
    }
    void TearDown() override {
        // The registry outlives the test, so it is emptied here, while the folder and the sprite
        // counter still exist; members are destroyed only after TearDown.
        UnloadObjectDefinitions();
        host::ForgetDirectoryListings();
    }
    std::filesystem::path objects() const { return folder.Path() / "Objects"; }
    std::filesystem::path global() const { return folder.Path() / "Global"; }
    // Returns the number of definitions loaded, as the tests below expect. Tests write files just
    // before scanning, so remembered directory listings are dropped first. The folders are passed
    // with a slash at the end.
    OSErr Scan(bool skipDisabled = false) {
        host::ForgetDirectoryListings();
        return ScanObjectFolders((objects().string() + "/").c_str(), (global().string() + "/").c_str(), skipDisabled);
    }

    // Declared before the folder, and so installed first and removed last.
    CountingSpriteSets sprites;
    TempFolder folder;
};

TEST_F(ObjectDefinitionRegistryTest, LooksUpByNameOrderGuidTypeAndName) {
    // Offset 18 holds the type and 28 the GUID. GUID 100 is given to both Lamp and armchair, in
    // different files, for the lookup of a repeated GUID below.
    WriteFile(objects() / "Lamp.iff", {{128, "Lamp", {{18, 4}, {28, 100}}}, {129, "clock", {{18, 4}, {28, 200}}}});
    WriteFile(objects() / "People.iff",
              {{128, "Person", {{18, 2}, {28, 300}}}, {130, "armchair", {{18, 4}, {28, 100}}}});
    ASSERT_EQ(Scan(), 4);
    ASSERT_EQ(ObjectDefinitionRegistry::GetCount(), 4);
    // Valid positions run from 0 to the count less one; the neighbours on both sides, -1 and 4,
    // give null.
    EXPECT_EQ(ObjectDefinitionRegistry::Get(-1), nullptr);
    EXPECT_EQ(ObjectDefinitionRegistry::Get(4), nullptr);

    std::vector<std::string> names;
    for (int16_t i = 0; i < 4; ++i) {
        ObjectDefinition* d = ObjectDefinitionRegistry::Get(i);
        names.push_back(Name(d->GetName()));
        EXPECT_EQ(d->GetSortedIndex(), i);
    }
    // The order ignores case. By plain character codes Lamp and Person would come before armchair
    // and clock.
    EXPECT_EQ(names, (std::vector<std::string>{"armchair", "clock", "Lamp", "Person"}));

    // A repeated GUID keeps both; the earlier in load order answers.
    std::vector<ObjectDefinition*> sharing;
    // GetLoaded goes by load order, unlike Get, which goes by name. The first match collected here
    // is therefore the one FindByGUID has to return.
    for (int16_t i = 0; i < 4; ++i) {
        if (ObjectDefinitionRegistry::GetLoaded(i)->GetGUID() == 100) {
            sharing.push_back(ObjectDefinitionRegistry::GetLoaded(i));
        }
    }
    ASSERT_EQ(sharing.size(), 2u);
    ObjectDefinition* first = sharing[0];
    EXPECT_EQ(ObjectDefinitionRegistry::FindByGUID(100), first);
    EXPECT_EQ(Name(ObjectDefinitionRegistry::FindByGUID(300)->GetName()), "Person");
    EXPECT_EQ(ObjectDefinitionRegistry::FindByGUID(999), nullptr);

    // The name is matched without regard to case, but the type must agree and the name must match
    // as a whole: "cloc" does not find "clock".
    EXPECT_EQ(Name(ObjectDefinitionRegistry::FindByTypeAndName(4, "CLOCK")->GetName()), "clock");
    EXPECT_EQ(ObjectDefinitionRegistry::FindByTypeAndName(2, "clock"), nullptr);
    EXPECT_EQ(ObjectDefinitionRegistry::FindByTypeAndName(4, "cloc"), nullptr);
    // Counting starts at 1 and follows name order within the type: armchair, clock, Lamp. There is
    // no fourth object of type 4, so asking for it gives null.
    EXPECT_EQ(Name(ObjectDefinitionRegistry::FindNthOfType(3, 4)->GetName()), "Lamp");
    EXPECT_EQ(ObjectDefinitionRegistry::FindNthOfType(4, 4), nullptr);
    EXPECT_EQ(ObjectDefinitionRegistry::FindByBehavior(first->GetBehavior()), first);
    // The definition with GUID 200 is clock, from Lamp.iff. The two agree only if the first holder
    // of GUID 100 is Lamp, and so only if Lamp.iff was loaded before People.iff.
    EXPECT_EQ(Name(first->GetFileName()), Name(ObjectDefinitionRegistry::FindByGUID(200)->GetFileName()));

    // Each record holds its file through the cache, and the sprite set of its file; unloading gives
    // everything back.
    EXPECT_EQ(ObjectFileCache::ReferenceCount(first->GetObjectFile()), 2);
    // The file holds two definitions and each takes its own reference, so the count is 2 here and
    // 4 over both files.
    EXPECT_EQ(sprites.references[first->GetObjectFile()], 2);
    EXPECT_EQ(sprites.Held(), 4);
    EXPECT_EQ(ObjectFileCache::Count(), 3);  // two object files and the global file
    UnloadObjectDefinitions();
    EXPECT_EQ(ObjectDefinitionRegistry::GetCount(), 0);
    EXPECT_EQ(ObjectFileCache::Count(), 0);
    EXPECT_EQ(sprites.Held(), 0);
}

TEST_F(ObjectDefinitionRegistryTest, MultiTileGroupsAndTheFilter) {
    // Group 5: the lead (sub index -1) and two parts; a single object; a disabled person and a person.
    WriteFile(objects() / "Sofa.iff", {{128, "Sofa", {{18, 4}, {20, 5}, {22, -1}}},
                                       {129, "Sofa left", {{18, 4}, {20, 5}, {22, 0x0000}}},
                                       {130, "Sofa right", {{18, 4}, {20, 5}, {22, 0x0001}}},
                                       {131, "Table", {{18, 4}}},
                                       {132, "Ghost", {{18, 2}, {32, 1}}},
                                       {133, "Guest", {{18, 2}}}});
    ASSERT_EQ(Scan(), 6);
    // Offset 20 holds the group and 22 the sub index. Table sets neither, so its group is 0, which
    // stands for a single object.
    ObjectDefinition* lead = ObjectDefinitionRegistry::FindByTypeAndName(4, "Sofa");
    ObjectDefinition* left = ObjectDefinitionRegistry::FindByTypeAndName(4, "Sofa left");
    ObjectDefinition* right = ObjectDefinitionRegistry::FindByTypeAndName(4, "Sofa right");
    ObjectDefinition* table = ObjectDefinitionRegistry::FindByTypeAndName(4, "Table");
    ASSERT_NE(lead, nullptr);
    EXPECT_TRUE(lead->GetData().IsMultiTileLead());
    EXPECT_FALSE(left->GetData().IsMultiTileLead());
    // The arguments (0, 1) name the part with sub index 0x0001 and (0, 0) the one with 0x0000. No
    // part answers to (1, 0), so that gives null.
    EXPECT_EQ(ObjectDefinitionRegistry::FindPart(lead, 0, 1), right);
    EXPECT_EQ(ObjectDefinitionRegistry::FindPart(lead, 0, 0), left);
    EXPECT_EQ(ObjectDefinitionRegistry::FindPart(lead, 1, 0), nullptr);
    EXPECT_EQ(ObjectDefinitionRegistry::FindPart(table, 0, 0), nullptr);
    EXPECT_EQ(ObjectDefinitionRegistry::FindMultiTileLead(right), lead);
    // A single object has no parts to find, but it counts as its own lead, so a caller can ask for
    // the lead of either kind.
    EXPECT_EQ(ObjectDefinitionRegistry::FindMultiTileLead(table), table);
    // Name order: Sofa, Sofa left, Sofa right, Table; the group counts once.
    EXPECT_EQ(ObjectDefinitionRegistry::FindNthOfType(2, 4), table);

    // Flags narrow the list together: people only gives Ghost and Guest, and adding enabled only
    // drops Ghost, whose word at offset 32 is set. Leads only removes the two sofa parts but keeps
    // single objects and people.
    const struct {
        std::vector<int16_t> flags;
        std::vector<std::string> names;
    } cases[] = {
        {{}, {"Ghost", "Guest", "Sofa", "Sofa left", "Sofa right", "Table"}},
        {{ObjectDefinitionFilter::kLeadsOnly}, {"Ghost", "Guest", "Sofa", "Table"}},
        {{ObjectDefinitionFilter::kPeopleOnly}, {"Ghost", "Guest"}},
        {{ObjectDefinitionFilter::kPeopleOnly, ObjectDefinitionFilter::kEnabledOnly}, {"Guest"}},
    };
    ObjectDefinitionFilter filter;
    for (const auto& c : cases) {
        // The filter is used again for each case and its flags add up, so those of the case before
        // are cleared first.
        filter.ClearFlags();
        for (int16_t flag : c.flags) {
            filter.SetFlag(flag);
        }
        std::vector<std::string> names;
        for (int16_t i = 0; i < filter.GetCount(); ++i) {
            names.push_back(Name(filter.Get(i)->GetName()));
        }
        EXPECT_EQ(names, c.names);
        // The position just past the end gives null, also after the flags have shortened the list.
        EXPECT_EQ(filter.Get(filter.GetCount()), nullptr);
    }
}

TEST_F(ObjectDefinitionRegistryTest, DisabledDefinitionsAreSkippedOnlyWhenAsked) {
    // Neither definition sets a type, so both have type 0, and the lookups below ask for that.
    WriteFile(objects() / "Ghost.iff", {{128, "Ghost", {{32, 1}}}, {129, "Lamp", {}}});
    EXPECT_EQ(Scan(true), 1);
    EXPECT_EQ(ObjectDefinitionRegistry::FindByTypeAndName(0, "Ghost"), nullptr);
    UnloadObjectDefinitions();
    EXPECT_EQ(Scan(false), 2);
    EXPECT_NE(ObjectDefinitionRegistry::FindByTypeAndName(0, "Ghost"), nullptr);
}

// A plain run never changes an object file: older versions are upgraded in memory only, and an explicit
// save of the definition writes the upgrade.
TEST_F(ObjectDefinitionRegistryTest, OlderVersionsAreUpgradedInMemoryAndWrittenOnlyBySaving) {
    const std::filesystem::path path = objects() / "Old.iff";
    // The fourth entry of each definition is its version, so these three are older than 136. B
    // also carries a group and a sub index, and C a GUID of its own, to show which of them survive
    // the upgrade.
    WriteFile(path, {{128, "A", {{18, 4}}, 134},
                     {129, "B", {{18, 4}, {20, 7}, {22, 0x0102}}, 133},
                     {130, "C", {{18, 4}, {28, 77}}, 135}});
    const std::vector<uint8_t> before = ReadAll(path);
    ASSERT_EQ(Scan(), 3);
    const struct {
        const char* name;
        uint32_t guid;
        int16_t master;
        int16_t sub;
    } cases[] = {
        {"A", 66, 0, 0},      // 1 + 'A'
        {"B", 1 + 66, 0, 0},  // master and sub index cleared, then the GUID from the name
        {"C", 77, 0, 0},      // other versions: only the version changes
    };
    for (const auto& c : cases) {
        ObjectDefinition* d = ObjectDefinitionRegistry::FindByTypeAndName(4, c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->GetData().GetVersion(), 136) << c.name;
        EXPECT_EQ(d->GetGUID(), c.guid) << c.name;
        EXPECT_EQ(d->GetData().GetMasterId(), c.master) << c.name;
        EXPECT_EQ(GetHandleSize(d->GetData().GetHandle()), 160) << c.name;
    }
    UnloadObjectDefinitions();
    // Compared after unloading, so that a write made while the definitions are given back would
    // show as well.
    EXPECT_EQ(ReadAll(path), before);

    // Saving the definition writes the upgrade.
    ASSERT_EQ(Scan(), 3);
    ObjectDefinition* a = ObjectDefinitionRegistry::FindByTypeAndName(4, "A");
    ASSERT_NE(a, nullptr);
    // SaveDefinition takes a position in name order, so the list is sorted before that position is
    // read from the definition.
    ObjectDefinitionRegistry::Sort();
    ObjectDefinitionRegistry::SaveDefinition(a->GetSortedIndex());
    UnloadObjectDefinitions();
    host::ForgetDirectoryListings();
    uint8_t name[256];
    PStr(path.string(), name);
    // The result is read through a resource file opened here and not through the registry, which
    // would upgrade an old record in memory and so hide a save that wrote nothing.
    IFFResFile file;
    ASSERT_EQ(file.OpenPath(name), 0);
    MacHandle* handle = file.GetResource(TypeCode("OBJD"), 128, nullptr);
    ASSERT_NE(handle, nullptr);
    int32_t version = 0;
    uint32_t guid = 0;
    std::memcpy(&version, handle->data, 4);
    std::memcpy(&guid, handle->data + 28, 4);
    EXPECT_EQ(version, 136);
    EXPECT_EQ(guid, 66u);
    EXPECT_EQ(GetHandleSize(handle), 160);
    EXPECT_EQ(file.FreeResource(handle), 0);
    EXPECT_EQ(file.Close(), 0);
}

// A version no upgrade knows cannot be read: the definition is refused, named with its file and id, and
// its file keeps its bytes. The GUID it carries names it when a saved object wants it.
TEST_F(ObjectDefinitionRegistryTest, ADefinitionOfAnUnknownVersionIsRefusedNamedAndNotWritten) {
    const std::filesystem::path path = objects() / "Damaged.iff";
    // Object files are named as the game opens them, by their path without the extension.
    const std::string named = (objects() / "Damaged").string();
    // Version 7 lies below the versions that are upgraded and 137 above the current one; both are
    // refused. Fine sits in the same file and must still load, since a refusal concerns one
    // definition and not its file.
    WriteFile(path, {{128, "Odd", {{18, 4}, {28, 1234}}, 7}, {129, "New", {{18, 4}}, 137}, {130, "Fine", {{18, 4}}}});
    const std::vector<uint8_t> before = ReadAll(path);
    const size_t reported = host::ReportedProblems().size();
    ASSERT_EQ(Scan(), 1);
    const std::vector<std::string> problems = host::ReportedProblems();
    ASSERT_EQ(problems.size(), reported + 2);
    // The blank after the number keeps "version 7 " from matching a longer number, such as 70.
    const std::pair<std::string, std::string> cases[] = {
        {"object definition 128 \"Odd\" of \"" + named + "\" cannot be read", "version 7 "},
        {"object definition 129 \"New\" of \"" + named + "\" cannot be read", "version 137 "}};
    for (const auto& [definition, version] : cases) {
        // Only problems added by this scan are searched, and either order of the two is accepted.
        EXPECT_TRUE(std::any_of(problems.begin() + static_cast<std::ptrdiff_t>(reported), problems.end(),
                                [&](const std::string& p) {
                                    return p.find(definition) != std::string::npos &&
                                           p.find(version) != std::string::npos;
                                }))
            << definition;
    }
    EXPECT_EQ(ObjectDefinitionRegistry::FindByTypeAndName(4, "Odd"), nullptr);
    EXPECT_NE(ObjectDefinitionRegistry::FindByTypeAndName(4, "Fine"), nullptr);
    EXPECT_EQ(ObjectDefinitionRegistry::DescribeRefused(1234),
              "object definition 128 \"Odd\" of \"" + named + "\" (version 7)");
    // A GUID that no refused definition carries gives an empty text.
    EXPECT_EQ(ObjectDefinitionRegistry::DescribeRefused(4321), "");
    UnloadObjectDefinitions();
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ObjectDefinitionRegistryTest, BigEndianAndConvertedDefinitionsGiveTheSameFields) {
    std::map<int32_t, int32_t> words;
    for (int32_t offset = 4; offset < 160; offset += 2) {
        // The GUID takes the four bytes from 28 to 31. A word at 30 would be written after it and
        // overwrite half of it.
        if (offset != 28 && offset != 30) {
            words[offset] = 0x0100 + offset;  // distinct bytes, so a missed or extra swap shows
        }
    }
    words[28] = 0x12345678;
    words[32] = 0;  // not disabled
    WriteFile(objects() / "Native.iff", {{128, "Native", words}});
    WriteFile(objects() / "Mac.iff", {{128, "Mac", words, 136, true}});
    ASSERT_EQ(Scan(true), 2);
    // The type is taken from the same table: offset 18 holds 0x0112, so the lookup itself fails if
    // that word was swapped wrongly.
    const ObjectDefinitionData& native = ObjectDefinitionRegistry::FindByTypeAndName(words[18], "Native")->GetData();
    const ObjectDefinitionData& mac = ObjectDefinitionRegistry::FindByTypeAndName(words[18], "Mac")->GetData();
    // Before offset 84 the two files hold opposite byte orders, so equal words show that loading
    // swapped the Mac one. From 84 on the files agree, and a swap there would show as a
    // difference.
    for (int32_t offset = 0; offset < 160; offset += 2) {
        EXPECT_EQ(native.GetWord(offset), mac.GetWord(offset)) << offset;
    }
    EXPECT_EQ(native.GetGUID(), 0x12345678u);
    EXPECT_EQ(mac.GetGUID(), 0x12345678u);
    EXPECT_EQ(mac.GetWord(ObjectDefinitionData::kType), 0x0100 + 18);
}

TEST_F(ObjectDefinitionRegistryTest, TreesAreFoundByIdAndScopeInTheThreeFiles) {
    // The lamp's GLOB gives the name "Lights" without folder or extension, and the scan finds
    // Lights.iff in the global folder.
    WriteFile(global() / "Lights.iff", {}, "", {{8192, "semi-global tree"}});
    WriteFile(objects() / "Lamp.iff", {{128, "Lamp", {}}}, "Lights", {{4096, "private tree"}});
    ASSERT_EQ(Scan(), 1);
    ObjectDefinition* lamp = ObjectDefinitionRegistry::Get(0);
    ASSERT_NE(lamp->GetSemiGlobalFile(), nullptr);
    Behavior* behavior = lamp->GetBehavior();
    // The range of the id decides which file is asked: 256 the global one, 4096 the object's own,
    // 8192 the semi-global one. The trees have the same bytes, so only their names tell which file
    // answered.
    const struct {
        int16_t id;
        const char* name;
    } cases[] = {{256, "global tree"}, {4096, "private tree"}, {8192, "semi-global tree"}};
    for (const auto& c : cases) {
        EXPECT_NE(behavior->GetTree(c.id), nullptr) << c.id;
        uint8_t name[256];
        behavior->GetTreeName(c.id, name);
        EXPECT_EQ(Name(name), c.name);
    }
    EXPECT_EQ(behavior->GetFileOfTree(4096), lamp->GetObjectFile());
    EXPECT_EQ(behavior->GetFileOfTree(256), ObjectDefinitionRegistry::GetGlobalFile());
    EXPECT_EQ(behavior->GetTree(4097), nullptr);
}

TEST_F(ObjectDefinitionRegistryTest, SemiGlobalNamesThatLeaveTheGlobalFolderAreRefused) {
    // Each name would open a real file if it were followed.
    std::filesystem::create_directories(global() / "sub");
    // From the global folder "../Evil" leads to this file, and "sub/Nested" to the next one.
    WriteFile(folder.Path() / "Evil.iff", {}, "", {{8192, "outside"}});
    WriteFile(global() / "sub" / "Nested.iff", {}, "", {{8192, "nested"}});
    const char* names[] = {"../Evil", "sub/Nested", "sub\\Nested", "..", "."};
    for (const char* name : names) {
        // The name gets its length byte in front. The temporary string lives until the whole
        // expression is done, so its pointer is valid during the call.
        EXPECT_FALSE(IsPlainFileName(
            reinterpret_cast<const uint8_t*>((std::string(1, static_cast<char>(std::strlen(name))) + name).c_str())))
            << name;
    }
    int16_t id = 128;
    for (const char* name : names) {
        WriteFile(objects() / ("Object" + std::to_string(id) + ".iff"), {{id, name, {}}}, name);
        ++id;
    }
    // All five definitions load. A refused name costs an object its semi-global file, not its
    // place in the registry.
    ASSERT_EQ(Scan(), 5);
    for (int16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ObjectDefinitionRegistry::GetLoaded(i)->GetSemiGlobalFile(), nullptr) << i;
    }
    uint8_t plain[] = {6, 'L', 'i', 'g', 'h', 't', 's'};
    EXPECT_TRUE(IsPlainFileName(plain));
}

TEST_F(ObjectDefinitionRegistryTest, DefinitionsPastTheCapacityAreDroppedAndCounted) {
    std::vector<Definition> many;
    // Each definition gets an id of its own, since a resource in a file is found by its type and
    // id.
    for (int16_t i = 0; i < ObjectDefinitionRegistry::kCapacity + 2; ++i) {
        many.push_back({static_cast<int16_t>(1000 + i), "Object " + std::to_string(i), {}});
    }
    WriteFile(objects() / "Many.iff", many);
    // Scan returns the number kept, not the number found; the two beyond the capacity show up only
    // in the dropped count.
    EXPECT_EQ(Scan(), ObjectDefinitionRegistry::kCapacity);
    EXPECT_EQ(ObjectDefinitionRegistry::GetDroppedCount(), 2);
}

}  // namespace

namespace {

// Without the global behaviour no tree can run: the scan names the file and why.
TEST_F(ObjectDefinitionRegistryTest, AGlobalBehaviourFileThatDoesNotLoadIsNamedWithItsReason) {
    WriteFile(objects() / "Lamp.iff", {{128, "Lamp", {{18, 4}, {28, 100}}}});
    const std::filesystem::path file = global() / "Global.iff";
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    } cases[] = {
        {"missing", [&] { std::filesystem::remove(file); }, "no such file"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "is a folder"},
        {"empty", [&] { std::ofstream(file, std::ios::binary).flush(); }, "Global.iff\" could not be loaded: the file"},
        {"garbage", [&] { std::ofstream(file, std::ios::binary) << std::string(300, '\x5A'); },
         "Global.iff\" could not be loaded: the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all takes away a file or a folder alike, so the folder made by one case does not
        // stand in the way of the next. For "missing" it has already done the work, and the remove
        // in that case finds nothing, which is no error.
        std::filesystem::remove_all(file);
        c.damage();
        const size_t before = host::ReportedProblems().size();
        // The object file is still read, so the lamp is counted although the global behaviour did
        // not load.
        EXPECT_EQ(Scan(), 1);
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + 1);
        // The text searched for stops before the extension; the last two reasons include it.
        EXPECT_NE(problems.back().find("global behaviour file \"" + global().string() + "/Global"), std::string::npos)
            << problems.back();
        EXPECT_NE(problems.back().find(c.reason), std::string::npos) << problems.back();
        UnloadObjectDefinitions();
    }
}

// An object file turned into a folder is passed over by the scan (the object folder is not entered
// below), and named; a folder with another name is no object file and is passed over without a word.
TEST_F(ObjectDefinitionRegistryTest, AnObjectFileThatIsAFolderIsNamed) {
    WriteFile(objects() / "Lamp.iff", {{128, "Lamp", {{18, 4}, {28, 100}}}});
    // The extension decides, without regard to case: iff, spf and mdf count as object files, so a
    // folder named like one is reported. The other two folders show that a different extension, or
    // none, is passed over.
    const struct {
        const char* folder;
        bool said;
    } cases[] = {{"Clock.iff", true}, {"Clock.IFF", true},  {"Sprites.spf", true},
                 {"Old.mdf", true},   {"Table.dir", false}, {"Pictures", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::filesystem::create_directory(objects() / c.folder);
        const size_t before = host::ReportedProblems().size();
        // Only Lamp.iff is loaded, with or without the extra folder beside it.
        EXPECT_EQ(Scan(), 1);
        const std::vector<std::string> problems = host::ReportedProblems();
        if (c.said) {
            ASSERT_EQ(problems.size(), before + 1);
            EXPECT_EQ(problems.back(), "object file \"" + objects().string() + "/" + c.folder +
                                           "\" could not be loaded: the path is a folder, not a file");
        } else {
            EXPECT_EQ(problems.size(), before);
        }
        // The folder is taken away again, so that the next case reports on its own folder alone.
        std::filesystem::remove(objects() / c.folder);
        UnloadObjectDefinitions();
    }
}

}  // namespace
