// A program stopped between any two of its writes to a resource file (a crash, a kill) leaves every
// resource as it was or as it was last written, never missing or torn, and a file that opens whole.
// Each case is run again and again in a child process stopped before its first, second, third ...
// write, until it runs to its end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "host/testing/StopAfterWrites.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"

namespace {

constexpr uint32_t kBhav = TypeCode("BHAV");
constexpr uint32_t kTtab = TypeCode("TTAB");
constexpr uint32_t kName = TypeCode("NAME");
constexpr uint32_t kFree = TypeCode("XXXX");

Bytes Run(size_t size, uint8_t first) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) {
        b[i] = static_cast<uint8_t>(first + i);
    }
    return b;
}

// Header, names {1: "Tree", 2: "Table"}, BHAV 4097 "Tree", TTAB 129 "Table", and BHAV 4098 unnamed;
// with `spare` a free chunk of that many bytes after the name table, and free space enough behind the
// last chunk for closing to squeeze the file.
Bytes ObjectFile(size_t spare, bool squeezable) {
    Bytes names;
    PutName(names, 1, "Tree", false);
    PutName(names, 2, "Table", false);
    Bytes b = HeaderBytes();
    PutChunk(b, kName, 0, kIFFChunkInternal | kIFFChunkConverted, -1, names);
    if (spare > 0) {
        PutChunk(b, kFree, 0, kIFFChunkFree, -1, Bytes(spare - 16, 0xEE));
    }
    PutChunk(b, kBhav, 4097, kIFFChunkConverted, 1, Run(40, 1));
    PutChunk(b, kTtab, 129, kIFFChunkConverted, 2, Run(30, 100));
    PutChunk(b, kBhav, 4098, kIFFChunkConverted, -1, Run(12, 200));
    if (squeezable) {
        PutChunk(b, kFree, 0, kIFFChunkFree, -1, Bytes(IFFResFile::kCompactThreshold, 0xEE));
    }
    return b;
}

struct Key {
    uint32_t type;
    int16_t id;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : id < o.id; }
    bool operator==(const Key& o) const { return type == o.type && id == o.id; }
};

struct Resource {
    Bytes data;
    std::string name;
    bool operator==(const Resource& o) const { return data == o.data && name == o.name; }
};

using Contents = std::map<Key, Resource>;

// Every resource of the file, or nothing when it does not open whole.
std::optional<Contents> Read(const std::string& path, std::string* why) {
    IFFResFile file;
    if (file.OpenReadOnly(PName(path).bytes) != 0 || !file.GetDamageText().empty()) {
        *why = "does not open whole: " + file.GetDamageText();
        return std::nullopt;
    }
    Contents contents;
    for (int16_t t = 1; t <= file.CountTypes(); ++t) {
        const uint32_t type = file.GetIndType(t);
        for (int16_t i = 1; i <= file.CountResources(type); ++i) {
            MacHandle* h = file.GetIndResource(type, i, nullptr);
            int16_t id = 0;
            file.GetResourceID(h, &id);
            uint8_t name[256];
            file.GetResourceName(h, name);
            // Of two chunks with one id (the old one not yet marked free) the file uses the one found by id.
            MacHandle* used = file.GetResource(type, id, nullptr);
            if (h == used) {
                contents[{type, id}] = {Bytes(h->data, h->data + h->size),
                                        std::string(reinterpret_cast<const char*>(name + 1), name[0])};
            }
        }
    }
    (void)file.Close();
    return contents;
}

struct Case {
    const char* name;
    size_t spare;
    bool squeezable;
    std::function<void(IFFResFile&)> edit;
};

void Replace(IFFResFile& file, uint32_t type, int16_t id, const Bytes& data, const char* name) {
    MacHandle* h = NewHandle(static_cast<int32_t>(data.size()));
    std::memcpy(h->data, data.data(), data.size());
    file.AddResource(h, type, id, PName(name).bytes, 1);
}

