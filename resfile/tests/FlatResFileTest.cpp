/*
 * Builds small resource-fork images byte by byte and checks what FlatResFile and FlatFile make of
 * them on disk. ForkImage turns a list of resources into header, data and map; WriteAll puts the
 * image into a temporary folder, and Open reads it back from there. The bounds tests damage copies
 * of such an image and expect an error code from the open or the load. The last test leaves the
 * map format aside and takes a plain FlatFile from Create to Close.
 */
#include <gtest/gtest.h>

#include "host/testing/TempFolder.h"
#include "resfile/files/FlatResFile.h"
#include "resfile/tests/IffBytes.h"

namespace {

constexpr uint32_t kBhav = TypeCode("BHAV");
constexpr uint32_t kGlob = TypeCode("GLOB");

struct ForkResource {
    uint32_t type;
    int16_t id;
    std::string name;  // empty: none
    Bytes data;
};

// A resource-fork image: header, data at 256, map after the data. Resources of one type must be
// adjacent in `resources`.
Bytes ForkImage(const std::vector<ForkResource>& resources) {
    Bytes data;
    std::vector<uint32_t> dataOffsets;
    // Offsets count from the start of the data, and a 4-byte length precedes each resource's
    // bytes. Sample's data of 2, 3 and 1 bytes gives offsets 0, 6 and 13 and 18 bytes in all.
    for (const ForkResource& r : resources) {
        dataOffsets.push_back(static_cast<uint32_t>(data.size()));
        PutBig32(data, static_cast<uint32_t>(r.data.size()));
        data.insert(data.end(), r.data.begin(), r.data.end());
    }
    std::vector<std::pair<uint32_t, int>> types;
    for (const ForkResource& r : resources) {
        // Only the last entry is compared, so a type that came back after another one would get a
        // second entry with its own count.
        if (types.empty() || types.back().first != r.type) {
            types.push_back({r.type, 0});
        }
        ++types.back().second;
    }
    Bytes map(28, 0);
    // Counts are stored less one: two types are written as 1. An empty list would wrap to 0xFFFF,
    // so at least one resource is needed.
    PutBig16(map, static_cast<uint16_t>(types.size() - 1));
    // Reference lists are located from the type count at map + 28, not from the start of the map.
    // With two types the first list is at 2 + 16 = 18, and the second, after two 12-byte
    // references, at 42.
    int refOffset = 2 + 8 * static_cast<int>(types.size());
    for (const auto& [type, count] : types) {
        PutBig32(map, type);
        PutBig16(map, static_cast<uint16_t>(count - 1));
        PutBig16(map, static_cast<uint16_t>(refOffset));
        refOffset += 12 * count;
    }
    Bytes names;
    for (size_t i = 0; i < resources.size(); ++i) {
        const ForkResource& r = resources[i];
        PutBig16(map, static_cast<uint16_t>(r.id));
        // 0xFFFF marks a resource without a name; otherwise this is the offset of its length byte
        // among the names. In Sample "Main" is at 0 and "globals" at 5.
        PutBig16(map, r.name.empty() ? 0xFFFF : static_cast<uint16_t>(names.size()));
        PutBig32(map, dataOffsets[i]);
        PutBig32(map, 0xDEADBEEF);  // reserved: stays as stored
        if (!r.name.empty()) {
            names.push_back(static_cast<uint8_t>(r.name.size()));
            names.insert(names.end(), r.name.begin(), r.name.end());
        }
    }
    map.insert(map.end(), names.begin(), names.end());
    Bytes image;
    PutBig32(image, 256);
    PutBig32(image, static_cast<uint32_t>(256 + data.size()));
    PutBig32(image, static_cast<uint32_t>(data.size()));
    PutBig32(image, static_cast<uint32_t>(map.size()));
    image.resize(256, 0);
    image.insert(image.end(), data.begin(), data.end());
    image.insert(image.end(), map.begin(), map.end());
    return image;
}

// Two types, one of them with two resources, and one resource without a name. Its image has the
// data at 256, the map at 256 + 18 = 274 and 95 bytes of map, 369 bytes in all.
std::vector<ForkResource> Sample() {
    return {{kBhav, 5, "Main", {0x00, 0x07}}, {kBhav, 6, "", {1, 2, 3}}, {kGlob, 1, "globals", {9}}};
}

int gSwapCalls = 0;
// Exchanges the first two bytes, so a second call on the same data would undo the first; the bytes
// as well as the counter show that a resource was swapped once.
void CountingSwap(void* data, int32_t size) {
    ++gSwapCalls;
    if (size >= 2) {
        std::swap(static_cast<uint8_t*>(data)[0], static_cast<uint8_t*>(data)[1]);
    }
}

class FlatResFileTest : public ::testing::Test {
protected:
    // Declared before path, whose initializer calls it; members are initialized in the order of
    // declaration.
    TempFolder folder;
    std::string path = folder.File("image.rsrc");
};

}  // namespace

