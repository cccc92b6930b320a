// Whole files written by a table of call sequences, compared byte for byte with files recorded from
// the code that read every chunk header back from the disk. Whatever the IFF file keeps in memory, the
// same calls must leave the same bytes.
//
// To record a new case, run the test with TOVIS_RECORD_IFF_GOLDEN=1: missing files are written into
// tests/data/iff. Existing files are never rewritten; a changed one is a changed format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"

namespace {

// The four types the cases use. NAME is the name table the file keeps for itself; the other three
// are ordinary resources added by the calls.
constexpr uint32_t kBhav = TypeCode("BHAV");
constexpr uint32_t kGlob = TypeCode("GLOB");
constexpr uint32_t kStr = TypeCode("STR#");
constexpr uint32_t kName = TypeCode("NAME");

// Each byte is the fill plus its index, wrapping at 256, so chunks with different ids hold
// different bytes and data written to the wrong place shows in the comparison. A fill of 252 and a
// size of 7 give 252, 253, 254, 255, 0, 1, 2.
MacHandle* Filled(int32_t size, uint8_t fill) {
    MacHandle* h = NewHandle(size);
    for (int32_t i = 0; i < size; ++i) {
        h->data[i] = static_cast<uint8_t>(fill + i);
    }
    return h;
}

// Works on whole pairs and leaves an odd last byte where it is: 9, 8, 7 become 8, 9, 7.
void Swap16(void* data, int32_t size) {
    auto* b = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i + 1 < size; i += 2) {
        std::swap(b[i], b[i + 1]);
    }
}

// An open file with the calls of one case; Disk() is what the disk holds now.
class Session {
public:
    explicit Session(std::string path) : path_(std::move(path)) {}

    IFFResFile& Create() {
        EXPECT_EQ(file.Create(PName(path_).bytes), 0);
        return Open();
    }
    IFFResFile& Open() {
        EXPECT_EQ(file.OpenPath(PName(path_).bytes), 0);
        return file;
    }
    void Close() { EXPECT_EQ(file.Close(), 0); }
    // Puts bytes on the disk without going through the IFF file, so it has to come before Open,
    // which reads the chunks from there.
    void Write(const Bytes& bytes) const { WriteAll(path_, bytes); }
    Bytes Disk() const { return ReadAll(path_); }

    // The low byte of the id is the fill, so the data tells which resource it belongs to. After a
    // successful add the handle belongs to the file; the caller may go on using the pointer for
    // Resize or Remove but does not dispose of it. A null name and an empty one are passed on as
    // different arguments.
    MacHandle* Add(int32_t size, uint32_t type, int16_t id, const char* name = nullptr, int16_t converted = 1) {
        MacHandle* h = Filled(size, static_cast<uint8_t>(id));
        // The temporary PName lives to the end of the whole statement, so its bytes are still
        // there during the call.
        file.AddResource(h, type, id, name != nullptr ? PName(name).bytes : nullptr, converted);
        EXPECT_EQ(file.GetError(), 0) << id;
        return h;
    }
    void Remove(std::initializer_list<MacHandle*> handles) {
        for (MacHandle* h : handles) {
            file.RemoveResource(h);
            EXPECT_EQ(file.GetError(), 0);
        }
    }
    // Added and written at once, so that it takes the first free space that fits.
    void Place(int32_t size, uint32_t type, int16_t id) {
        file.WriteResource(Add(size, type, id));
        EXPECT_EQ(file.GetError(), 0);
    }
    // SetHandleSize changes only the handle in memory. WriteResource then finds the chunk a place
    // for the new size at once, without waiting for the next update, so the order of resizes
    // decides the layout.
    void Resize(MacHandle* h, int32_t size) {
        ASSERT_EQ(SetHandleSize(h, size), 0);
        file.WriteResource(h);
        EXPECT_EQ(file.GetError(), 0);
    }

    // Public because the cases call it directly for whatever the helpers above do not cover.
    IFFResFile file;

private:
    std::string path_;
};