const Case kCases[] = {
    // The tree-table editor's Save: the table replaced under its name, same size.
    {"table saved", 0, false, [](IFFResFile& f) { Replace(f, kTtab, 129, Run(30, 50), "Table"); }},
    // The tree editor's save: the tree removed and added again, larger, with its positions beside it.
    {"tree saved larger", 0, false,
     [](IFFResFile& f) {
         f.RemoveResource(f.GetResource(kBhav, 4097, nullptr));
         Replace(f, kBhav, 4097, Run(64, 7), "Tree");
         Replace(f, TypeCode("POSI"), 4097, Run(20, 9), "Tree");
     }},
    // Into free space that is split, and a new named tree (the name table grows).
    {"new tree into free space", 200, false,
     [](IFFResFile& f) {
         Replace(f, kBhav, 4099, Run(50, 3), "New tree");
         Replace(f, kTtab, 129, Run(32, 60), "Table");
     }},
    // A definition written back where it was loaded: WriteResource of the changed handle.
    {"resource written again", 0, false,
     [](IFFResFile& f) {
         MacHandle* h = f.GetResource(kBhav, 4098, nullptr);
         h->data[0] = 0x77;
         f.WriteResource(h);
     }},
    // Change ID: the id moves, data and name stay.
    {"renumbered", 0, false, [](IFFResFile& f) { f.SetResourceID(f.GetResource(kBhav, 4097, nullptr), 4200); }},
    // A save that leaves enough free space for closing to squeeze the file.
    {"saved and squeezed", 0, true, [](IFFResFile& f) { Replace(f, kTtab, 129, Run(30, 50), "Table"); }},
};

}  // namespace

TEST(IFFCrashSafety, EveryResourceIsOldOrNewAfterAStopBetweenAnyTwoWrites) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("Object.iff");
        const Bytes original = ObjectFile(c.spare, c.squeezable);
        const auto edit = [&] {
            IFFResFile file;
            if (file.OpenPath(PName(path).bytes) != 0) {
                return;
            }
            c.edit(file);
            file.Update();
            (void)file.Close();
        };
        std::string why;
        WriteAll(path, original);
        const std::optional<Contents> before = Read(path, &why);
        ASSERT_TRUE(before) << why;
        // The state the edit leaves when it is not stopped.
        ASSERT_EQ(RunStoppedBeforeWrite(1 << 30, edit), StoppedWork::kFinished);
        const std::optional<Contents> after = Read(path, &why);
        ASSERT_TRUE(after) << why;
        ASSERT_NE(*before, *after);

        int writes = 0;
        for (int n = 1;; ++n) {
            WriteAll(path, original);
            const StoppedWork run = RunStoppedBeforeWrite(n, edit);
            ASSERT_NE(run, StoppedWork::kFailed) << "write " << n;
            const std::optional<Contents> now = Read(path, &why);
            ASSERT_TRUE(now) << "stopped before write " << n << ": the file " << why;
            std::set<Key> keys;
            for (const Contents* each : {&*before, &*after, &*now}) {
                for (const auto& [key, resource] : *each) {
                    keys.insert(key);
                }
            }
            // A renumbered resource is under one of its ids; every other is under its own.
            const bool renumbered = before->count({kBhav, 4097}) != 0 && after->count({kBhav, 4200}) != 0;
            if (renumbered) {
                EXPECT_EQ(now->count({kBhav, 4097}) + now->count({kBhav, 4200}), 1u) << "write " << n;
            }
            for (const Key& key : keys) {
                if (renumbered && key.type == kBhav && (key.id == 4097 || key.id == 4200)) {
                    const Key at = now->count({kBhav, 4097}) != 0 ? Key{kBhav, 4097} : Key{kBhav, 4200};
                    EXPECT_EQ(now->at(at), before->at({kBhav, 4097})) << "write " << n;
                    continue;
                }
                const auto was = before->find(key);
                const auto will = after->find(key);
                const auto is = now->find(key);
                const bool asBefore =
                    was == before->end() ? is == now->end() : is != now->end() && is->second == was->second;
                const bool asAfter =
                    will == after->end() ? is == now->end() : is != now->end() && is->second == will->second;
                EXPECT_TRUE(asBefore || asAfter)
                    << "stopped before write " << n << ": type 0x" << std::hex << key.type << std::dec << " id "
                    << key.id << " is neither as it was nor as written";
            }
            if (run == StoppedWork::kFinished) {
                writes = n - 1;
                EXPECT_EQ(*now, *after);
                break;
            }
        }
        EXPECT_GE(writes, 1);
    }
}
