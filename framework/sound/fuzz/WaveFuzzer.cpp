// libFuzzer target: the input is a wave file. It is opened and read in pieces, rewound and read whole,
// then loaded into a sound whole and as a stream on the headless mixer and played for a moment.
#include <cstdint>
#include <string>

#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/cJXWave.h"
#include "host/Headless.h"
#include "host/testing/ScratchFile.h"

namespace {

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made on the first input, so that a test replaying the inputs gets it too.
    if (gSystem == nullptr) {
        gSystem = new cJXSndSys();
        gSystem->Init();
    }
    static const ScratchFile scratch("wave-fuzz", ".wav");
    if (!scratch.Write(data, size))
        return 0;
    const std::string path = scratch.path.string();
    ReadAllWays(path.c_str());
    for (const int32_t kind : {kSourceLoadWhole, kSourceStream}) {
        cJXSnd sound;
        sound.SetSource(path.c_str(), static_cast<uint32_t>(path.size()), kind);
        if (sound.Play(kSoundFullVolume, (size & 1) != 0, kPlayRestart))
            host::headless::AdvanceClock(200);  // a refill's period
        sound.Unload();
    }
    return 0;
}