TEST_F(FlatResFileTest, ReadsTypesResourcesAndNames) {
    WriteAll(path, ForkImage(Sample()));
    FlatResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    EXPECT_EQ(file.IsWritable(), 0);
    EXPECT_EQ(file.CountTypes(), 2);
    EXPECT_EQ(file.GetIndType(1), kBhav);
    EXPECT_EQ(file.GetIndType(2), kGlob);
    // Type indexes start at 1, so with two types 0 and 3 are the nearest values outside the range.
    for (int16_t bad : {0, 3}) {
        EXPECT_EQ(file.GetIndType(bad), 0u);
        EXPECT_EQ(file.GetError(), kResErrNoIndex);
    }
    EXPECT_EQ(file.CountResources(kBhav), 2);
    gSwapCalls = 0;
    // The stored name is "Main": names are matched without regard to letter case.
    MacHandle* main = file.GetNamedResource(kBhav, PName("MAIN").bytes, CountingSwap);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Bytes(main->data, main->data + main->size), Bytes({0x07, 0x00}));
    // A resource already loaded comes back as the same handle and is not swapped again, so the
    // counter stays at 1.
    EXPECT_EQ(file.GetResource(kBhav, 5, CountingSwap), main);
    EXPECT_EQ(gSwapCalls, 1);
    EXPECT_EQ(file.GetIndResource(kBhav, 2, nullptr), file.GetResource(kBhav, 6, nullptr));
    EXPECT_EQ(file.GetResourceType(main), kBhav);
    PName name("");
    file.GetResourceName(file.GetResource(kGlob, 1, nullptr), name.bytes);
    EXPECT_EQ(name.Text(), "globals");
    file.GetResourceName(file.GetResource(kBhav, 6, nullptr), name.bytes);
    EXPECT_EQ(name.Text(), "");

    // An empty name is an error of its own and does not match BHAV 6, which has no name.
    EXPECT_EQ(file.GetNamedResource(kBhav, PName("").bytes, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), kResErrEmptyName);
    EXPECT_EQ(file.GetResource(kBhav, 7, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), kResErrNotFound);
    // A handle that did not come from this file: the id is set to -1 instead of keeping the 0 it
    // started with.
    MacHandle stranger{nullptr, 0};
    int16_t id = 0;
    file.GetResourceID(&stranger, &id);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(file.GetError(), kResErrUnknownHandle);
    EXPECT_EQ(file.Create(PName(path).bytes), kResErrNowhere);

    // Released and fetched again: read and swapped again, into a new handle.
    ASSERT_EQ(file.FreeResource(main), 0);
    MacHandle* again = file.GetResource(kBhav, 5, CountingSwap);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(gSwapCalls, 2);
    EXPECT_EQ(again->data[0], 0x07);
    EXPECT_EQ(file.Close(), 0);
}

TEST_F(FlatResFileTest, TwoOpenersShareStreamAndMap) {
    WriteAll(path, ForkImage(Sample()));
    FlatResFile first;
    FlatResFile second;
    ASSERT_EQ(first.Open(path.c_str(), 0), 0);
    ASSERT_EQ(second.Open(path.c_str(), 0), 0);
    EXPECT_EQ(first.IsSameOpenFile(second), 1);
    EXPECT_EQ(first.IsSameFile(&second), 1);
    EXPECT_EQ(first.IsOnlyOpener(), 0);
    MacHandle* shared = first.GetResource(kGlob, 1, nullptr);
    EXPECT_EQ(second.GetResource(kGlob, 1, nullptr), shared);
    ASSERT_EQ(first.Close(), 0);
    EXPECT_EQ(second.IsOnlyOpener(), 1);
    // BHAV 6 was not fetched before the first opener closed, so its bytes must still be readable
    // from the shared stream.
    MacHandle* bhav = second.GetResource(kBhav, 6, nullptr);
    ASSERT_NE(bhav, nullptr);
    EXPECT_EQ(bhav->size, 3);
    EXPECT_EQ(second.Close(), 0);
}

