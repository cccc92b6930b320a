/*
 * Checks a resource file whose storage is a folder: a file named #number#name.extension stands for
 * one resource, and those three parts give its id, name and type. The fixture writes three such
 * files and opens the folder; the tests then fetch handles, compare their bytes and give them
 * back. FreeResource ends a handle for good, while ReleaseResource leaves it to the caller to
 * dispose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/ResolveResFile.h"
#include "resfile/tests/IffBytes.h"

namespace {

constexpr uint32_t kBhav = TypeCode("BHAV");

// Swaps neighbouring bytes in place and leaves an odd last byte alone. Handed to GetResource as
// the swap function, it turns the stored 00 01 00 02 into 01 00 02 00.
void Swap16(void* data, int32_t size) {
    auto* b = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i + 1 < size; i += 2) {
        std::swap(b[i], b[i + 1]);
    }
}

Bytes Data(const MacHandle* h) {
    return Bytes(h->data, h->data + h->size);
}

class ResolveResFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path dir = folder.Path() / "Objects.dir";
    ResolveResFile file;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        WriteAll((dir / "#128#main.BHA").string(), {0x00, 0x01, 0x00, 0x02});
        WriteAll((dir / "#129#init.BHA").string(), {0x12, 0x34});
        WriteAll((dir / "#5#Tiny.CST").string(), {'^', 'a', '^'});
        // The listings are dropped after the writes and before the open, so that the folder is
        // read with the new files in it.
        host::ForgetDirectoryListings();
        ASSERT_EQ(file.OpenPath(PName(dir.string()).bytes), 0);
    }

    std::string NameOf(MacHandle* h) {
        // The first byte holds the length and the text follows it, so 256 bytes fit the longest
        // name of 255.
        uint8_t name[256];
        file.GetResourceName(h, name);
        return std::string(reinterpret_cast<char*>(name + 1), name[0]);
    }
};

TEST_F(ResolveResFileTest, ResourcesAreNumberedFilesOfTheType) {
    EXPECT_EQ(file.CountResources(kBhav), 2);
    MacHandle* h = file.GetResource(kBhav, 128, Swap16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Data(h), (Bytes{0x01, 0x00, 0x02, 0x00}));
    EXPECT_EQ(NameOf(h), "main");
    int16_t id = 0;
    file.GetResourceID(h, &id);
    EXPECT_EQ(id, 128);
    EXPECT_EQ(file.GetResourceType(h), kBhav);
    EXPECT_EQ(file.IsResourceConverted(h), 1);
    // The three-character code stands in the low bytes and is found all the same.
    MacHandle* text = file.GetResource(kCStringSetResType, 5, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(NameOf(text), "Tiny");
    EXPECT_EQ(file.FreeResource(h), 0);
    EXPECT_EQ(file.FreeResource(text), 0);
}

TEST_F(ResolveResFileTest, CachedUntilReleasedAndTheFileIsClosedAfterReading) {
    MacHandle* first = file.GetResource(kBhav, 128, nullptr);
    ASSERT_NE(first, nullptr);
    // The file may change or go: the cached copy answers without reading.
    std::filesystem::remove(dir / "#128#main.BHA");
    host::ForgetDirectoryListings();
    EXPECT_EQ(file.GetResource(kBhav, 128, nullptr), first);
    uint8_t name[256];
    EXPECT_EQ(file.GetNamedResource(kBhav, PName("main").bytes, nullptr), first);
    // Releasing takes the handle out of the cache without freeing it, hence the DisposeHandle
    // below. The next GetResource has to look in the folder, where the file is gone, and fails
    // with kNotFound.
    file.ReleaseResource(first);
    EXPECT_EQ(file.GetError(), 0);
    EXPECT_FALSE(file.OwnsResource(first));
    DisposeHandle(first);
    EXPECT_EQ(file.GetResource(kBhav, 128, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), ResolveResFile::kNotFound);
    file.GetResourceName(first, name);
    EXPECT_EQ(file.GetError(), kResErrUnknownHandle);
    EXPECT_EQ(name[0], 0);
}

TEST_F(ResolveResFileTest, CachedResourcesKeepNoFileOpen) {
    // Counts the entries Linux lists for this process's open descriptors. The listing's own
    // descriptor is in both counts and cancels out.
    const auto openFiles = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    for (int i = 0; i < 50; ++i) {
        const std::string id = std::to_string(1000 + i);
        WriteAll((dir / ("#" + id + "#r.BHA")).string(), {1, 2});
    }
    host::ForgetDirectoryListings();
    const auto before = openFiles();
    std::vector<MacHandle*> handles;
    for (int i = 0; i < 50; ++i) {
        handles.push_back(file.GetResource(kBhav, static_cast<int16_t>(1000 + i), nullptr));
        ASSERT_NE(handles.back(), nullptr);
    }
    EXPECT_EQ(file.CachedCount(), 50);
    // If the 50 cached resources kept their files open, the difference would be about 50; the
    // margin below 5 allows for unrelated descriptors.
    EXPECT_LT(openFiles() - before, 5);
    for (MacHandle* h : handles) {
        EXPECT_EQ(file.FreeResource(h), 0);
    }
}

TEST_F(ResolveResFileTest, IndexedGetsReadAfreshEachTime) {
    MacHandle* a = file.GetIndResource(kBhav, 2, nullptr);
    MacHandle* b = file.GetIndResource(kBhav, 2, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(Data(a), Data(b));
    // Indexes start at 1, so with two BHAV files index 2 is the last and 3 is out of range.
    EXPECT_EQ(file.GetIndResource(kBhav, 3, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), -1);
    EXPECT_EQ(file.FreeResource(a), 0);
    EXPECT_EQ(file.FreeResource(b), 0);
}

TEST_F(ResolveResFileTest, DotSlashAndBackslashesOpenTheSameFolder) {
    const auto cwd = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is saved above and put back before
    // the test ends.
    std::filesystem::current_path(folder.Path());
    ResolveResFile relative;
    EXPECT_EQ(relative.OpenPath(PName(".\\Objects.dir").bytes), 0);
    EXPECT_EQ(relative.CountResources(kBhav), 2);
    uint8_t name[256];
    EXPECT_EQ(relative.GetName(name), 0);
    // The name comes back with forward slashes and a closing separator, whatever form was passed
    // in.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "./Objects.dir/");
    std::filesystem::current_path(cwd);
    ResolveResFile missing;
    EXPECT_EQ(missing.OpenPath(PName((folder.Path() / "nowhere").string()).bytes), kResErrAlreadyOpen);
    EXPECT_EQ(missing.IsOpen(), 0);
}

// A folder path of all 255 characters gets a separator added and has no name left to give.
TEST_F(ResolveResFileTest, FilesWithoutANameAreNoOtherFile) {
    const std::string base = folder.Path().string() + "/";
    ASSERT_LT(base.size(), 200u);
    ResolveResFile first;
    ResolveResFile second;
    for (auto [tail, opened] : {std::pair{"a", &first}, std::pair{"b", &second}}) {
        // The x's fill the path to 254 characters and the tail makes 255. With the added separator
        // it would need 256, more than a length byte can hold, so GetName fails for both folders.
        const std::string path = base + std::string(254 - base.size(), 'x') + tail;
        std::filesystem::create_directory(path);
        ASSERT_EQ(opened->OpenPath(PName(path).bytes), 0) << tail;
        uint8_t name[256];
        ASSERT_NE(opened->GetName(name), 0) << tail;
    }
    // Both objects fail to give a name, and that shared failure must not make them count as the
    // same file.
    EXPECT_EQ(first.IsSameFile(&second), 0);
    EXPECT_EQ(iResFile::FindOpenFile(PName("").bytes), nullptr);
}

TEST_F(ResolveResFileTest, ChangesAreRefused) {
    MacHandle* h = NewHandle(2);
    file.AddResource(h, kBhav, 300, PName("new").bytes, 1);
    EXPECT_EQ(file.GetError(), kResErrUnsupported);
    EXPECT_EQ(file.CountResources(kBhav), 2);
    EXPECT_EQ(file.Create(PName("x").bytes), kResErrNowhere);
    EXPECT_EQ(file.IsWritable(), 0);
    // The refused AddResource did not take the handle over, so it is still the test's to dispose.
    DisposeHandle(h);
    EXPECT_EQ(file.CountTypes(), 2);
    // Types come from the extensions, so the listing gives the three-character BHA, not the BHAV
    // used for lookups. The two types are BHA and CST, and index 3 yields 0.
    EXPECT_EQ(file.GetIndType(1), FourCC("BHA").GetValue());
    EXPECT_EQ(file.GetIndType(3), 0u);
}

}  // namespace
