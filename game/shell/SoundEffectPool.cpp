#include "game/shell/SoundEffectPool.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "framework/platform/LoadProblem.h"
#include "framework/sound/SoundFileProblem.h"
#include "framework/sound/cJXSndSys.h"
#include "host/ShownName.h"
#include "resfile/files/iResFile.h"

namespace {

SoundEffectPool* gGamePool = nullptr;

}  // namespace

bool SoundEffectChannel::Holds(const char* path, bool looped) {
    if (!mSound.IsLoaded() || mSound.IsStreamed() || mSound.IsLooping() != looped || std::strcmp(mFileName, path) != 0)
        return false;
    host::FileVersion now;
    return !host::ReadFileVersion(path, &now) || host::SameFileVersion(mVersion, now);
}

int16_t SoundEffectChannel::Play(const char* path, bool looped, int32_t owner, int32_t volume) {
    // The same file again (footsteps, a chime) plays from what this channel already loaded, without
    // reading the file anew: a sound played many times a game hour costs no file reads.
    if (Holds(path, looped))
        return PlayHeld(looped, owner, volume);
    mSound.Unload();
    // Read before the load, so that a change while it reads shows next time.
    mVersion = host::FileVersion{};
    (void)host::ReadFileVersion(path, &mVersion);
    mSound.SetSource(path, static_cast<uint32_t>(std::strlen(path)), kSourceStreamWhenLarge);
    if (!mSound.Load()) {
        // The sound is not heard: the player hears of the file once a run.
        static std::set<std::string> said;
        if (said.insert(path).second) {
            const std::string problem = SoundFileProblem(path);
            ReportLoadProblem("sound \"" + host::ShownName(path) + "\" cannot be played: " +
                              (problem.empty() ? std::string("its sample format cannot be played") : problem));
        }
        return 0;
    }
    std::strncpy(mFileName, path, sizeof(mFileName) - 1);
    mFileName[sizeof(mFileName) - 1] = '\0';
    const bool played = mSound.Play(volume, looped, kPlayRestart);
    mOwner = owner;
    // Answers whether the sound is heard: a sound that loaded but would not start is not said played.
    return played ? 1 : 0;
}

int16_t SoundEffectChannel::PlayHeld(bool looped, int32_t owner, int32_t volume) {
    mOwner = owner;
    (void)mSound.SetVolume(volume);  // as a fresh buffer would start
    return mSound.Play(volume, looped, kPlayRestart) ? 1 : 0;
}

void SoundEffectChannel::StopAndUnload() {
    if (mSound.IsPlaying())
        mSound.Stop();
    mSound.Unload();
}

SoundEffectPool::SoundEffectPool(cIJXSndSys* soundSystem, int16_t channelCount, const char* folder)
    : mChannels(new SoundEffectChannel[channelCount > 0 ? channelCount : 0]),
      mCount(channelCount > 0 ? channelCount : 0),
      mSoundSystem(soundSystem) {
    if (mSoundSystem)
        mSoundSystem->AddRef();
    if (folder) {
        std::strncpy(mFolder, folder, sizeof(mFolder) - 1);
        mFolder[sizeof(mFolder) - 1] = '\0';
    }
}

SoundEffectPool::~SoundEffectPool() {
    if (gGamePool == this)
        gGamePool = nullptr;
    if (&GetObjectSounds() == this)
        SetObjectSounds(nullptr);
}

void SoundEffectPool::SetOwnsSoundSystem(bool owns) {
    if (mOwnsSoundSystem) {
        if (auto* system = dynamic_cast<cJXSndSys*>(mSoundSystem))
            system->Shutdown();
        mOwnsSoundSystem = 0;
    }
    if (owns && mSoundSystem)
        mOwnsSoundSystem = 1;
}

bool SoundEffectPool::GetWaveFileName(iResFile* file, int32_t id, char* out) {
    if (id == 0 || !file)
        return false;
    MacHandle* handle = file->GetResource(kWaveFileStringType, static_cast<int16_t>(id), nullptr);
    if (!handle)
        return false;
    char name[256];
    const bool whole = CopyWaveName(handle, name);
    // Random bytes or a cut name would name another file: a damaged one (said when its object loaded)
    // plays nothing.
    const bool damaged = !WaveNameDamage(handle).empty();
    (void)file->FreeResource(handle);  // the name is copied out
    if (name[0] == '\0' || !whole || damaged)
        return false;
    // The folder and the name together must fit the 255 characters of a path.
    if (std::strlen(mFolder) + std::strlen(name) > 255)
        return false;
    std::strcpy(out, mFolder);
    std::strcat(out, name);
    return true;
}

int16_t SoundEffectPool::PlayPath(const char* path, bool looped, int32_t owner) {
    // A free channel that still holds the sound plays it without a read; else the first free one loads it.
    SoundEffectChannel* free = nullptr;
    for (int16_t i = 0; i < mCount; ++i) {
        SoundEffectChannel& channel = mChannels[i];
        if (channel.IsPlaying())
            continue;
        if (channel.Holds(path, looped))
            return channel.PlayHeld(looped, owner, kSoundFullVolume);
        if (free == nullptr)
            free = &channel;
    }
    if (free == nullptr)
        return 0;
    // A file that could not be loaded is not read again until it changes.
    const auto unplayable = mUnplayable.find(path);
    host::FileVersion now;
    if (unplayable != mUnplayable.end() && host::ReadFileVersion(path, &now) &&
        host::SameFileVersion(unplayable->second, now))
        return 0;
    const int16_t played = free->Play(path, looped, owner, kSoundFullVolume);
    if (!free->mSound.IsLoaded())
        mUnplayable[path] = free->mVersion;
    else if (unplayable != mUnplayable.end())
        mUnplayable.erase(unplayable);
    return played;
}

int16_t SoundEffectPool::PlayById(iResFile* file, int32_t id, bool looped, int32_t owner, int32_t /*volume*/) {
    char path[256];
    if (!GetWaveFileName(file, id, path))
        return 0;
    return PlayPath(path, looped, owner);
}

int16_t SoundEffectPool::PlayByName(const char* name) {
    if (!name || std::strlen(mFolder) + std::strlen(name) > 255)
        return 0;
    char path[256];
    std::strcpy(path, mFolder);
    std::strcat(path, name);
    return PlayPath(path, false, 0);
}

void SoundEffectPool::StopByWaveId(iResFile* file, int32_t id) {
    char path[256];
    if (!GetWaveFileName(file, id, path))
        return;
    for (int16_t i = 0; i < mCount; ++i) {
        if (std::strcmp(mChannels[i].mFileName, path) != 0)
            continue;
        mChannels[i].StopAndUnload();
        return;
    }
}

void SoundEffectPool::StopByOwner(int32_t owner) {
    for (int16_t i = 0; i < mCount; ++i)
        if (mChannels[i].mOwner == owner)
            mChannels[i].mSound.Stop();
}

bool SoundEffectPool::GetSoundName(iResFile* file, int32_t id, char* out, int32_t size) {
    WaveNameEntry entry;
    if (size <= 0 || !entry.Load(file, id))
        return false;
    std::snprintf(out, static_cast<size_t>(size), "%s", entry.mName);
    return true;
}

void SoundEffectPool::StopAll() {
    for (int16_t i = 0; i < mCount; ++i)
        mChannels[i].mSound.Stop();
}

SoundEffectPool* SoundEffectPool::GetGamePool() {
    return gGamePool;
}

void SoundEffectPool::SetGamePool(SoundEffectPool* pool) {
    gGamePool = pool;
}
