#include "framework/sound/SoundFileProblem.h"

#include "framework/platform/cQLFile.h"
#include "framework/sound/cJXWave.h"
#include "host/Files.h"

std::string SoundFileProblem(const char* path) {
    if (path == nullptr || path[0] == '\0')
        return "no file is named";
    if (const std::string kind = host::NotAFileReason(path); !kind.empty())
        return "the path " + kind + ", not a file";
    cJXWave wave;
    if (wave.Open(path))
        return std::string();
    switch (wave.GetError()) {
        case kWaveNotPcm:
            return "it is not an uncompressed wave file";
        case kWaveChunkMissing:
            return "a part of the wave file is missing or cut short";
        default:
            return FileCanBeOpened(cQLString(path)) ? "its format cannot be read in full"
                                                    : "it is missing or cannot be read";
    }
}
