// The pool of channels that object, person and tool sounds play on: each channel holds a sound of its
// own, and a new sound takes the first channel that is not playing (none is ever interrupted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/cJXSnd.h"
#include "host/Files.h"
#include "resfile/base/WaveNameList.h"
#include "sim/object/ObjectSounds.h"

class cIJXSndSys;
class iResFile;

struct SoundEffectChannel {
    cJXSnd mSound;  // never registered with the sound system
    int32_t mOwner = 0;
    char mFileName[256] = {};
    host::FileVersion mVersion;  // of the file when it was loaded

    // Whether the channel has this file loaded whole, looping as asked, and the file has not changed
    // since (it can play it without a read). A file gone since is still played from what was loaded.
    bool Holds(const char* path, bool looped);
    // 0 when the file cannot be loaded (the channel keeps its name and owner); else what Play answered.
    int16_t Play(const char* path, bool looped, int32_t owner, int32_t volume);
    // Plays what the channel holds again, for a caller that has just seen Holds answer true.
    int16_t PlayHeld(bool looped, int32_t owner, int32_t volume);
    void StopAndUnload();
    bool IsPlaying() { return mSound.IsPlaying(); }
};

class SoundEffectPool : public ObjectSounds {
public:
    SoundEffectPool(cIJXSndSys* soundSystem, int16_t channelCount, const char* folder);
    ~SoundEffectPool() override;

    SoundEffectPool(const SoundEffectPool&) = delete;
    SoundEffectPool& operator=(const SoundEffectPool&) = delete;

    void SetOwnsSoundSystem(bool owns);
    // out = folder + the wave file named by the resource; false for id 0, a missing resource or an
    // empty name.
    bool GetWaveFileName(iResFile* file, int32_t id, char* out);
    // 1 when the sound started on a free channel; 0 when it could not be named or loaded, or every
    // channel is busy.
    int16_t PlayById(iResFile* file, int32_t id, bool looped, int32_t owner, int32_t volume) override;
    int16_t PlayByName(const char* name) override;
    void StopByWaveId(iResFile* file, int32_t id);
    void StopByOwner(int32_t owner) override;
    // The wave name of the id through WaveNameEntry::Load.
    bool GetSoundName(iResFile* file, int32_t id, char* out, int32_t size) override;
    void StopAll();
    void EmptyHook() {}

    int16_t GetCount() const { return mCount; }
    SoundEffectChannel& GetChannel(int16_t index) { return mChannels[index]; }

    // The pool the game world publishes; null when there is none (tests, tools).
    static SoundEffectPool* GetGamePool();
    static void SetGamePool(SoundEffectPool* pool);

private:
    int16_t PlayPath(const char* path, bool looped, int32_t owner);

    // Files that could not be loaded, by path, with their version then: tried again only once changed.
    std::map<std::string, host::FileVersion> mUnplayable;
    std::unique_ptr<SoundEffectChannel[]> mChannels;
    int16_t mCount;
    int16_t mOwnsSoundSystem = 0;
    char mFolder[256] = {};
    cIJXSndSys* mSoundSystem;
};
