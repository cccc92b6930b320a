// Resource files: opening against one read of the same file (goal: within 20 times that), handing out a
// loaded resource, saving, and byte swapping against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/Files.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/ByteSwap.h"
#include "resfile/swap/ObjectDefinition.h"

namespace {

// A folder under the system's temporary directory with a random number in its name, so that runs
// do not meet. It goes with its contents at the end of the scope; declare it before any file
// opened in it, so that the file is closed first.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tovis-resfile-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code error;
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::filesystem::remove_all(path_, error);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A file of `count` named resources of 64 bytes over three types; false when it cannot be made.
bool MakeFile(const std::string& path, int count) {
    // Starts from nothing, so a repeated call does not add to the last file. A path that does not
    // exist is no error here.
    std::filesystem::remove(path);
    IFFResFile file;
    // The benchmarks pass 1 to write a file and 0 to read one; a result other than 0 is a failure.
    if (file.Open(path.c_str(), 1) != 0) {
        return false;
    }
    const uint32_t types[] = {TypeCode("BHAV"), TypeCode("STR#"), TypeCode("OBJD")};
    for (int i = 0; i < count; ++i) {
        MacHandle* h = NewHandle(64);
        uint8_t name[16];
        // A length byte followed by the text: "res 7" is stored as 5 and then its characters. The
        // longest name used, "res 1999", has 8 characters and fits the 15 bytes that follow the
        // length.
        name[0] = static_cast<uint8_t>(std::snprintf(reinterpret_cast<char*>(name + 1), 15, "res %d", i));
        // Types take turns and ids count up from 1000, so number 150 is 'BHAV' 1150, which
        // BM_GetLoadedResource asks for. Ids are 16-bit, so count must stay at or below 31768.
        file.AddResource(h, types[i % 3], static_cast<int16_t>(1000 + i), name, 1);
    }
    // Closing writes the resources and reports a failed write.
    return file.Close() == 0;
}

// Opening and closing are timed together; making the file is not.
void BM_OpenIff300Chunks(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.File("open.iff");
    if (!MakeFile(path, 300)) {
        state.SkipWithError("the file cannot be made");
        return;
    }
    for (auto _ : state) {
        IFFResFile file;
        if (file.Open(path.c_str(), 0) != 0 || file.Close() != 0) {
            state.SkipWithError("the file does not open");
            break;
        }
    }
}
BENCHMARK(BM_OpenIff300Chunks);

// The limit: opening the same file, reading all its bytes at once and closing it.
void BM_ReadIff300ChunksOnce(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.File("open.iff");
    if (!MakeFile(path, 300)) {
        state.SkipWithError("the file cannot be made");
        return;
    }
    // Allocated once at the file's full size, so the loop times opening, reading and closing
    // without an allocation.
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    for (auto _ : state) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD got = 0;
        // A short read counts as a failure, since it would make the limit look faster than it is.
        const bool read = file != INVALID_HANDLE_VALUE &&
                          ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) != FALSE &&
                          got == bytes.size();
        if (CloseHandle(file) == FALSE || !read) {
            state.SkipWithError("the file cannot be read");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadIff300ChunksOnce);

void BM_GetLoadedResource(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.File("get.iff");
    IFFResFile file;
    if (!MakeFile(path, 300) || file.Open(path.c_str(), 0) != 0) {
        state.SkipWithError("the file cannot be made");
        return;
    }
    // Fetches the resource once before the timing, so that the loop measures handing out one
    // already loaded.
    file.GetResource(TypeCode("BHAV"), 1150, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.GetResource(TypeCode("BHAV"), 1150, nullptr));
    }
    (void)file.Close();  // it was only read
}
BENCHMARK(BM_GetLoadedResource);

void BM_Save2000Chunks(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.File("save.iff");
    for (auto _ : state) {
        // Times the whole of MakeFile: deleting the last file, making 2000 handles, adding them
        // and writing on close.
        if (!MakeFile(path, 2000)) {
            state.SkipWithError("the file cannot be made");
            break;
        }
    }
}
BENCHMARK(BM_Save2000Chunks)->Unit(benchmark::kMillisecond);

// 1000 records of 84 bytes make 84000 bytes, the amount all three benchmarks below work through,
// so their bytes per second can be compared.
constexpr int kObjdCount = 1000;

void BM_ObjdSwap(benchmark::State& state) {
    std::vector<uint8_t> data(84 * kObjdCount, 0x5A);
    for (auto _ : state) {
        for (int i = 0; i < kObjdCount; ++i) {
            // The records lie back to back and are swapped in place.
            ObjdSwapProc(&data[84 * static_cast<size_t>(i)], 84);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ObjdSwap);

void BM_ByteSwap32Words(benchmark::State& state) {
    std::vector<uint8_t> data(84 * kObjdCount, 0x5A);
    for (auto _ : state) {
        // 84000 divides by 4, so this covers the data in 21000 words with none left over. All
        // bytes are alike, so a swapped word equals the old one and each pass meets the same
        // input.
        for (size_t i = 0; i + 4 <= data.size(); i += 4) {
            ByteSwap32(&data[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ByteSwap32Words);

// The limit: copying the same bytes.
void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<uint8_t> source(84 * kObjdCount, 0x5A);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        // Makes the compiler treat the copied bytes as used, so that it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_MemcpySameBytes);

}  // namespace
