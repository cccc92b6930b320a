#include "framework/sound/cJXSndSys.h"

bool cJXSndSys::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXSndSys)
        return Answer(out, static_cast<cIJXSndSys*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

uint32_t cJXSndSys::AddSound(const char* name) {
    const uint32_t id = mNextId++;
    mSounds.emplace(id, name != nullptr ? name : "");
    return id;
}

std::string cJXSndSys::GetSoundName(uint32_t soundId) const {
    const auto it = mSounds.find(soundId);
    return it != mSounds.end() ? it->second : std::string();
}

bool cJXSndSys::PlaySoundById(uint32_t soundId, uint32_t volume, uint32_t loop) {
    const bool found = mSounds.count(soundId) != 0;
    mCalls.push_back(Call{Call::kPlay, soundId, volume, loop, found});
    return found;
}

bool cJXSndSys::RemoveSoundById(uint32_t soundId, bool release) {
    const bool found = mSounds.erase(soundId) != 0;
    mCalls.push_back(Call{Call::kRemove, soundId, release ? 1u : 0u, 0, found});
    return found;
}
