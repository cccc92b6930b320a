/*
 * Checks IFFResFile from outside, through its calls and through the bytes it leaves on the disk.
 * Each test works in a temporary folder of its own, on a file that is either created empty or put
 * together byte by byte, and many open the result again with a second object to see what really
 * reached the disk. An added handle belongs to the file from then on, unless the add is refused or
 * the handle is released. Adds and removals wait for Update or Close, while WriteResource places
 * its chunk at once, so the order of these calls decides the layouts expected here. Every chunk
 * starts with a 16-byte header and the file with one of 64, and the offsets and free counts below
 * are built from these two numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/RunReport.h"
#include "host/testing/FileSizeLimit.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/StringSetSwap.h"
#include "resfile/tests/IffBytes.h"

namespace {

constexpr uint32_t kBhav = TypeCode("BHAV");
constexpr uint32_t kGlob = TypeCode("GLOB");
constexpr uint32_t kName = TypeCode("NAME");
constexpr uint32_t kFree = TypeCode("XXXX");

// The swap procedure receives only the data and its size, so the count has to live outside it. A
// test that reads it sets it to 0 first.
int gSwapCalls = 0;

// Swaps 16-bit words and counts its calls.
void WordSwap(void* data, int32_t size) {
    ++gSwapCalls;
    auto* b = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i + 1 < size; i += 2) {
        std::swap(b[i], b[i + 1]);
    }
}

// The copy is skipped for no bytes, because an empty vector may give a null pointer, which memcpy
// must not be given even for a length of 0.
MacHandle* HandleOf(const Bytes& bytes) {
    MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) {
        std::memcpy(h->data, bytes.data(), bytes.size());
    }
    return h;
}

// Copies the data, so the result can be compared after the handle has gone. The handle must not be
// null.
Bytes Data(const MacHandle* h) {
    return Bytes(h->data, h->data + h->size);
}

// Header, a big-endian NAME chunk {7: "Alpha"}, BHAV 10 (named), BHAV 11, GLOB 1.
Bytes SampleFile() {
    Bytes names;
    PutName(names, 7, "Alpha", true);
    Bytes b = HeaderBytes();
    PutChunk(b, kName, 0, kIFFChunkInternal, -1, names);
    PutChunk(b, kBhav, 10, 0, 7, {0x00, 0x01, 0x00, 0x02});
    // Stands between the two BHAV chunks, so the order of types and the order of chunks can be
    // told apart.
    PutChunk(b, kGlob, 1, 0, -1, {9});
    PutChunk(b, kBhav, 11, 0, -1, {0x12, 0x34});
    return b;
}

// The folder is declared before the path because the path is made from it, and members are
// initialized in the order of their declaration.
class IFFResFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File("test.iff");

    // The maker goes out of scope before the test opens the file. A failed ASSERT leaves only this
    // function, not the test that called it.
    void MakeEmpty() {
        IFFResFile maker;
        ASSERT_EQ(maker.Create(PName(path).bytes), 0);
    }
};

}  // namespace

TEST_F(IFFResFileTest, CreatedFileIsHeaderAndEmptyNameChunk) {
    MakeEmpty();
    Bytes want = HeaderBytes();
    PutChunk(want, kName, 0, kIFFChunkInternal | kIFFChunkConverted, -1, {});
    EXPECT_EQ(ReadAll(path), want);
    ASSERT_EQ(std::memcmp(want.data(), kIFFFileHeader, 64), 0);

    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    // The NAME chunk is marked internal and does not count as a type.
    EXPECT_EQ(file.CountTypes(), 0);
    EXPECT_EQ(file.IsWritable(), 1);
    EXPECT_EQ(file.Close(), 0);
    // Opening a file for writing and closing it without a change leaves its bytes alone.
    EXPECT_EQ(ReadAll(path), want);

    IFFResFile again;
    // Create refuses a path that already has a file, and the bytes there stay as they were.
    EXPECT_EQ(again.Create(PName(path).bytes), kResErrExists);
    EXPECT_EQ(ReadAll(path), want);
}

TEST_F(IFFResFileTest, WrittenFileHasTheExpectedBytes) {
    MakeEmpty();
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    file.AddResource(HandleOf({1, 2, 3}), kBhav, 5, PName("Go").bytes, 1);
    file.AddResource(HandleOf({4, 5}), kGlob, 1, nullptr, 0);
    ASSERT_EQ(file.GetError(), 0);
    ASSERT_EQ(file.Close(), 0);

    // The NAME chunk outgrew its 16 bytes: its old place is freed and too small for anything after.
    Bytes want = HeaderBytes();
    // The 16 bytes at offset 64 remain as a chunk with the free type and flag, so the new NAME
    // chunk starts at 80.
    PutChunk(want, kFree, 0, kIFFChunkInternal | kIFFChunkConverted | kIFFChunkFree, -1, {});
    Bytes names;
    // Keys in a new file start at 0, which is also the key in the header of BHAV 5 below. Unlike
    // the table in SampleFile, this one has its keys in native order.
    PutName(names, 0, "Go", false);
    PutChunk(want, kName, 0, kIFFChunkInternal | kIFFChunkConverted, -1, names);
    PutChunk(want, kBhav, 5, kIFFChunkConverted, 0, {1, 2, 3});
    // Neither converted nor named: the flags are 0 and the key is -1.
    PutChunk(want, kGlob, 1, 0, -1, {4, 5});
    EXPECT_EQ(ReadAll(path), want);
}

TEST_F(IFFResFileTest, FileBuiltByteByByteOpensInReverseOrder) {
    const Bytes original = SampleFile();
    WriteAll(path, original);
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    EXPECT_EQ(file.CountTypes(), 2);
    EXPECT_EQ(file.GetIndType(1), kGlob);  // its first chunk comes last
    EXPECT_EQ(file.GetIndType(2), kBhav);
    // Indexes run from 1 to the count, so 3 is one past the last type. The result is 0 and the
    // error tells why.
    EXPECT_EQ(file.GetIndType(3), 0u);
    EXPECT_EQ(file.GetError(), kResErrNoIndex);
    EXPECT_EQ(file.CountResources(kBhav), 2);
    EXPECT_EQ(file.CountResources(TypeCode("none")), 0);

    // Index 1 is the chunk nearest the end of the file, BHAV 11, although BHAV 10 was stored
    // first.
    MacHandle* last = file.GetIndResource(kBhav, 1, nullptr);
    ASSERT_NE(last, nullptr);
    int16_t id = 0;
    file.GetResourceID(last, &id);
    EXPECT_EQ(id, 11);
    EXPECT_EQ(file.GetIndResource(kBhav, 3, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), kResErrNotFound);

    // Names are compared without regard to case. The lookup by id that follows gives the same
    // handle, since a loaded resource has only one.
    MacHandle* named = file.GetNamedResource(kBhav, PName("aLPHA").bytes, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named, file.GetResource(kBhav, 10, nullptr));
    PName name("");
    file.GetResourceName(named, name.bytes);
    EXPECT_EQ(name.Text(), "Alpha");
    EXPECT_EQ(file.GetResourceType(named), kBhav);
    // A name that exists only under another type gives null and no error, while the empty name
    // below gives null with an error. The error alone therefore does not tell whether a name was
    // found.
    EXPECT_EQ(file.GetNamedResource(kGlob, PName("Alpha").bytes, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), 0);
    EXPECT_EQ(file.GetNamedResource(kBhav, PName("").bytes, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), kResErrUnknownHandle);
    // Starts at 5 so that the 0 written by the call can be seen, even though the call reports that
    // it is unsupported.
    int16_t attrs = 5;
    file.GetResourceAttrs(named, &attrs);
    EXPECT_EQ(attrs, 0);
    EXPECT_EQ(file.GetError(), kResErrUnsupported);
    EXPECT_EQ(file.Close(), 0);
    // Only read: the file is as it was.
    EXPECT_EQ(ReadAll(path), original);
}

// Two chunks with one type and id: the one later in the file (index 1) is the one found by id, before
// and after lookups of its neighbours, and when a renumbering makes a pair.
TEST_F(IFFResFileTest, OfResourcesSharingAnIdTheLastIsFound) {
    Bytes b = HeaderBytes();
    PutChunk(b, kName, 0, kIFFChunkInternal, -1, {});
    PutChunk(b, kBhav, 4, 0, -1, {'a'});
    PutChunk(b, kBhav, 5, 0, -1, {'b'});
    PutChunk(b, kBhav, 4, 0, -1, {'c'});
    PutChunk(b, kBhav, 6, 0, -1, {'d'});
    WriteAll(path, b);
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    const std::pair<int16_t, uint8_t> lookups[] = {{5, 'b'}, {4, 'c'}, {6, 'd'}, {4, 'c'}, {5, 'b'}};
    for (const auto& [id, data] : lookups) {
        MacHandle* h = file.GetResource(kBhav, id, nullptr);
        ASSERT_NE(h, nullptr) << id;
        EXPECT_EQ(h->data[0], data) << id;
    }
    // 6 becomes a second 5, later in the file than the first.
    file.SetResourceID(file.GetResource(kBhav, 6, nullptr), 5);
    EXPECT_EQ(file.GetResource(kBhav, 5, nullptr)->data[0], 'd');
    EXPECT_EQ(file.Close(), 0);
}

// Follows the converted flag through loading, freeing and writing. The swap has to run on bytes
// stored big-endian and must not run on bytes already native; a second swap would undo the first.
TEST_F(IFFResFileTest, BothByteOrdersReadTheSameAndSwapRunsOnce) {
    Bytes b = HeaderBytes();
    PutChunk(b, kName, 0, kIFFChunkInternal, -1, {});
    PutChunk(b, kBhav, 1, 0, -1, {0x12, 0x34});                   // stored big-endian
    PutChunk(b, kBhav, 2, kIFFChunkConverted, -1, {0x34, 0x12});  // already native
    WriteAll(path, b);

    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    gSwapCalls = 0;
    for (int16_t id : {1, 2}) {
        MacHandle* h = file.GetResource(kBhav, id, WordSwap);
        ASSERT_NE(h, nullptr);
        uint16_t value;
        // Copied out because the data is a plain byte array. On a little-endian machine the bytes
        // 34 12 read as 0x1234, which the first resource reaches by the swap and the second
        // without it.
        std::memcpy(&value, h->data, 2);
        EXPECT_EQ(value, 0x1234) << id;
        EXPECT_EQ(file.IsResourceConverted(h), 1);
        // A resource in memory is handed out again as it is; a swap at this point would raise the
        // count above 1.
        EXPECT_EQ(h, file.GetResource(kBhav, id, WordSwap));
    }
    EXPECT_EQ(gSwapCalls, 1);

    // Freed unwritten: the flag comes back from the disk, so the next load swaps again.
    MacHandle* first = file.GetResource(kBhav, 1, WordSwap);
    EXPECT_EQ(file.FreeResource(first), 0);
    MacHandle* again = file.GetResource(kBhav, 1, WordSwap);
    EXPECT_EQ(gSwapCalls, 2);
    // Written: the converted flag reaches the disk and the swap never runs on the bytes again.
    file.WriteResource(again);
    ASSERT_EQ(file.GetError(), 0);
    // Release only lets go of the handle, so the test disposes of it; FreeResource above did both.
    // Either way the next GetResource has to load from the disk.
    file.ReleaseResource(again);
    DisposeHandle(again);
    MacHandle* third = file.GetResource(kBhav, 1, WordSwap);
    EXPECT_EQ(gSwapCalls, 2);
    // Read as big-endian, the bytes 34 12 give 0x3412, so the native order written before came
    // back untouched.
    EXPECT_EQ(ReadBig16(third->data), 0x3412);
    EXPECT_EQ(file.Close(), 0);
    // Entry 0 is the NAME chunk, so entry 1 is BHAV 1.
    EXPECT_EQ(Chunks(path)[1].flags, kIFFChunkConverted);
}

// A replaced resource stays whole on disk until its replacement is: the old chunk is marked free only
// when the new one is written, at the update.
TEST_F(IFFResFileTest, ReplaceFreesTheOldChunkOnlyOnceTheNewIsWritten) {
    MakeEmpty();
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    file.AddResource(HandleOf(Bytes(20, 1)), kBhav, 4, PName("old").bytes, 1);
    file.Update();
    ASSERT_EQ(Chunks(path).back().type, kBhav);
    const int32_t oldAt = Chunks(path).back().offset;
    file.AddResource(HandleOf(Bytes(20, 2)), kBhav, 4, PName("new").bytes, 1);
    // In memory the replacement counts at once, so there is one resource, while the disk below
    // still shows the old chunk.
    EXPECT_EQ(file.CountResources(kBhav), 1);
    EXPECT_EQ(Chunks(path).back().type, kBhav);
    EXPECT_EQ(Chunks(path).back().offset, oldAt);
    file.Update();
    const auto chunks = Chunks(path);
    for (const ChunkAt& c : chunks) {
        if (c.offset == oldAt) {
            EXPECT_EQ(c.type, kFree);
            EXPECT_EQ(c.flags & kIFFChunkFree, kIFFChunkFree);
        }
    }
    EXPECT_EQ(chunks.back().type, kBhav);
    // Both chunks take 36 bytes, so the new one would have fitted the old place exactly. It lies
    // further back because that place was still in use when the new one was written.
    EXPECT_GT(chunks.back().offset, oldAt);
    EXPECT_EQ(file.Close(), 0);

    IFFResFile reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), 0), 0);
    MacHandle* h = reopened.GetNamedResource(kBhav, PName("new").bytes, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Data(h), Bytes(20, 2));
    // The old name has to leave the table together with its resource, or a lookup would still find
    // it.
    EXPECT_EQ(reopened.GetNamedResource(kBhav, PName("old").bytes, nullptr), nullptr);
    EXPECT_EQ(reopened.Close(), 0);
}

TEST_F(IFFResFileTest, FirstFitSplitsMergesAndPassesOverNearMisses) {
    MakeEmpty();
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    // On the disk each takes 16 bytes more: 116, 66, 116 and 26.
    MacHandle* a = HandleOf(Bytes(100, 'a'));
    MacHandle* b = HandleOf(Bytes(50, 'b'));
    MacHandle* c = HandleOf(Bytes(100, 'c'));
    MacHandle* e = HandleOf(Bytes(10, 'e'));
    file.AddResource(a, kBhav, 1, nullptr, 1);
    file.AddResource(b, kBhav, 2, nullptr, 1);
    file.AddResource(c, kBhav, 3, nullptr, 1);
    // Written last, so the places of b and c have a used chunk behind them rather than the end of
    // the file.
    file.AddResource(e, kBhav, 4, nullptr, 1);
    file.Update();
    file.RemoveResource(b);
    file.RemoveResource(c);
    // Freed at the update, not before.
    EXPECT_EQ(file.FreeByteCount(), 0u);
    file.Update();
    EXPECT_EQ(file.FreeByteCount(), 66u + 116u);

    // 66 + 116 merge to 182 = 166 + 16: split, leaving a free chunk of exactly one header.
    MacHandle* f = HandleOf(Bytes(150, 'f'));
    file.AddResource(f, kBhav, 5, nullptr, 1);
    file.WriteResource(f);
    EXPECT_EQ(file.FreeByteCount(), 16u);
    // A chunk of no data takes that free header exactly.
    MacHandle* g = HandleOf({});
    file.AddResource(g, kBhav, 6, nullptr, 1);
    file.WriteResource(g);
    EXPECT_EQ(file.FreeByteCount(), 0u);
    // Shrunk by 5: its own chunk is passed over (larger by fewer than 16) and it moves to the end.
    ASSERT_EQ(SetHandleSize(a, 95), 0);
    file.WriteResource(a);
    ASSERT_EQ(file.GetError(), 0);
    file.Update();

    struct Want {
        int32_t offset;
        uint32_t type;
        uint32_t size;
        int16_t id;
    };
    // Each offset is the one before plus that chunk's size: 64 + 16 = 80, 80 + 116 = 196, 196 +
    // 166 = 362, 362 + 16 = 378, 378 + 26 = 404. The first free chunk is the old place of a, whose
    // 111 bytes now come last.
    const Want want[] = {{64, kName, 16, 0},  {80, kFree, 116, 1}, {196, kBhav, 166, 5},
                         {362, kBhav, 16, 6}, {378, kBhav, 26, 4}, {404, kBhav, 111, 1}};
    const auto chunks = Chunks(path);
    ASSERT_EQ(chunks.size(), std::size(want));
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].offset, want[i].offset) << i;
        EXPECT_EQ(chunks[i].type, want[i].type) << i;
        EXPECT_EQ(chunks[i].size, want[i].size) << i;
        // The id left in a free chunk is not part of what is promised, so the one in the table is
        // not compared.
        if (want[i].type != kFree) {
            EXPECT_EQ(chunks[i].id, want[i].id) << i;
        }
    }
    EXPECT_EQ(file.Close(), 0);

    IFFResFile reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), 0), 0);
    // Counted anew from the headers at opening, since this object saw none of the removals.
    EXPECT_EQ(reopened.FreeByteCount(), 116u);
    EXPECT_EQ(Data(reopened.GetResource(kBhav, 1, nullptr)), Bytes(95, 'a'));
    EXPECT_EQ(Data(reopened.GetResource(kBhav, 5, nullptr)), Bytes(150, 'f'));
    EXPECT_EQ(Data(reopened.GetResource(kBhav, 4, nullptr)), Bytes(10, 'e'));
    EXPECT_EQ(reopened.GetResource(kBhav, 2, nullptr), nullptr);
    EXPECT_EQ(reopened.Close(), 0);
}

// Runs one byte below the threshold and exactly on it. Only the second close may squeeze the free
// chunks out, and in both the remaining resources keep their data and names.
TEST_F(IFFResFileTest, CompactsFromTheThresholdOnAndKeepsEveryChunk) {
    for (uint32_t freeBytes : {10239u, 10240u}) {
        // Create refuses an existing file, so the one from the round before has to go.
        std::filesystem::remove(path);
        MakeEmpty();
        {
            IFFResFile file;
            ASSERT_EQ(file.Open(path.c_str(), 0), 0);
            file.AddResource(HandleOf({1, 2, 3}), kGlob, 1, PName("one").bytes, 1);
            // The NAME chunk outgrows its first 16 bytes, which are freed too.
            MacHandle* big = HandleOf(Bytes(freeBytes - 32, 7));
            file.AddResource(big, kBhav, 2, nullptr, 1);
            file.AddResource(HandleOf({4, 5}), kGlob, 3, PName("three").bytes, 1);
            file.Update();
            file.RemoveResource(big);
            file.Update();
            EXPECT_EQ(file.FreeByteCount(), freeBytes);
            ASSERT_EQ(file.Close(), 0);
        }
        const auto chunks = Chunks(path);
        const bool compacted = freeBytes >= IFFResFile::kCompactThreshold;
        bool hasFree = false;
        for (const ChunkAt& c : chunks) {
            hasFree = hasFree || c.type == kFree;
        }
        EXPECT_EQ(hasFree, !compacted) << freeBytes;
        // An uncompacted file contains all its free bytes and more, so it is larger than their
        // number. A compacted one holds little beyond its headers and the small resources.
        EXPECT_EQ(std::filesystem::file_size(path) < freeBytes, compacted) << freeBytes;

        IFFResFile reopened;
        ASSERT_EQ(reopened.Open(path.c_str(), 0), 0);
        EXPECT_EQ(Data(reopened.GetNamedResource(kGlob, PName("one").bytes, nullptr)), Bytes({1, 2, 3}));
        EXPECT_EQ(Data(reopened.GetNamedResource(kGlob, PName("three").bytes, nullptr)), Bytes({4, 5}));
        EXPECT_EQ(reopened.GetResource(kBhav, 2, nullptr), nullptr);
        EXPECT_EQ(reopened.Close(), 0);
    }
}

// Compaction writes a new copy of the file, which would get default permissions if the old ones
// were not carried over. The second mode lets others write but not the group, an unlikely default.
TEST_F(IFFResFileTest, CompactionKeepsThePermissionBits) {
    namespace fs = std::filesystem;
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read | fs::perms::others_write}) {
        fs::remove(path);
        MakeEmpty();
        fs::permissions(path, mode);
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        // The data alone reaches the threshold, and its header adds 16 bytes.
        MacHandle* big = HandleOf(Bytes(IFFResFile::kCompactThreshold, 7));
        file.AddResource(big, kBhav, 1, nullptr, 1);
        file.AddResource(HandleOf({1, 2}), kGlob, 2, nullptr, 1);
        file.Update();
        file.RemoveResource(big);
        ASSERT_EQ(file.Close(), 0);
        // What is left is 64 for the header, 16 for the empty NAME chunk and 18 for the GLOB, 98
        // bytes in all.
        EXPECT_LT(fs::file_size(path), 200u) << "compacted";
        EXPECT_EQ(fs::status(path).permissions(), mode);
    }
}

TEST_F(IFFResFileTest, CloseReportsAFailedLastWrite) {
    MakeEmpty();
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    // Not written before the close: the file cannot grow to take it.
    file.AddResource(HandleOf(Bytes(4000, 1)), kBhav, 1, nullptr, 1);
    {
        // The limit holds only inside these braces, so the checks that follow run without it.
        FileSizeLimit full(1024);
        EXPECT_EQ(file.Close(), kResErrShortWrite);
    }
    // A failed close still closes; the error is the only sign that data was lost.
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_LE(std::filesystem::file_size(path), 1024u);
}

// Large enough that the headers take several reads at opening and every lookup runs through the
// table: written, reopened, changed in place and by size, reopened again.
TEST_F(IFFResFileTest, TwoThousandChunksRoundTrip) {
    constexpr int kCount = 2000;
    const uint32_t types[] = {kBhav, kGlob, TypeCode("STR#")};
    // The size depends on the pass as well as on the index: resource 7 has 259 bytes in pass 0 and
    // 270 in pass 1. Some sizes are 0, as for index 300, so empty resources are among them.
    auto sizeOf = [](int i, int pass) { return (i * 37 + pass * 11) % 300; };
    auto nameOf = [](int i) { return "res " + std::to_string(i); };
    auto dataOf = [&](int i, int pass) {
        Bytes data(static_cast<size_t>(sizeOf(i, pass)));
        for (size_t k = 0; k < data.size(); ++k) {
            data[k] = static_cast<uint8_t>(i + pass + k);
        }
        return data;
    };
    MakeEmpty();
    {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        for (int i = 0; i < kCount; ++i) {
            file.AddResource(HandleOf(dataOf(i, 0)), types[i % 3], static_cast<int16_t>(i), PName(nameOf(i)).bytes, 1);
        }
        ASSERT_EQ(file.Close(), 0);
    }
    // Takes for each index the pass whose data is expected, or -1 for a resource that must be
    // gone, and opens the file anew so that everything comes from the disk.
    auto check = [&](const std::vector<int>& passOf) {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        int present = 0;
        for (int i = 0; i < kCount; ++i) {
            MacHandle* h = file.GetResource(types[i % 3], static_cast<int16_t>(i), nullptr);
            if (passOf[static_cast<size_t>(i)] < 0) {
                EXPECT_EQ(h, nullptr) << i;
                continue;
            }
            ++present;
            ASSERT_NE(h, nullptr) << i;
            EXPECT_EQ(Data(h), dataOf(i, passOf[static_cast<size_t>(i)])) << i;
            PName name("");
            file.GetResourceName(h, name.bytes);
            EXPECT_EQ(name.Text(), nameOf(i));
        }
        // The lookups show that the expected resources are there; the sum shows that there are no
        // others.
        EXPECT_EQ(file.CountResources(kBhav) + file.CountResources(kGlob) + file.CountResources(TypeCode("STR#")),
                  present);
        EXPECT_EQ(file.Close(), 0);
    };
    std::vector<int> passOf(kCount, 0);
    check(passOf);
    {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        // Every seventh is touched, so changed and removed chunks lie scattered among untouched
        // ones that must survive.
        for (int i = 0; i < kCount; i += 7) {
            MacHandle* h = file.GetResource(types[i % 3], static_cast<int16_t>(i), nullptr);
            ASSERT_NE(h, nullptr);
            if (i % 2 == 0) {
                file.RemoveResource(h);
                passOf[static_cast<size_t>(i)] = -1;
                continue;
            }
            // Every other one keeps its size, the rest change it.
            const int pass = i % 4 == 1 ? 300 : 1;
            const Bytes data = dataOf(i, pass);
            // The size comes first because the copy needs the room, and the data pointer is read
            // from the handle only afterwards.
            ASSERT_EQ(SetHandleSize(h, static_cast<int32_t>(data.size())), 0);
            std::copy(data.begin(), data.end(), h->data);
            file.WriteResource(h);
            ASSERT_EQ(file.GetError(), 0);
            passOf[static_cast<size_t>(i)] = pass;
        }
        ASSERT_EQ(file.Close(), 0);
    }
    check(passOf);
}

TEST_F(IFFResFileTest, NamesRenameUniqueNamesAndIds) {
    MakeEmpty();
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    MacHandle* x = HandleOf({1});
    file.AddResource(x, kBhav, 100, PName("X").bytes, 1);
    file.AddResource(HandleOf({2}), kBhav, 101, PName("X0").bytes, 1);
    file.AddResource(HandleOf({3}), kGlob, 300, PName("Y").bytes, 1);
    file.Update();

    struct Case {
        uint32_t type;
        const char* name;
        const char* unique;
    };
    // X and X0 are both taken among the BHAVs, so X becomes X1. The lower-case x clashes with them
    // as well but keeps its own letter. The last two names are free, because names need to be
    // unique only within their type.
    const Case cases[] = {{kBhav, "X", "X1"}, {kBhav, "x", "x1"}, {kGlob, "X", "X"}, {kBhav, "Y", "Y"}};
    for (const Case& c : cases) {
        PName name(c.name);
        file.UniqueName(c.type, name.bytes);
        EXPECT_EQ(name.Text(), c.unique);
    }
    // The results fit one more than the larger of 128 and the highest id in use: 100 and 101 give
    // 129, 300 gives 301, and a type without resources gives 129.
    EXPECT_EQ(file.UniqueID(kBhav), 129);
    EXPECT_EQ(file.UniqueID(kGlob), 301);
    EXPECT_EQ(file.UniqueID(TypeCode("none")), 129);

    file.SetResInfo(x, 5, PName("Renamed").bytes);
    ASSERT_EQ(file.GetError(), 0);
    // Changes only the id, so the new name must still be found under 6 after the reopening.
    file.SetResourceID(x, 6);
    EXPECT_EQ(file.Close(), 0);

    IFFResFile reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), 0), 0);
    MacHandle* h = reopened.GetNamedResource(kBhav, PName("renamed").bytes, nullptr);
    ASSERT_NE(h, nullptr);
    int16_t id = 0;
    reopened.GetResourceID(h, &id);
    EXPECT_EQ(id, 6);
    EXPECT_EQ(reopened.GetNamedResource(kBhav, PName("X").bytes, nullptr), nullptr);
    // Keys continue after the largest: the new name does not take an old key.
    reopened.AddResource(HandleOf({4}), kBhav, 7, PName("Z").bytes, 1);
    PName z("");
    reopened.GetResourceName(reopened.GetResource(kBhav, 7, nullptr), z.bytes);
    EXPECT_EQ(z.Text(), "Z");
    // Had the new name taken the key of an older one, this resource would now answer to the wrong
    // name.
    PName x0("");
    reopened.GetResourceName(reopened.GetResource(kBhav, 101, nullptr), x0.bytes);
    EXPECT_EQ(x0.Text(), "X0");

    // Removing the last resource of a type keeps the type counted.
    reopened.RemoveResource(reopened.GetResource(kGlob, 300, nullptr));
    EXPECT_EQ(reopened.CountResources(kGlob), 0);
    EXPECT_EQ(reopened.CountTypes(), 2);
    // A handle the file never received. It is refused by its address, with an error and no change.
    MacHandle stranger{nullptr, 0};
    reopened.RemoveResource(&stranger);
    EXPECT_EQ(reopened.GetError(), kResErrUnknownHandle);
    EXPECT_EQ(reopened.Close(), 0);
}

// A damaged file is refused, or opened without what it lost, with the fault in words naming the chunk; it
// is left as it was.
TEST_F(IFFResFileTest, CorruptFilesAreRefusedAndLeftAsTheyWere) {
    // The header ends at 64 and the empty NAME chunk at 80, so the BHAV chunk lies from 80 to 100.
    Bytes valid = HeaderBytes();
    PutChunk(valid, kName, 0, kIFFChunkInternal, -1, {});
    PutChunk(valid, kBhav, 1, 0, -1, {1, 2, 3, 4});

    // The size field is the second four bytes of a chunk header, big-endian, so for the chunk at
    // 80 it is at 84.
    auto withSize = [&](uint32_t size) {
        Bytes b = valid;
        WriteBig32(&b[80 + 4], size);
        return b;
    };
    Bytes badHeader = valid;
    badHeader[40] = 'x';
    Bytes trailing = valid;
    // Ten bytes of a header: the type, a size of 40 and the id 3. That is enough for the message
    // to name the chunk. With seven bytes fewer not even the type is whole, and only the offset
    // can be given.
    trailing.insert(trailing.end(), {'G', 'L', 'O', 'B', 0, 0, 0, 40, 0, 3});
    struct Case {
        const char* what;
        Bytes bytes;
        OSErr error;
        std::string said;  // GetDamageText
    };
    // The sizes lie on both sides of what is possible: 15 is one less than a header, 21 one more
    // than the 20 bytes left. The huge one tests the arithmetic, as 80 + 4294967280 wraps to 64 in
    // 32 bits and would seem to lie within the file.
    const Case cases[] = {
        {"shorter than the header", Bytes(valid.begin(), valid.begin() + 40), kResErrShortRead,
         "it has 40 bytes, fewer than the 64 of a resource file's header"},
        {"wrong header", badHeader, kResErrBadFormat, "it does not begin with a resource file's header"},
        {"chunk size 0", withSize(0), kResErrBadFormat,
         "the chunk 'BHAV' 1 at byte 80 claims 0 bytes, fewer than its own 16-byte header"},
        {"chunk size under a header", withSize(15), kResErrBadFormat,
         "the chunk 'BHAV' 1 at byte 80 claims 15 bytes, fewer than its own 16-byte header"},
        {"chunk past the end", withSize(21), kResErrBadFormat,
         "the chunk 'BHAV' 1 at byte 80 is cut short: it claims 21 bytes, and the file ends 20 bytes into it"},
        {"chunk size huge", withSize(0xFFFFFFF0u), kResErrBadFormat,
         "the chunk 'BHAV' 1 at byte 80 is cut short: it claims 4294967280 bytes, and the file ends 20 bytes into "
         "it"},
        // Too few bytes for a header end the chunks: the file opens without the chunk they began.
        {"a chunk cut inside its header", trailing, 0,
         "the chunk 'GLOB' 3 at byte 100 is cut short: the file ends 10 bytes into its 16-byte header; its "
         "resource is missing"},
        {"a chunk cut inside its type", Bytes(trailing.begin(), trailing.end() - 7), 0,
         "the chunk at byte 100 is cut short: the file ends 3 bytes into its 16-byte header; its resource is "
         "missing"},
        {"whole", valid, 0, ""},
    };
    for (const Case& c : cases) {
        WriteAll(path, c.bytes);
        // The reported problems pile up over the whole run, so the test remembers how many there
        // were and looks only at those added since.
        const size_t before = host::ReportedProblems().size();
        IFFResFile file;
        EXPECT_EQ(file.Open(path.c_str(), 0), c.error) << c.what;
        EXPECT_EQ(file.IsOpen(), c.error == 0 ? 1 : 0) << c.what;
        // The text has to be available after a refused opening too, when the file is not open.
        EXPECT_EQ(file.GetDamageText(), c.said) << c.what;
        // An opened file says its damage itself, naming the file; a refused one leaves it to its opener.
        std::vector<std::string> reported = host::ReportedProblems();
        reported.erase(reported.begin(), reported.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(reported, c.error == 0 && !c.said.empty()
                                ? std::vector<std::string>{"resource file \"" + path + "\": " + c.said}
                                : std::vector<std::string>{})
            << c.what;
        if (c.error == 0) {
            ASSERT_NE(file.GetResource(kBhav, 1, nullptr), nullptr) << c.what;
            EXPECT_EQ(file.Close(), 0);
        }
        // Holds for the files that opened as well: closing them neither cuts off nor rewrites the
        // damaged end.
        EXPECT_EQ(ReadAll(path), c.bytes) << c.what;
    }
}

// Names lost from the name table leave their resources nameless: said, naming the table and how many.
TEST_F(IFFResFileTest, ALostNameTableIsSaid) {
    Bytes names;
    PutName(names, 7, "Alpha", true);
    PutName(names, 8, "Beta", true);
    // As long as the real table but with no entry that can be read, so both names are lost.
    Bytes overwritten(names.size(), 0x5A);
    const struct {
        const char* what;
        Bytes table;  // empty: no NAME chunk
        std::string said;
    } cases[] = {
        {"whole", names, ""},
        {"overwritten", overwritten,
         "its name table ('NAME') is damaged: 2 of its 2 named resources find no name in it, and its last " +
             std::to_string(names.size()) + " bytes hold no whole entry; those resources go without their names"},
        {"its last entry cut", Bytes(names.begin(), names.end() - 2),
         "its name table ('NAME') is damaged: 1 of its 2 named resources finds no name in it, and its last 7 bytes "
         "hold no whole entry; those resources go without their names"},
        {"missing", {}, "it has no name table ('NAME'): its 2 named resources go without their names"},
    };
    // The two resources carry the keys 7 and 8, and the damage text depends on how many of these
    // keys the table still answers. The entry of Beta takes 9 bytes, so cutting off 2 leaves the 7
    // bytes of the message.
    for (const auto& c : cases) {
        Bytes b = HeaderBytes();
        if (!c.table.empty())
            PutChunk(b, kName, 0, kIFFChunkInternal, -1, c.table);
        PutChunk(b, kBhav, 10, 0, 7, {0x00, 0x01});
        PutChunk(b, kBhav, 11, 0, 8, {0x00, 0x02});
        WriteAll(path, b);
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0) << c.what;
        EXPECT_EQ(file.GetDamageText(), c.said) << c.what;
        // The last name is lost in every damage.
        MacHandle* tree = file.GetResource(kBhav, 11, nullptr);
        ASSERT_NE(tree, nullptr);
        // Filled beforehand, so that an empty result shows the call cleared it.
        PName name("x");
        file.GetResourceName(tree, name.bytes);
        EXPECT_EQ(name.Text(), c.said.empty() ? "Beta" : "") << c.what;
        EXPECT_EQ(file.Close(), 0);
        EXPECT_EQ(ReadAll(path), b) << c.what;
    }
}

TEST_F(IFFResFileTest, ReadErrorGivesNullAndKeepsTheError) {
    Bytes b = HeaderBytes();
    PutChunk(b, kName, 0, kIFFChunkInternal, -1, {});
    PutChunk(b, kGlob, 1, 0, -1, {9});
    PutChunk(b, kBhav, 1, 0, -1, Bytes(20000, 5));
    WriteAll(path, b);
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    // The file loses most of its last chunk behind the open object's back.
    std::filesystem::resize_file(path, b.size() - 15000);
    EXPECT_EQ(file.GetResource(kBhav, 1, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), kResErrShortRead);
    EXPECT_NE(file.GetResource(kGlob, 1, nullptr), nullptr);
    EXPECT_EQ(file.Close(), 0);
}

// The release used to read the chunk's flags back from the disk after letting go of the handle; when
// that read failed, FreeResource saw the error and kept from disposing of a handle no one held.
TEST_F(IFFResFileTest, FreedHandleIsDisposedOfEvenWhenTheFileLostItsChunk) {
    WriteAll(path, SampleFile());
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    MacHandle* h = file.GetResource(kBhav, 11, nullptr);
    ASSERT_NE(h, nullptr);
    // Only the file header is left, so nothing about the chunk can be read from the disk any more.
    std::filesystem::resize_file(path, 64);
    // Disposed of (the leak check of a sanitized build sees that), and said so.
    EXPECT_EQ(file.FreeResource(h), 0);
    EXPECT_EQ(file.Close(), 0);
}

// A call on a file that is not open returns an empty answer and sets the error. Close returns that
// error itself.
TEST_F(IFFResFileTest, ClosedFileAnswersNotOpen) {
    IFFResFile file;
    EXPECT_EQ(file.CountTypes(), 0);
    EXPECT_EQ(file.GetError(), kResErrNotOpen);
    EXPECT_EQ(file.GetResource(kBhav, 1, nullptr), nullptr);
    EXPECT_EQ(file.GetError(), kResErrNotOpen);
    EXPECT_EQ(file.Close(), kResErrNotOpen);
}

// A file marked read-only, one opened only for reading (with free space enough to be compacted had it
// been opened for writing), and one marked read-only while it is open for writing.
TEST_F(IFFResFileTest, ReadOnlyFileRefusesChanges) {
    enum Kind { kMarkedReadOnly, kOpenedForReading, kMarkedWhileOpen };
    for (const Kind kind : {kMarkedReadOnly, kOpenedForReading, kMarkedWhileOpen}) {
        SCOPED_TRACE(kind);
        const Bytes original = kind == kMarkedReadOnly ? SampleFile() : SpaciousFile();
        WriteAll(path, original);
        // The two files contain different resources, so the id of the one to load depends on which
        // was written.
        const int16_t id = kind == kMarkedReadOnly ? 10 : 128;
        IFFResFile file;
        if (kind == kMarkedReadOnly) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
            ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        } else if (kind == kOpenedForReading) {
            ASSERT_EQ(file.OpenReadOnly(PName(path).bytes), 0);
        } else {
            ASSERT_EQ(file.Open(path.c_str(), 0), 0);
            EXPECT_EQ(file.IsWritable(), 1);
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        }
        // In the third case the object was writable a moment ago, so the answer has to follow the
        // file's present permissions, not those at opening.
        EXPECT_EQ(file.IsWritable(), 0);
        MacHandle* h = file.GetResource(kBhav, id, nullptr);
        // A refused add does not take the handle over, so the test has to dispose of it.
        MacHandle* refused = HandleOf({1});
        file.AddResource(refused, kBhav, 50, nullptr, 1);
        EXPECT_EQ(file.GetError(), kResErrReadOnly);
        DisposeHandle(refused);
        file.WriteResource(h);
        EXPECT_EQ(file.GetError(), kResErrReadOnly);
        file.RemoveResource(h);
        EXPECT_EQ(file.GetError(), kResErrReadOnly);
        // Must not compact either, although the spacious file has free bytes enough.
        EXPECT_EQ(file.Close(), 0);
        // Gives the permissions back so that the next round can write its own file to the same
        // path.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadAll(path), original);
    }
}

TEST_F(IFFResFileTest, StringSetsOfTheFileByIndex) {
    // A big-endian count followed by strings that each begin with their length. The byte 0xD5 is
    // expected to come out as an apostrophe and 0xA1 as the letter o.
    Bytes classic;
    PutBig16(classic, 2);
    classic.push_back(3);
    classic.insert(classic.end(), {'d', 0xD5, 's'});
    classic.push_back(2);
    classic.insert(classic.end(), {0xA1, 'k'});
    Bytes b = HeaderBytes();
    PutChunk(b, kName, 0, kIFFChunkInternal, -1, {});
    PutChunk(b, TypeCode("STR#"), 128, 0, -1, classic);
    WriteAll(path, b);

    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    // Indexes start at 1. Both 0 and 3 lie outside the two strings and must empty the buffer
    // rather than leave the junk in it; a set that does not exist, below, does the same.
    const std::pair<int16_t, const char*> cases[] = {{1, "d's"}, {2, "ok"}, {0, ""}, {3, ""}};
    for (const auto& [index, text] : cases) {
        PName out("junk");
        file.GetIndString(out.bytes, 128, index);
        EXPECT_EQ(out.Text(), text) << index;
    }
    PName none("junk");
    file.GetIndString(none.bytes, 5, 1);
    EXPECT_EQ(none.Text(), "");
    EXPECT_EQ(file.Close(), 0);
}

TEST_F(IFFResFileTest, FailedCompactionLeavesTheFileWhole) {
    namespace fs = std::filesystem;
    // The name under which compaction writes its copy, next to the file itself. A folder put there
    // beforehand makes that writing fail.
    const std::string squeezed = path + ".compact~";
    // The squeezed copy cannot be written where it would go; or the file was made read-only while open,
    // which leaves it as it is, uncompacted.
    for (const bool moveFails : {false, true}) {
        fs::remove(path);
        MakeEmpty();
        Bytes before;
        {
            IFFResFile file;
            ASSERT_EQ(file.Open(path.c_str(), 0), 0);
            file.AddResource(HandleOf({1, 2, 3}), kGlob, 1, nullptr, 1);
            MacHandle* big = HandleOf(Bytes(20000, 7));
            file.AddResource(big, kBhav, 2, nullptr, 1);
            file.AddResource(HandleOf({4, 5}), kGlob, 3, nullptr, 1);
            file.Update();
            file.RemoveResource(big);
            // Writes the removal out now, so that compaction is all that remains for the close and
            // the bytes taken below can be compared with those after it.
            file.Update();
            if (moveFails) {
                fs::permissions(path, fs::perms::owner_read);
            } else {
                fs::create_directory(squeezed);
            }
            before = ReadAll(path);
            // Close succeeds in both rounds, because the resources are already on the disk. A
            // failed compaction shows only in GetError, and a file that has become read-only is no
            // error at all.
            EXPECT_EQ(file.Close(), 0) << moveFails;
            EXPECT_EQ(file.GetError() != 0, !moveFails) << moveFails;
        }
        EXPECT_EQ(ReadAll(path), before) << moveFails;
        EXPECT_GT(before.size(), 20000u);
        // A copy that was written is deleted; a folder in its place is not the file's to remove.
        EXPECT_EQ(fs::exists(squeezed), !moveFails) << moveFails;
        fs::remove(squeezed);
        // Without the write permission the reopened file could not be compacted, which the last
        // check expects.
        fs::permissions(path, fs::perms::owner_all);
        IFFResFile reopened;
        ASSERT_EQ(reopened.Open(path.c_str(), 0), 0);
        // The removed resource had 20000 bytes and its header 16. No name was given, so the NAME
        // chunk never moved and freed nothing.
        EXPECT_EQ(reopened.FreeByteCount(), 20016u);
        EXPECT_EQ(Data(reopened.GetResource(kGlob, 1, nullptr)), Bytes({1, 2, 3}));
        EXPECT_EQ(Data(reopened.GetResource(kGlob, 3, nullptr)), Bytes({4, 5}));
        EXPECT_EQ(reopened.Close(), 0);
        // With the obstacle gone the next close compacts: 64 + 16 + 19 + 18 leaves 117 bytes.
        EXPECT_LT(fs::file_size(path), 200u);
    }
}

TEST_F(IFFResFileTest, CreateInAMissingFolderFails) {
    IFFResFile file;
    const std::string nowhere = folder.File("missing/new.iff");
    // The 1 asks for a missing file to be created. That cannot work without its folder, and the
    // object stays closed.
    EXPECT_EQ(file.Open(nowhere.c_str(), 1), kResErrCannotCreate);
    EXPECT_EQ(file.IsOpen(), 0);
}
