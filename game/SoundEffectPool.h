// The pool of channels that object, person and tool sounds play on.
// Stand-in: no mixer is attached; a play is recorded (path, owner, loop flag) and keeps its channel busy
// until it is stopped or, for a sound played once, until FinishOneShots. The sound system's buffers
// played through the audio mixer replace it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/object/ObjectSounds.h"

class cIJXSndSys;
class iResFile;

constexpr uint32_t kWaveFileStringType = 0x46574156;  // 'FWAV'

struct SoundEffectChannel {
    bool mPlaying = false;
    bool mLooped = false;
    int32_t mOwner = 0;
    char mFileName[256] = {};
};

// The in-memory form of one wave-name resource.
struct WaveNameEntry {
    int32_t mId = 0;
    char mName[256] = {};

    bool Load(iResFile* file, int32_t id);
};

// Appends every wave-name resource of the file, in index order.
void LoadWaveNameList(iResFile* file, std::vector<WaveNameEntry>& list);

class SoundEffectPool : public ObjectSounds {
public:
    // One request made of the pool, in order.
    struct Request {
        enum Kind { kPlay, kStopOwner, kStopAll, kStopWave } kind;
        char path[256];
        int32_t owner;
        bool looped;
    };

    SoundEffectPool(cIJXSndSys* soundSystem, int16_t channelCount, const char* folder);
    ~SoundEffectPool() override;

    SoundEffectPool(const SoundEffectPool&) = delete;
    SoundEffectPool& operator=(const SoundEffectPool&) = delete;

    void SetOwnsSoundSystem(bool owns);
    // out = folder + the wave file named by the resource; false for id 0, a missing resource or an
    // empty name.
    bool GetWaveFileName(iResFile* file, int32_t id, char* out);
    // 1 when the sound started on a free channel; 0 when it could not be named or every channel is busy.
    int16_t PlayById(iResFile* file, int32_t id, bool looped, int32_t owner, int32_t volume) override;
    int16_t PlayByName(const char* name);
    void StopByWaveId(iResFile* file, int32_t id);
    void StopByOwner(int32_t owner) override;
    void StopAll();
    void EmptyHook() {}

    // Stand-in: every sound played once has reached its end; the mixer's end-of-sound notice replaces it.
    void FinishOneShots();

    // The most recent requests (at most kRequestLogLimit).
    static constexpr size_t kRequestLogLimit = 1024;
    const std::vector<Request>& GetRequests() const { return mRequests; }
    void ClearRequests() { mRequests.clear(); }
    int16_t GetCount() const { return mCount; }
    const SoundEffectChannel& GetChannel(int16_t index) const { return mChannels[index]; }

    // The pool the game world publishes; null when there is none (tests, tools).
    static SoundEffectPool* GetGamePool();
    static void SetGamePool(SoundEffectPool* pool);

private:
    int16_t PlayPath(const char* path, bool looped, int32_t owner);
    void Record(Request::Kind kind, const char* path, int32_t owner, bool looped);

    std::vector<SoundEffectChannel> mChannels;
    int16_t mCount;
    int16_t mOwnsSoundSystem = 0;
    char mFolder[256] = {};
    cIJXSndSys* mSoundSystem;
    std::vector<Request> mRequests;
};