// Two snapshots of the disk, one after the other.
Bytes Joined(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Header, a NAME chunk with big-endian keys {3: "Old"}, BHAV 1 (named, stored big-endian), GLOB 2.
Bytes ForeignFile(bool withNames, int trailing) {
    // Without names, BHAV 1 gets the key -1, which stands for no name, and the file has no NAME
    // chunk at all. The trailing bytes follow the last chunk and belong to none.
    Bytes b = HeaderBytes();
    if (withNames) {
        Bytes names;
        PutName(names, 3, "Old", true);
        PutChunk(b, kName, 0, kIFFChunkInternal, -1, names);
    }
    PutChunk(b, kBhav, 1, 0, withNames ? 3 : -1, {0x12, 0x34, 0x56, 0x78});
    PutChunk(b, kGlob, 2, 0, -1, {9, 8, 7});
    b.insert(b.end(), static_cast<size_t>(trailing), 0xEE);
    return b;
}

// A sequence of 40 adds, removes, resizes and renames, driven by a fixed generator, with updates
// between rounds.
void Churn(Session& s, int rounds, int32_t largest) {
    // The generator and its seed are part of the recorded files: one more or one fewer call of
    // next, or a changed order, shifts every later choice and so the bytes.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    // One entry for each slot, null while the slot has no resource in the file. The vector is
    // never resized, so the reference taken into it below stays good.
    std::vector<MacHandle*> live(40, nullptr);
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < 40; ++step) {
            const auto slot = static_cast<int16_t>(next(40));
            MacHandle*& h = live[static_cast<size_t>(slot)];
            // Used only for a slot that is filled: 0 removes, 1 renames, and 2 to 4 resize, so
            // three of five draws change the size. The size is drawn in every step, needed or not.
            const uint32_t action = next(5);
            const auto size = static_cast<int32_t>(next(static_cast<uint32_t>(largest)));
            if (h == nullptr) {
                const std::string name = std::string("r") + std::to_string(slot);
                // The type follows from the slot, and the id starts as the slot itself.
                h = s.Add(size, slot % 3 == 0 ? kGlob : kBhav, slot, next(2) == 0 ? name.c_str() : nullptr);
            } else if (action == 0) {
                s.Remove({h});
                h = nullptr;
            } else if (action == 1) {
                const std::string name = std::string("n") + std::to_string(next(1000));
                // The new id is the slot plus a multiple of 100, as in 7, 107, 207. With slots
                // below 40, two live resources can never meet on one id, so a rename here never
                // makes a duplicate.
                s.file.SetResInfo(h, static_cast<int16_t>(slot + 100 * round), PName(name).bytes);
                EXPECT_EQ(s.file.GetError(), 0);
            } else {
                s.Resize(h, size);
            }
        }
        s.file.Update();
        EXPECT_EQ(s.file.GetError(), 0);
    }
}

// Closed with `freeBytes` free: one large resource removed, and the first 16 bytes of the NAME chunk.
std::function<Bytes(Session&)> ClosedWithFree(uint32_t freeBytes) {
    return [freeBytes](Session& s) {
        s.Create();
        s.Add(3, kGlob, 1, "one");
        // The chunk takes 16 bytes more than its data, and the outgrown NAME chunk gives up
        // another 16, hence the 32. For 10240 free bytes the resource has 10208, its chunk 10224,
        // and the 16 make up the rest.
        MacHandle* big = s.Add(static_cast<int32_t>(freeBytes) - 32, kBhav, 2);
        s.Add(2, kGlob, 3, "three");
        s.file.Update();
        // No update follows the removal, so the close has to free the chunk first and count the
        // free bytes after that.
        s.Remove({big});
        s.Close();
        return s.Disk();
    };
}

// The name is also the name of the golden file, so renaming a case makes the test look for another
// file.
struct Case {
    const char* name;
    std::function<Bytes(Session&)> run;
};

