// The sound system (service 500000). The framework constructor creates it; its shut-down deletes it.
// Stand-in: sounds are only registered and every call is recorded, nothing is heard; the sound buffers,
// 3D sounds and streaming over the audio mixer replace it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/core/cJXSystemService.h"

class cIJXSndSys : public cIJXUnknown {
public:
    // The sound system's first operation: deleted through it by the framework's shut-down.
    virtual ~cIJXSndSys() = default;
};

constexpr int32_t kSoundSystemServiceId = 500000;

class cJXSndSys : public cIJXSndSys, public cJXSystemService {
public:
    cJXSndSys() : cJXSystemService(kSoundSystemServiceId) {}

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // Owned by the framework, which deletes it at shut-down.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    cIJXSystemService* GetServicePart() { return this; }

    // Adds a sound and answers the id it is known by. Only its name (the file it came from) is kept,
    // for the record; no sound data.
    uint32_t AddSound(const char* name = "");
    // The name a sound was added with; empty for an id that has no sound.
    std::string GetSoundName(uint32_t soundId) const;
    // Plays the sound registered under the id from the start (a playing one restarts); volume 1024
    // leaves it unchanged, loop 0 plays it once. False when no sound has the id.
    bool PlaySoundById(uint32_t soundId, uint32_t volume, uint32_t loop);
    // Removes the sound registered under the id, releasing it first when asked. False when no sound has
    // the id.
    bool RemoveSoundById(uint32_t soundId, bool release);

    // What was asked of the sound system, in order.
    struct Call {
        enum Kind { kPlay, kRemove } kind;
        uint32_t soundId;
        uint32_t volume;
        uint32_t loop;
        bool result;
    };
    const std::vector<Call>& GetCalls() const { return mCalls; }
    void ClearCalls() { mCalls.clear(); }

private:
    std::map<uint32_t, std::string> mSounds;
    uint32_t mNextId = 1;
    std::vector<Call> mCalls;
};