TEST_F(FlatResFileTest, HeaderAndMapBounds) {
    // Takes the image by value, so each case changes its own copy and `good` stays intact.
    auto withField = [](Bytes image, size_t at, uint32_t value) {
        WriteBig32(&image[at], value);
        return image;
    };
    const Bytes good = ForkImage(Sample());
    const uint32_t mapOffset = ReadBig32(&good[4]);
    Bytes bigMap = good;
    // Makes the file long enough for a map of 0x600000 bytes at mapOffset. The cases at and just
    // under the limit then differ by the limit alone, not by running past the end of the file.
    bigMap.resize(0x600000 + mapOffset + 16, 0);
    Bytes tooManyTypes = good;
    // 500 stands for 501 types, whose entries of 8 bytes need 4008 bytes in a 95-byte map.
    WriteBig16(&tooManyTypes[mapOffset + 28], 500);
    Bytes tooManyRefs = good;
    // The count is 4 bytes into the first type entry, which starts at map + 30. 400 stands for 401
    // references of 12 bytes, 4812 in all.
    WriteBig16(&tooManyRefs[mapOffset + 30 + 4], 400);
    Bytes refOutside = good;
    WriteBig16(&refOutside[mapOffset + 30 + 6], 0x7FF0);
    Bytes refNegative = good;
    // As a signed 16-bit offset 0x8000 is -32768, which points ahead of the map.
    WriteBig16(&refNegative[mapOffset + 30 + 6], 0x8000);
    struct Case {
        const char* what;
        Bytes bytes;
        OSErr error;
    };
    const Case cases[] = {
        {"data offset not 256", withField(good, 0, 255), kResErrBadFormat},
        {"map offset at the data", withField(good, 4, 256), kResErrBadFormat},
        {"map offset at the limit", withField(good, 4, 0x600000), kResErrBadFormat},
        {"map length 0", withField(good, 12, 0), kResErrBadFormat},
        {"map length at the limit", withField(bigMap, 12, 0x600000), kResErrBadFormat},
        {"map length under the limit", withField(bigMap, 12, 0x5FFFFF), 0},
        {"map past the file", withField(good, 12, static_cast<uint32_t>(good.size())), kResErrBadFormat},
        {"type count past the map", tooManyTypes, kResErrBadFormat},
        {"resource count past the map", tooManyRefs, kResErrBadFormat},
        {"reference list outside", refOutside, kResErrBadFormat},
        {"reference list before the map", refNegative, kResErrBadFormat},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 10), kResErrShortRead},
    };
    for (const Case& c : cases) {
        WriteAll(path, c.bytes);
        FlatResFile file;
        EXPECT_EQ(file.Open(path.c_str(), 0), c.error) << c.what;
        EXPECT_EQ(file.IsOpen(), c.error == 0 ? 1 : 0) << c.what;
        // Expected after failed and successful opens alike. The object of an earlier case must
        // have left the count when it was destroyed, although no case calls Close.
        EXPECT_EQ(FlatFile::CountFlatFiles(), 1);
    }
}

TEST_F(FlatResFileTest, DataLengthPastTheFileFailsTheLoad) {
    Bytes image = ForkImage(Sample());
    // Open does not look at this length, so it succeeds and the error comes only when the resource
    // is loaded. The failure stays with that resource: BHAV 6 still loads afterwards.
    WriteBig32(&image[256], 0x7FFFFFF0);  // the first resource claims more than the file holds
    WriteAll(path, image);
    FlatResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    EXPECT_EQ(file.GetResource(kBhav, 5, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), kResErrShortRead);
    EXPECT_NE(file.GetResource(kBhav, 6, nullptr), nullptr);
    EXPECT_EQ(file.Close(), 0);
}

TEST(FlatFile, CreateRefusesAnExistingFile) {
    TempFolder folder;
    const std::string path = folder.File("x.bin");
    WriteAll(path, {1, 2, 3});
    FlatFile file;
    // The name is taken whatever its letter case, and by a folder as well.
    for (const std::string& taken : {path, folder.File("X.BIN"), folder.Path().string()}) {
        EXPECT_EQ(file.Create(PName(taken).bytes), kResErrExists) << taken;
    }
    // The refused Create calls must not have emptied or altered the file.
    EXPECT_EQ(ReadAll(path), Bytes({1, 2, 3}));
    EXPECT_EQ(file.OpenPath(PName(folder.File("missing")).bytes), kResErrIO);
    const std::string fresh = folder.File("fresh.bin");
    EXPECT_EQ(file.Create(PName(fresh).bytes), 0);
    ASSERT_EQ(file.OpenPath(PName(fresh).bytes), 0);
    int32_t count = 5;
    EXPECT_EQ(file.Write("hello", &count), 0);
    // Cuts "hello" down to "he", so the read of 4 bytes from position 0 finds only 2 and reports a
    // short read.
    EXPECT_EQ(file.SetEOF(2), 0);
    int32_t length = 0;
    EXPECT_EQ(file.GetEOF(&length), 0);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(file.SetFPos(0), 0);
    char buffer[4];
    count = 4;
    EXPECT_EQ(file.Read(buffer, &count), kResErrShortRead);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.Close(), kResErrNotOpen);
    EXPECT_EQ(ReadAll(fresh), Bytes({'h', 'e'}));
}