const Case kCases[] = {
    {"created",
     [](Session& s) {
         s.Create();
         s.Close();
         return s.Disk();
     }},
    {"added",
     [](Session& s) {
         s.Create();
         s.Add(3, kBhav, 5, "Go");
         s.Add(2, kGlob, 1, nullptr, 0);
         s.Add(0, kStr, 128, "Strings");
         // A negative id and an empty name, next to a null name, an empty resource and an
         // unconverted one above.
         s.Add(7, kBhav, -4, "");
         s.Close();
         return s.Disk();
     }},
    {"added-over-updates",
     [](Session& s) {
         s.Create();
         s.Add(30, kBhav, 1, "one");
         s.file.Update();
         s.Add(40, kBhav, 2, "two");
         s.Add(5, kGlob, 9);
         s.file.Update();
         // Taken before the third add, so the recording holds the layout after two updates as well
         // as the one after the close.
         Bytes updated = s.Disk();
         s.Add(50, kBhav, 3, "three");
         s.Close();
         return Joined(updated, s.Disk());
     }},
    {"removed",
     [](Session& s) {
         s.Create();
         s.Add(20, kBhav, 1, "first");
         MacHandle* middle = s.Add(30, kBhav, 2, "middle", 0);
         s.Add(40, kGlob, 3, "last");
         // Added and removed again before any update has written it.
         MacHandle* unwritten = s.Add(10, kGlob, 4);
         s.Remove({unwritten});
         s.file.Update();
         s.Remove({middle});
         Bytes open = s.Disk();
         s.Close();
         return Joined(open, s.Disk());
     }},
    {"replaced",
     [](Session& s) {
         s.Create();
         s.Add(20, kBhav, 4, "old");
         s.Add(8, kGlob, 1);
         s.file.Update();
         // An add with a type and id already present replaces that resource. Here the data grows
         // from 20 to 24 bytes; in the next line the size stays and a name is added.
         s.Add(24, kBhav, 4, "new");
         s.Add(8, kGlob, 1, "same size");
         s.Close();
         return s.Disk();
     }},
    {"renamed",
     [](Session& s) {
         s.Create();
         MacHandle* a = s.Add(6, kBhav, 100, "X");
         MacHandle* b = s.Add(6, kBhav, 101, "X0");
         MacHandle* c = s.Add(6, kGlob, 300);
         s.file.Update();
         s.file.SetResInfo(a, 5, PName("Renamed").bytes);
         s.file.SetResourceID(b, 77);
         s.file.SetResInfo(c, 301, PName("named later").bytes);
         s.file.SetResInfo(b, 77, PName("").bytes);
         // Repeats the id and name that the resource already has, so a change that changes nothing
         // is recorded too.
         s.file.SetResInfo(a, 5, PName("Renamed").bytes);
         EXPECT_EQ(s.file.GetError(), 0);
         s.Close();
         return s.Disk();
     }},
    {"grown",
     [](Session& s) {
         s.Create();
         MacHandle* a = s.Add(100, kBhav, 1);
         s.Add(50, kBhav, 2);
         s.file.Update();
         // The chunk takes 116 bytes and now needs 146, with the chunk of resource 2 directly
         // behind it.
         s.Resize(a, 130);
         s.Close();
         return s.Disk();
     }},
    {"shrunk",
     [](Session& s) {
         s.Create();
         MacHandle* by5 = s.Add(100, kBhav, 1);
         MacHandle* by16 = s.Add(100, kBhav, 2);
         MacHandle* by40 = s.Add(100, kBhav, 3);
         MacHandle* beforeFree = s.Add(100, kBhav, 4);
         MacHandle* gone = s.Add(30, kBhav, 5);
         s.Add(10, kGlob, 6);
         s.file.Update();
         // The three sizes leave 5, 16 and 40 bytes over. A free chunk needs at least its 16-byte
         // header, so 5 cannot become one, 16 is exactly a bare header, and 40 is a header with
         // room behind it.
         s.Resize(by5, 95);
         s.Resize(by16, 84);
         s.Resize(by40, 60);
         s.Remove({gone});
         // Leaves 10 bytes, too few for a header by themselves, but the chunk that followed has
         // just been removed.
         s.Resize(beforeFree, 90);
         s.Close();
         return s.Disk();
     }},
    {"first-fit",
     [](Session& s) {
         s.Create();
         MacHandle* a = s.Add(100, kBhav, 1);
         MacHandle* b = s.Add(50, kBhav, 2);
         MacHandle* c = s.Add(100, kBhav, 3);
         // Stays in use between the third chunk and the fifth, so the free places on either side
         // of it cannot merge.
         s.Add(10, kBhav, 4);
         MacHandle* d = s.Add(64, kGlob, 5);
         s.Add(10, kGlob, 6);
         s.file.Update();
         s.Remove({b, c, d});
         // 66 and 116 merge and split; the free header left over takes a chunk of no data.
         s.Place(150, kBhav, 7);
         s.Place(0, kBhav, 8);
         // Exactly the size of the third freed chunk.
         s.Place(64, kGlob, 9);
         s.Resize(a, 95);
         s.Close();
         return s.Disk();
     }},
    {"merged-but-too-small",
     [](Session& s) {
         s.Create();
         MacHandle* a = s.Add(20, kBhav, 1);
         MacHandle* b = s.Add(20, kBhav, 2);
         MacHandle* c = s.Add(20, kBhav, 3);
         s.Add(10, kGlob, 4);
         MacHandle* d = s.Add(50, kGlob, 5);
         s.Add(10, kGlob, 6);
         s.file.Update();
         s.Remove({a, b, c, d});
         // 174 bytes are free in all, but the three merged are 108 and the last 66: the three are
         // merged on disk and passed over.
         s.Place(100, kBhav, 7);
         s.Close();
         return s.Disk();
     }},
    {"compacted", ClosedWithFree(IFFResFile::kCompactThreshold)},
    {"just-below-compaction", ClosedWithFree(IFFResFile::kCompactThreshold - 1)},
    {"released",
     [](Session& s) {
         s.Create();
         MacHandle* unwritten = s.Add(12, kBhav, 1, "kept");
         // The release comes before any update has written the resource. Afterwards the file no
         // longer holds the handle, so the case disposes of it, and the GetResource below has to
         // load the data from the disk.
         s.file.ReleaseResource(unwritten);
         EXPECT_EQ(s.file.GetError(), 0);
         DisposeHandle(unwritten);
         s.Add(4, kGlob, 2);
         s.file.Update();
         MacHandle* loaded = s.file.GetResource(kBhav, 1, nullptr);
         EXPECT_EQ(s.file.FreeResource(loaded), 0);
         s.Close();
         return s.Disk();
     }},
    {"swapped-and-written-back",
     [](Session& s) {
         s.Write(ForeignFile(true, 0));
         s.Open();
         // Swapped on loading to 34 12 78 56 and then written, so this order reaches the disk.
         MacHandle* h = s.file.GetResource(kBhav, 1, Swap16);
         s.file.WriteResource(h);
         // Swapped in memory too, but freed without being written, so the disk keeps 9, 8, 7.
         MacHandle* g = s.file.GetResource(kGlob, 2, Swap16);
         EXPECT_EQ(s.file.FreeResource(g), 0);
         s.Close();
         return s.Disk();
     }},
    {"foreign-names-rewritten",
     [](Session& s) {
         s.Write(ForeignFile(true, 0));
         s.Open();
         // The new name has to join a table that was stored with big-endian keys.
         s.Add(5, kGlob, 7, "New");
         s.Close();
         return s.Disk();
     }},
    {"no-name-chunk",
     [](Session& s) {
         s.Write(ForeignFile(false, 0));
         s.Open();
         // A name is needed in a file that has no table to put it in; the rename below does the
         // same for a resource that was already there.
         s.Add(5, kGlob, 7, "Named");
         s.file.SetResInfo(s.file.GetResource(kBhav, 1, nullptr), 1, PName("Also").bytes);
         s.Close();
         return s.Disk();
     }},
    {"trailing-bytes-overwritten",
     [](Session& s) {
         // Ten bytes are too few for a 16-byte header, so the chunks end before them. The chunk
         // added next takes 56 bytes, enough to cover them.
         s.Write(ForeignFile(true, 10));
         s.Open();
         s.Add(40, kBhav, 8);
         s.Close();
         return s.Disk();
     }},
    {"reopened-keys-continue",
     [](Session& s) {
         s.Create();
         MacHandle* a = s.Add(4, kBhav, 1, "a");
         s.Add(4, kBhav, 2, "b");
         // Its name goes before the close, so the reopened file knows only the key of the second
         // one. The names given after that must not take a key still in use.
         s.Remove({a});
         s.Close();
         s.Open();
         s.Add(4, kBhav, 3, "c");
         s.file.SetResInfo(s.file.GetResource(kBhav, 2, nullptr), 2, PName("B").bytes);
         s.Close();
         return s.Disk();
     }},
    {"churned",
     [](Session& s) {
         s.Create();
         Churn(s, 6, 300);
         Bytes open = s.Disk();
         s.Close();
         return Joined(open, s.Disk());
     }},
    {"churned-and-compacted",
     [](Session& s) {
         s.Create();
         Churn(s, 4, 2000);
         s.Close();
         return s.Disk();
     }},
};

std::filesystem::path GoldenFile(const char* name) {
    return std::filesystem::path(RESFILE_TEST_DATA_DIR) / "iff" / (std::string(name) + ".iff");
}

}  // namespace

TEST(IFFGolden, CallSequencesWriteTheRecordedBytes) {
    const bool record = std::getenv("TOVIS_RECORD_IFF_GOLDEN") != nullptr;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Bytes written;
        {
            // The session is declared inside the folder's scope, so the file object is gone before
            // the folder is.
            Session session(folder.File("golden.iff"));
            written = c.run(session);
        }
        const std::filesystem::path golden = GoldenFile(c.name);
        // Only a missing file is recorded. With the variable set, cases that have a file are still
        // compared.
        if (record && !std::filesystem::exists(golden)) {
            std::filesystem::create_directories(golden.parent_path());
            WriteAll(golden.string(), written);
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
        const Bytes want = ReadAll(golden.string());
        // Comparing the sizes first keeps the loop inside both arrays. The loop stops at the first
        // differing byte, which tells more than two whole files printed out.
        ASSERT_EQ(written.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_EQ(written[i], want[i]) << "first difference at byte " << i;
        }
    }
}
