/*
 * Tests the resource files that are made of several members, and the classes that open such
 * members by path. The helpers Put and Value work through iResFile, so the same calls reach a
 * chain or one of its members, and a test can write through one and look through the other. The
 * chain tests use two empty IFF files, a before b, and check which member answers a read, which
 * takes an addition, and what happens when one is refused. The later tests build files and folders
 * on disk and check what opening them yields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/MultiResFile.h"
#include "resfile/files/NResFile.h"
#include "resfile/files/ResFile.h"
#include "resfile/files/ResolveResFile.h"
#include "resfile/tests/IffBytes.h"

namespace {

constexpr uint32_t kBhav = TypeCode("BHAV");
constexpr uint32_t kGlob = TypeCode("GLOB");
constexpr uint32_t kObjd = TypeCode("OBJD");

// A Pascal string: byte 0 is the length and the characters follow it, without a closing zero.
std::string Text(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// A chain of members that the test owns.
class PlainChain : public ChainResFile {
public:
    // Members are added by hand with AddMember, so opening or creating by path is refused.
    OSErr OpenPath(ConstPStr) override { return SetError(kResErrUnsupported); }
    OSErr Create(ConstPStr) override { return SetError(kResErrUnsupported); }
    OSErr GetName(PStr path) override {
        PStrClear(path);
        return 0;
    }
};

class ChainTest : public ::testing::Test {
protected:
    TempFolder folder;

    std::string PathOf(const std::string& name) { return folder.File(name); }

    void MakeIff(const std::string& name) {
        IFFResFile maker;
        ASSERT_EQ(maker.Create(PName(PathOf(name)).bytes), 0);
    }

    // Adds a one-byte resource in native order, writes it and frees the handle, so that afterwards
    // the resource is stored but not loaded. The tests of the loaded state rely on this.
    static void Put(iResFile& file, uint32_t type, int16_t id, uint8_t value) {
        MacHandle* h = NewHandle(1);
        h->data[0] = value;
        file.AddResource(h, type, id, PName("").bytes, 1);
        ASSERT_EQ(file.GetError(), 0);
        file.WriteResource(h);
        EXPECT_EQ(file.FreeResource(h), 0);
    }

    // Loads the resource and leaves it loaded. The data is an unsigned byte, so -1 cannot be
    // mistaken for a stored value.
    static int Value(iResFile& file, uint32_t type, int16_t id) {
        MacHandle* h = file.GetResource(type, id, nullptr);
        return h != nullptr ? h->data[0] : -1;
    }
};

class ChainResFileTest : public ChainTest {
protected:
    // Both members are declared before the chain, so the chain is destroyed first, while the files
    // it points to still exist.
    IFFResFile a;
    IFFResFile b;
    PlainChain chain;

    void SetUp() override {
        MakeIff("a.iff");
        MakeIff("b.iff");
        ASSERT_EQ(a.OpenPath(PName(PathOf("a.iff")).bytes), 0);
        ASSERT_EQ(b.OpenPath(PName(PathOf("b.iff")).bytes), 0);
        // The order of these two calls is the order in which the chain asks its members.
        chain.AddMember(&a);
        chain.AddMember(&b);
    }
};

TEST_F(ChainResFileTest, MembersAndTheirTypeLists) {
    EXPECT_EQ(chain.CountMembers(), 2);
    EXPECT_EQ(chain.GetMember(1), &b);
    EXPECT_EQ(chain.GetMember(2), nullptr);
    chain.ExcludeType(&a, kBhav);
    chain.IncludeType(&a, kGlob);  // ignored: a already has an exclusion list
    chain.IncludeType(&b, kGlob);
    EXPECT_TRUE(chain.CanAddType(kGlob));
    // a excludes this type and b includes kGlob alone, so no member is left to take it; kObjd
    // below is still accepted by a.
    EXPECT_FALSE(chain.CanAddType(kBhav));
    EXPECT_TRUE(chain.CanAddType(kObjd));
    chain.RemoveMember(&a);
    EXPECT_EQ(chain.GetMember(0), &b);
    EXPECT_EQ(chain.CountMembers(), 1);
    // b's inclusion list moved down with it.
    EXPECT_FALSE(chain.CanAddType(kObjd));
}

TEST_F(ChainResFileTest, AddGoesToTheFirstWritableMemberThatAcceptsTheType) {
    chain.ExcludeType(&a, kBhav);
    // a is asked first but excludes the type, so the resource lands in b; the kGlob one goes to a.
    Put(chain, kBhav, 1, 11);
    Put(chain, kGlob, 1, 22);
    EXPECT_EQ(Value(b, kBhav, 1), 11);
    EXPECT_EQ(Value(a, kGlob, 1), 22);
    EXPECT_EQ(a.CountResources(kBhav), 0);
}

// Whether a resource is loaded is told without loading it, by id (the member a get would read) and by
// index (counted across the members), for the chain and for the IFF members themselves.
TEST_F(ChainResFileTest, TellsWhetherAResourceIsLoadedWithoutLoadingIt) {
    Put(a, kBhav, 5, 1);
    Put(b, kBhav, 5, 2);
    Put(b, kBhav, 6, 3);
    struct Case {
        iResFile* file;
        int16_t id;
        int16_t index;
        // 1 when loaded, 0 when present but not loaded, -1 when there is no such resource.
        int16_t state;
    };
    // Each case names one resource twice, by id and by index, and both questions must give the
    // same state. In the first list, id 7 does not exist and index 4 is past the three resources.
    const auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(c.file->IsResourceLoaded(kBhav, c.id), c.state) << c.id;
            EXPECT_EQ(c.file->IsIndResourceLoaded(kBhav, c.index), c.state) << c.index;
        }
    };
    // Indexes count newest first within a member: the chain's 1 is a's 5, 2 is b's 6, 3 is b's 5.
    check({{&chain, 5, 1, 0}, {&chain, 6, 2, 0}, {&chain, 7, 4, -1}, {&b, 5, 2, 0}});
    MacHandle* six = chain.GetResource(kBhav, 6, nullptr);
    ASSERT_NE(six, nullptr);
    // Loaded straight from b, because asking the chain for id 5 would load the one in a.
    MacHandle* fiveOfB = b.GetResource(kBhav, 5, nullptr);
    ASSERT_NE(fiveOfB, nullptr);
    // By id the chain reads a's 5, which is not loaded; by index b's 5 (the third) is.
    check({{&chain, 5, 1, 0}, {&chain, 6, 2, 1}, {&b, 5, 2, 1}, {&a, 5, 1, 0}});
    EXPECT_EQ(chain.IsIndResourceLoaded(kBhav, 3), 1);
    EXPECT_EQ(chain.GetResource(kBhav, 6, nullptr), six);  // asking loaded nothing anew
    EXPECT_EQ(chain.FreeResource(six), 0);
    check({{&chain, 6, 2, 0}});
}

TEST_F(ChainResFileTest, RefusedAddKeepsTheExistingResource) {
    Put(a, kBhav, 128, 1);
    chain.ExcludeType(&a, kBhav);
    // Now neither member takes the type. The refusal has to come before the old resource is
    // removed, or the failed addition would lose it.
    chain.ExcludeType(&b, kBhav);
    MacHandle* h = NewHandle(1);
    chain.AddResource(h, kBhav, 128, PName("new").bytes, 1);
    EXPECT_EQ(chain.GetError(), kResErrTypeRefused);
    EXPECT_EQ(Value(a, kBhav, 128), 1);
    EXPECT_EQ(b.CountResources(kBhav), 0);
    // The chain did not take the handle, so it is still the test's to dispose of.
    DisposeHandle(h);
}

TEST_F(ChainResFileTest, ReplacingAnIdRemovesTheOldResourceFirst) {
    Put(b, kBhav, 128, 1);
    // The new resource goes to a while the old one is in b. Had b's been left in place, the count
    // would be 2.
    Put(chain, kBhav, 128, 2);
    EXPECT_EQ(chain.CountResources(kBhav), 1);
    EXPECT_EQ(Value(chain, kBhav, 128), 2);
}

TEST_F(ChainResFileTest, AddingTheHandleAlreadyHeldReplacesItsStoredCopy) {
    Put(b, kBhav, 128, 1);
    MacHandle* h = chain.GetResource(kBhav, 128, nullptr);
    ASSERT_NE(h, nullptr);
    h->data[0] = 9;
    // The handle was loaded from b, and the addition moves it to a, the first member that accepts
    // it. It has to survive the removal of its own old copy.
    chain.AddResource(h, kBhav, 128, PName("changed").bytes, 1);
    ASSERT_EQ(chain.GetError(), 0);
    chain.WriteResource(h);
    EXPECT_EQ(chain.CountResources(kBhav), 1);
    EXPECT_EQ(chain.GetResource(kBhav, 128, nullptr), h);
    // Closing and opening a again makes the next read come from the stored bytes and not from the
    // handle in memory.
    ASSERT_EQ(a.Close(), 0);
    ASSERT_EQ(a.OpenPath(PName(PathOf("a.iff")).bytes), 0);
    EXPECT_EQ(Value(a, kBhav, 128), 9);
}

TEST_F(ChainResFileTest, ReadsAskTheMembersInOrder) {
    Put(a, kBhav, 128, 1);
    Put(b, kBhav, 128, 2);
    for (int16_t id = 1; id <= 3; ++id) {
        Put(a, kGlob, id, static_cast<uint8_t>(id));
    }
    for (int16_t id = 11; id <= 14; ++id) {
        Put(b, kGlob, id, static_cast<uint8_t>(id));
    }
    EXPECT_EQ(Value(chain, kBhav, 128), 1);
    // 3 resources in a and 4 in b. Types are different: kGlob is in both members but counts once,
    // which with kBhav makes 2.
    EXPECT_EQ(chain.CountResources(kGlob), 7);
    EXPECT_EQ(chain.CountTypes(), 2);
    EXPECT_EQ(chain.GetIndType(3), 0u);
    // Index 5 is past a's three: b's second.
    MacHandle* fifth = chain.GetIndResource(kGlob, 5, nullptr);
    ASSERT_NE(fifth, nullptr);
    // The index goes on across members: 5 less the three of a is 2 in b.
    EXPECT_EQ(fifth, b.GetIndResource(kGlob, 2, nullptr));
    int16_t id = 0;
    chain.GetResourceID(fifth, &id);
    EXPECT_EQ(chain.GetError(), 0);
    EXPECT_EQ(chain.GetIndResource(kGlob, 8, nullptr), nullptr);
    EXPECT_EQ(chain.GetError(), kResErrNotFound);
    // A handle that belongs to no member must give an error and not an id.
    MacHandle* stray = NewHandle(1);
    chain.GetResourceID(stray, &id);
    EXPECT_NE(chain.GetError(), 0);
    DisposeHandle(stray);
    uint8_t name[256] = {0};
    chain.UniqueName(kBhav, name);
    // rfind with position 0 tests for a prefix, so whatever follows it in the name is left open.
    EXPECT_EQ(Text(name).rfind("anonymous 0", 0), 0u) << Text(name);
    // The handle is a valid one from b, yet the chain itself does not support this call.
    chain.LoadResource(fifth);
    EXPECT_EQ(chain.GetError(), kResErrUnsupported);
}

TEST_F(ChainResFileTest, AnIdHeldByAReadOnlyMemberCannotBeReplaced) {
    const auto dir = folder.Path() / "ro.dir";
    std::filesystem::create_directories(dir);
    WriteAll((dir / "#128#old.BHA").string(), {7});
    // The folder was filled behind the back of the host's file layer, so its remembered listings
    // are dropped before the folder is opened.
    host::ForgetDirectoryListings();
    ResolveResFile ro;
    ASSERT_EQ(ro.OpenPath(PName(dir.string()).bytes), 0);
    PlainChain c;
    c.AddMember(&ro);
    c.AddMember(&a);
    MacHandle* h = NewHandle(1);
    // a could take the resource, but id 128 is already held by ro, which cannot remove it, so the
    // whole addition fails and a stays empty.
    c.AddResource(h, kBhav, 128, PName("").bytes, 1);
    EXPECT_EQ(c.GetError(), kResErrUnknownHandle);
    EXPECT_EQ(a.CountResources(kBhav), 0);
    DisposeHandle(h);
    PlainChain readOnly;
    readOnly.AddMember(&ro);
    h = NewHandle(1);
    // A type and id that ro does not hold, so there is nothing to replace; it fails because no
    // member can be written to.
    readOnly.AddResource(h, kGlob, 1, PName("").bytes, 1);
    EXPECT_EQ(readOnly.GetError(), kResErrNowhere);
    DisposeHandle(h);
}

TEST_F(ChainResFileTest, IndexedStringsAreCachedAndDroppedOnWrite) {
    StringSet set;
    set.SetCString(1, "before");
    ASSERT_EQ(set.Write(&chain, 300), 0);
    uint8_t out[256];
    chain.GetIndString(out, 300, 1);
    EXPECT_EQ(Text(out), "before");
    // Index 2 is past the one string in the set and yields an empty string.
    chain.GetIndString(out, 300, 2);
    EXPECT_EQ(Text(out), "");
    set.SetCString(1, "after");
    // The first text has been read and cached by now, so writing the same id must drop it, or the
    // next read would still give "before".
    ASSERT_EQ(set.Write(&chain, 300), 0);
    chain.GetIndString(out, 300, 1);
    EXPECT_EQ(Text(out), "after");
}

TEST(SeqResFileTest, ExtensionsAreAppendedUnlessAlreadyThere) {
    // An extension that is there already is recognized whatever its case, and a different one gets
    // the new one appended. A dot in a folder name does not count, with either kind of slash. An
    // extension without a leading dot, or of a dot alone, leaves the path as it is.
    const struct {
        const char* path;
        const char* extension;
        const char* result;
    } cases[] = {
        {"dir/base", ".iff", "dir/base.iff"},
        {"dir/base.IFF", ".iff", "dir/base.IFF"},
        {"base.iff", ".mdf", "base.iff.mdf"},
        {"a.b/base", ".dir", "a.b/base.dir"},
        {"a.b\\base", ".dir", "a.b\\base.dir"},
        {"base", "x", "base"},
        {"base", ".", "base"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeqResFile::ApplyExtension(c.path, c.extension), c.result) << c.path << " " << c.extension;
    }
}

TEST_F(ChainTest, ResFileOpensEveryKindPresentInTableOrder) {
    MakeIff("obj.iff");
    MakeIff("obj.spf");
    std::filesystem::create_directories(folder.Path() / "obj.dir");
    WriteAll((folder.Path() / "obj.dir" / "#1#x.GLO").string(), {5});
    host::ForgetDirectoryListings();
    ResFile file;
    ASSERT_EQ(file.OpenPath(PName(PathOf("obj")).bytes), 0);
    // One member for each kind on disk under the base name: the ".iff" file, the ".spf" file and
    // the folder, in that order.
    ASSERT_EQ(file.CountMembers(), 3);
    EXPECT_NE(dynamic_cast<IFFResFile*>(file.GetMember(0)), nullptr);
    EXPECT_NE(dynamic_cast<IFFResFile*>(file.GetMember(1)), nullptr);
    EXPECT_NE(dynamic_cast<ResolveResFile*>(file.GetMember(2)), nullptr);
    uint8_t name[256];
    EXPECT_EQ(file.GetName(name), 0);
    // The name is the path that was passed in, without an extension.
    EXPECT_EQ(Text(name), PathOf("obj"));
    // Held by the folder alone, so the read has to go on past both IFF members to the last one.
    EXPECT_EQ(Value(file, TypeCode("GLOB"), 1), 5);
    // New resources go to the ".iff" member.
    Put(file, kBhav, 9, 9);
    EXPECT_EQ(Value(*file.GetMember(0), kBhav, 9), 9);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.CountMembers(), 0);
    // Given with its extension, the path opens that file and tries the others after it.
    ObjResFile named;
    ASSERT_EQ(named.OpenPath(PName(PathOf("obj.iff")).bytes), 0);
    EXPECT_EQ(named.CountMembers(), 1);
    EXPECT_EQ(Value(named, kBhav, 9), 9);
}

TEST_F(ChainTest, OpenAndCreateFailures) {
    ResFile file;
    EXPECT_EQ(file.OpenPath(PName(PathOf("missing")).bytes), kResErrAlreadyOpen);
    EXPECT_EQ(file.CountMembers(), 0);
    // The path ends in a slash and so names no file.
    EXPECT_EQ(file.OpenPath(PName(folder.Path().string() + "/").bytes), -1);
    EXPECT_EQ(file.Create(PName(PathOf("made")).bytes), 0);
    host::ForgetDirectoryListings();
    EXPECT_TRUE(std::filesystem::exists(PathOf("made.iff")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("made.spf")));
    // Creating makes the ".iff" and ".spf" files, but no ".mdf".
    EXPECT_FALSE(std::filesystem::exists(PathOf("made.mdf")));
    // Too long once an extension is added: that kind fails rather than opening a shortened path.
    EXPECT_NE(file.OpenPath(PName(std::string(254, 'x')).bytes), 0);
}

TEST_F(ChainTest, NResFileKeepsATableOfEveryResourceOfAType) {
    MakeIff("n.iff");
    {
        IFFResFile maker;
        ASSERT_EQ(maker.OpenPath(PName(PathOf("n.iff")).bytes), 0);
        Put(maker, kObjd, 40, 4);
        Put(maker, kObjd, 50, 5);
        // Closed before NResFile opens the same file, so that both resources are read from disk.
        ASSERT_EQ(maker.Close(), 0);
    }
    NResFile file;
    ASSERT_EQ(file.OpenPath(PName(PathOf("n")).bytes), 0);
    NResTypeTable* table = file.GetTypeTable(kObjd, nullptr);
    ASSERT_EQ(table->count, 2);
    // A second request gives back the same table and does not build another.
    EXPECT_EQ(file.GetTypeTable(kObjd, nullptr), table);
    std::vector<std::pair<int32_t, int>> entries;
    for (const NResEntry& e : table->entries) {
        ASSERT_NE(e.handle, nullptr);
        // The entry's data pointer is the handle's own memory, not a copy.
        EXPECT_EQ(e.data, e.handle->data);
        entries.emplace_back(e.id, e.data[0]);
    }
    // The order of entries in the table is left open, so they are sorted before the comparison.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::pair<int32_t, int>>{{40, 4}, {50, 5}}));
    // A type without resources still gives a table, with a count of 0, and not a null pointer.
    EXPECT_EQ(file.GetTypeTable(kBhav, nullptr)->count, 0);
}

TEST_F(ChainTest, MultiResFileFallsBackToAFolder) {
    std::filesystem::create_directories(folder.Path() / "only.dir");
    WriteAll((folder.Path() / "only.dir" / "#3#x.GLO").string(), {3});
    host::ForgetDirectoryListings();
    MultiResFile file;
    EXPECT_EQ(file.IsOpen(), 0);
    ASSERT_EQ(file.OpenPath(PName(PathOf("only.dir")).bytes), 0);
    // The path names a folder, so the member behind the file is the folder reader and not an IFF
    // file.
    EXPECT_NE(dynamic_cast<ResolveResFile*>(file.Member()), nullptr);
    EXPECT_EQ(file.IsOpen(), 1);
    // The file name "#3#x.GLO" carries the id 3 and the type, and its single byte is the value.
    EXPECT_EQ(Value(file, kGlob, 3), 3);
}

}  // namespace
