// libFuzzer target: the input is a wave file. It is opened and read in pieces, rewound and read whole,
// then loaded into a sound whole and as a stream on the headless mixer and played for a moment.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/cJXWave.h"
#include "host/Headless.h"

namespace {

// One scratch file per process, so that parallel runs never share it; gone when the process ends.
struct ScratchFile {
    ~ScratchFile() {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("wave-fuzz-" + std::to_string(std::random_device{}()) + ".wav");
};

cJXSndSys* gSystem = nullptr;

void ReadAllWays(const char* path) {
    cJXWave wave;
    if (!wave.Open(path))
        return;
    uint8_t piece[333];
    while (wave.Read(piece, sizeof piece) > 0) {
    }
    if (!wave.Rewind())
        return;
    uint8_t* all = nullptr;
    uint32_t size = 0;
    if (wave.ReadAll(&all, &size))
        delete[] all;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gSystem = new cJXSndSys();
    gSystem->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch;
    std::FILE* out = std::fopen(scratch.path.c_str(), "wb");
    if (out == nullptr)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    const std::string path = scratch.path.string();
    ReadAllWays(path.c_str());
    for (const int32_t kind : {kSourceLoadWhole, kSourceStream}) {
        cJXSnd sound;
        sound.SetSource(path.c_str(), static_cast<uint32_t>(path.size()), kind);
        if (sound.Play(kSoundFullVolume, (size & 1) != 0, kPlayRestart))
            host::headless::AdvanceClock(400);
        sound.Unload();
    }
    return 0;
}
