// The wave-name resources ('FWAV') of a resource file: each holds the NUL-terminated name of a wave file
// in the shell's sound folder, under the id a tree's "Play Sound" names. The game plays them; the
// editor lists them for the sound dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MacHandle;
class iResFile;

constexpr uint32_t kWaveFileStringType = 0x46574156;  // 'FWAV'

// Copies the NUL-terminated name a wave-name resource holds, bounded by the resource's size and the
// 256 bytes of `out`. False when the name is longer than 255 characters (what fits is copied).
bool CopyWaveName(MacHandle* handle, char* out);
// Why the wave-name resource holds no one whole name (NulEndedTextsDamage); empty when it does (an empty
// name too, which plays nothing). A damaged one names no file to play.
std::string WaveNameDamage(const MacHandle* handle);

// The in-memory form of one wave-name resource.
struct WaveNameEntry {
    int32_t mId = 0;
    char mName[256] = {};

    bool Load(iResFile* file, int32_t id);
};

// Appends every wave-name resource of the file, in index order. A resource the file cannot give, or a
// name longer than 255 characters (its first 255 are kept), is said naming the file and the
// reason; false when there was such a problem.
bool LoadWaveNameList(iResFile* file, std::vector<WaveNameEntry>& list);
