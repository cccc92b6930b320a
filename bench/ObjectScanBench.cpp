// The object folder's scan at start-up over 3,000 object files, each holding one definition, against
// its limit: listing the folder and reading the header of every file in it.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/Files.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

namespace {

// Two benchmarks share one folder of generated object files, written on the first call of Folder()
// and removed when the process ends. The first hands the folder to ScanObjectFolders and, with the
// clock paused, unloads the definitions and forgets the listings, so that each round does the
// whole work again. The second walks the same files with opendir and fopen. Both stop with an
// error when the folder could not be written, and both count files as items, so their rates
// compare directly.
constexpr int kFileCount = 3000;

// A definition of the current version whose GUID tells it from the others.
std::vector<uint8_t> DefinitionBytes(uint32_t guid) {
    // Everything not set here stays zero. The version goes to offset 0 and the GUID to offset 28,
    // both in the machine's own byte order.
    std::vector<uint8_t> bytes(160, 0);
    const int32_t version = kObjdCurrentVersion;
    std::memcpy(bytes.data(), &version, 4);
    std::memcpy(bytes.data() + 28, &guid, 4);
    return bytes;
}

bool WriteObjectFile(const std::filesystem::path& path, uint32_t guid) {
    uint8_t name[256];
    CopyCStrToPStr255(path.string().c_str(), name);
    IFFResFile file;
    if (file.Create(name) != 0 || file.OpenPath(name) != 0) {
        return false;
    }
    const std::vector<uint8_t> bytes = DefinitionBytes(guid);
    // The handle is released through the file that it was added to, so FreeResource has to come
    // before Close. GetError is read straight after the write, before those two calls.
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(handle->data, bytes.data(), bytes.size());
    uint8_t resourceName[256];
    CopyCStrToPStr255(path.stem().string().c_str(), resourceName);
    file.AddResource(handle, TypeCode("OBJD"), 128, resourceName, 1);
    file.WriteResource(handle);
    const bool written = file.GetError() == 0;
    const bool freed = file.FreeResource(handle) == 0;
    // Close stands first so that it runs even when the write or the release failed; behind the &&
    // it would be skipped.
    return file.Close() == 0 && written && freed;
}

// An installed object folder: written once for the run, and last changed well before the game starts.
class ObjectFolder {
public:
    ObjectFolder()
        : root_(std::filesystem::temp_directory_path() /
                ("tovis-object-scan-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(root_ / "Objects");
        ready_ = true;
        // Stops at the first file that fails, leaving ready_ false. The names run from
        // Object0000.iff to Object2999.iff and the GUIDs from 0x54560000 to 0x54560BB7, so no two
        // files share either.
        for (int i = 0; i < kFileCount && ready_; ++i) {
            char leaf[32];
            std::snprintf(leaf, sizeof leaf, "Object%04d.iff", i);
            ready_ = WriteObjectFile(root_ / "Objects" / leaf, 0x54560000u + static_cast<uint32_t>(i));
        }
        // Has to follow the loop, because adding a file to the folder updates its time again.
        std::filesystem::last_write_time(root_ / "Objects",
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        host::ForgetDirectoryListings();
    }
    ~ObjectFolder() {
        std::error_code error;
        // The overload with an error code reports a failure without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(root_, error);
    }
    bool Ready() const { return ready_; }
    // The closing slash matters: the listing benchmark appends file names directly to this string.
    std::string Objects() const { return (root_ / "Objects").string() + "/"; }
    std::string Root() const { return root_.string() + "/"; }

private:
    std::filesystem::path root_;
    bool ready_ = false;
};

ObjectFolder& Folder() {
    static ObjectFolder folder;
    return folder;
}

void BM_ScanObjectFolder3000Files(benchmark::State& state) {
    ObjectFolder& folder = Folder();
    if (!folder.Ready()) {
        state.SkipWithError("the object files could not be written");
        return;
    }
    for (auto _ : state) {
        // Each scan starts as the game does: nothing of the folder known yet.
        const OSErr loaded = ScanObjectFolders(folder.Objects().c_str(), folder.Root().c_str(), true);
        state.PauseTiming();
        UnloadObjectDefinitions();
        host::ForgetDirectoryListings();
        state.ResumeTiming();
        if (loaded <= 0) {
            state.SkipWithError("the scan found no definitions");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_ScanObjectFolder3000Files)->Unit(benchmark::kMillisecond);

// The limit: listing the folder and reading the header of every file in it.
void BM_ListObjectFolderAndReadHeaders(benchmark::State& state) {
    ObjectFolder& folder = Folder();
    if (!folder.Ready()) {
        state.SkipWithError("the object files could not be written");
        return;
    }
    const std::string objects = folder.Objects();
    char header[64];
    for (auto _ : state) {
        int read = 0;
        DIR* dir = opendir(objects.c_str());
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            if (std::FILE* file = std::fopen((objects + entry->d_name).c_str(), "rb")) {
                // Only a full 64 bytes counts, so a total of kFileCount means that no file was
                // missing, unreadable or shorter than the header.
                read += std::fread(header, 1, sizeof header, file) == sizeof header ? 1 : 0;
                std::fclose(file);
            }
        }
        closedir(dir);
        if (read != kFileCount) {
            state.SkipWithError("a header could not be read");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_ListObjectFolderAndReadHeaders)->Unit(benchmark::kMillisecond);

}  // namespace
