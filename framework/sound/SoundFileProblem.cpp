/*
 * Puts a sound file's failure into words and reports wave files that are cut short.
 * SoundFileProblem rules out an empty path and a path that is no file before it opens the wave,
 * then turns the wave's error into a phrase. ReportWaveCutShort works apart from it and remembers
 * the paths already reported.
 */
#include "framework/sound/SoundFileProblem.h"

#include <mutex>
#include <set>

#include "framework/platform/LoadProblem.h"
#include "framework/platform/cQLFile.h"
#include "framework/sound/cJXWave.h"
#include "host/Files.h"
#include "host/ShownName.h"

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
            // Other errors are told apart by a second open: if that works, the format is to blame.
            return FileCanBeOpened(cQLString(path)) ? "its format cannot be read in full"
                                                    : "it is missing or cannot be read";
    }
}

void ReportWaveCutShort(const char* path, uint32_t stored, uint32_t held) {
    static std::mutex guard;
    static std::set<std::string> said;
    {
        // The lock covers only the set, so it is not held during the report.
        std::lock_guard lock(guard);
        if (!said.insert(path).second)
            return;
    }
    ReportLoadProblem("sound \"" + host::ShownName(path) + "\": the wave file is cut short: its data chunk says " +
                      std::to_string(stored) + " bytes and the file holds " + std::to_string(held) +
                      " of them; those are played");
}
