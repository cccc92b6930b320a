// Reading a file of n tags into a list of elements: the time grows with n, as reading the same file's
// bytes a block at a time and finding its tags' openings does, which is the limit it runs against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/BenchTempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/files/FlatFile.h"
#include "resfile/markup/MarkupElementList.h"

namespace {

// n tags, each with a few attributes, or n empty tags.
std::string TagText(int64_t tags, bool empty) {
    std::string text;
    for (int64_t i = 0; i < tags; ++i)
        text += empty ? "<>" : "<item n=" + std::to_string(i) + " \"Title\"=\"A name\">\n";
    return text;
}

class TagFile {
public:
    TagFile(int64_t tags, bool empty) : path_(folder_.File("tags.txt")) {
        std::ofstream(path_, std::ios::binary) << TagText(tags, empty);
    }

    // Opens the file for reading; false when it cannot be opened.
    bool Open(FlatFile* file) const {
        uint8_t name[256];
        std::strncpy(reinterpret_cast<char*>(name), path_.c_str(), sizeof name - 1);
        name[sizeof name - 1] = 0;
        CToPStr(name);
        return file->OpenFlat(name, true) == 0;
    }

private:
    BenchTempFolder folder_;
    std::string path_;
};

void ReadTags(benchmark::State& state, bool empty) {
    const int64_t tags = state.range(0);
    const TagFile tagFile(tags, empty);
    for (auto _ : state) {
        FlatFile file;
        if (!tagFile.Open(&file)) {
            state.SkipWithError("the tag file cannot be opened");
            break;
        }
        MarkupElementList list;
        list.ReadFile(&file);
        if (list.Count() != tags) {
            state.SkipWithError("not every tag was read");
            break;
        }
        (void)file.Close();
    }
    state.SetComplexityN(tags);
}

// The limit: the same file's bytes, read a block at a time as the reader reads them, and its tags counted.
void ReadBytes(benchmark::State& state, bool empty) {
    const int64_t tags = state.range(0);
    const TagFile tagFile(tags, empty);
    for (auto _ : state) {
        FlatFile file;
        if (!tagFile.Open(&file)) {
            state.SkipWithError("the tag file cannot be opened");
            break;
        }
        uint8_t block[4096];
        int64_t openings = 0;
        for (;;) {
            int32_t count = sizeof block;
            (void)file.Read(block, &count);  // short at the end of the file
            if (count <= 0)
                break;
            openings += std::count(block, block + count, '<');
        }
        if (openings != tags) {
            state.SkipWithError("not every tag was counted");
            break;
        }
        (void)file.Close();
    }
    state.SetComplexityN(tags);
}

void BM_MarkupReadTags(benchmark::State& state) {
    ReadTags(state, false);
}
BENCHMARK(BM_MarkupReadTags)->RangeMultiplier(4)->Range(1024, 65536)->Unit(benchmark::kMillisecond)->Complexity();

void BM_MarkupReadTagsBytesBaseline(benchmark::State& state) {
    ReadBytes(state, false);
}
BENCHMARK(BM_MarkupReadTagsBytesBaseline)
    ->RangeMultiplier(4)
    ->Range(1024, 65536)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_MarkupReadEmptyTags(benchmark::State& state) {
    ReadTags(state, true);
}
BENCHMARK(BM_MarkupReadEmptyTags)
    ->RangeMultiplier(4)
    ->Range(16384, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_MarkupReadEmptyTagsBytesBaseline(benchmark::State& state) {
    ReadBytes(state, true);
}
BENCHMARK(BM_MarkupReadEmptyTagsBytesBaseline)
    ->RangeMultiplier(4)
    ->Range(16384, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
