/*
 * Opens DirectSound, keeps a looping primary buffer playing and shares both through global
 * pointers. Init either reaches that state, settles for running silent, or fails, and the last two
 * give the device back. Sounds are registered by key in a map guarded by mLock, and OnTick uses
 * the same map to unload idle sounds a few at a time. The 3D listener is created on demand and
 * held with one reference. Shutdown releases sounds and listener before the primary buffer and the
 * device.
 */
#include "framework/sound/cJXSndSys.h"

#include <cstring>
#include <new>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXString.h"
#include "framework/sound/SoundGlobals.h"
#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSnd3D.h"
#include "framework/sound/cJXSnd3DListener.h"

IDirectSound* gDirectSound = nullptr;
cJXSndSys* gSoundSystem = nullptr;
IDirectSoundBuffer* gPrimaryBuffer = nullptr;

cJXSndSys::cJXSndSys() : cJXSystemService(kSoundSystemServiceId), mCaps(new DSCAPS{}) {
    // DirectSound requires dwSize to be filled in before GetCaps is called on the structure.
    mCaps->dwSize = sizeof(DSCAPS);
}

// Shutdown runs first, while the members it works on still exist.
cJXSndSys::~cJXSndSys() {
    Shutdown();
    delete mCaps;
    if (gSoundSystem == this)
        gSoundSystem = nullptr;
}

bool cJXSndSys::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXSndSys)
        return Answer(out, static_cast<cIJXSndSys*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

// DirectSound passes a null guid for the primary device. Null texts become empty strings, since a
// std::string cannot be built from null, and TRUE asks for the next device.
BOOL cJXSndSys::EnumerateDevice(void* guid, const char* description, const char* module, void* context) {
    static_cast<cJXSndSys*>(context)->mDevices.push_back(
        SoundDeviceInfo{guid == nullptr, description != nullptr ? description : "", module != nullptr ? module : ""});
    return TRUE;
}

// Returns true for a playing device and also for silent running, when there is no sound card or
// each cooperative level is refused. Failed enumeration, capabilities, primary buffer or playback
// return false. HasDevice tells the two successes apart.
bool cJXSndSys::Init() {
    if (IsInitialized())
        return true;
    bool result = false;
    // Linux: the mixer is part of the host; there is no library to load.
    mDevices.clear();
    if (DirectSoundEnumerateA(&cJXSndSys::EnumerateDevice, this) == DS_OK) {
        if (mPrimarySound == nullptr)
            mPrimarySound = new cJXSnd();
        // Bytes per sample frame: with the defaults, 2 channels * 16 bits / 8 = 4, which at 22050
        // frames makes 88200 bytes a second.
        const WORD align = static_cast<WORD>(mChannels * mBitDepth / 8);
        mPrimarySound->SetFormat(WAVEFORMATEX{WAVE_FORMAT_PCM, static_cast<WORD>(mChannels), mRate,
                                              mBitDepth / 8 * mChannels * mRate, align, static_cast<WORD>(mBitDepth),
                                              0});
        gSoundSystem = this;
        if (DirectSoundCreate(nullptr, &mDirectSound, nullptr) != DS_OK) {
            // No sound card: the game runs silent, as when every cooperative level is refused.
            mDirectSound = nullptr;
            result = true;
        } else if (mDirectSound->GetCaps(mCaps) == DS_OK) {
            // Linux: the mixer has no window of its own to attach to; any window will do.
            const bool level = mDirectSound->SetCooperativeLevel(nullptr, DSSCL_EXCLUSIVE) == DS_OK ||
                               mDirectSound->SetCooperativeLevel(nullptr, DSSCL_PRIORITY) == DS_OK ||
                               mDirectSound->SetCooperativeLevel(nullptr, DSSCL_NORMAL) == DS_OK;
            if (!level) {
                result = true;
            } else {
                gDirectSound = mDirectSound;
                if (mPrimarySound->CreatePrimaryBuffer()) {
                    gPrimaryBuffer = mPrimarySound->GetVoice(0);
                    // A primary buffer can be played only with the looping flag; keeping it
                    // running spares the mixer from stopping and starting between sounds.
                    if (gPrimaryBuffer->Play(0, 0, DSBPLAY_LOOPING) == DS_OK) {
                        SetInitialized(true);
                        return true;
                    }
                }
            }
        }
    }
    // Both silent running and failure arrive here, so no half-opened device stays behind. Silent
    // running is still marked initialised, and a later Init returns at once until Shutdown clears
    // the mark.
    GiveDeviceBack();
    SetInitialized(result);
    return result;
}

// The buffer goes before the device that made it, and the shared pointers are nulled along with
// the members. The primary sound object itself stays, so its volume can still be read and set.
void cJXSndSys::GiveDeviceBack() {
    if (mPrimarySound != nullptr)
        mPrimarySound->ReleaseBuffer();
    gPrimaryBuffer = nullptr;
    if (mDirectSound != nullptr)
        mDirectSound->Release();
    mDirectSound = nullptr;
    gDirectSound = nullptr;
}

// Also runs from Suspend and from the destructor, so it must cope with being called twice: the
// second time it finds an empty registry and null pointers.
bool cJXSndSys::Shutdown() {
    RemoveAllSounds(true);
    // Comes before the primary buffer is released, because the listener's device interface was
    // obtained from that buffer.
    ReleaseListener();
    if (mPrimarySound != nullptr) {
        mPrimarySound->Stop();
        mPrimarySound->ReleaseBuffer();
        delete mPrimarySound;
        mPrimarySound = nullptr;
    }
    // The shared pointers go too: a sound played after the shut-down must find no device.
    GiveDeviceBack();
    SetInitialized(false);
    return true;
}

bool cJXSndSys::OnTick(uint32_t /*pass*/) {
    // The switched-off value is negative and has to be ruled out before the cast to unsigned.
    if (mIdlePeriod != kIdleUnloadingOff && mIdleWatch.GetElapsed() > static_cast<uint64_t>(mIdlePeriod))
        UnloadIdleSounds();
    return true;
}

int32_t cJXSndSys::GetMasterVolume() const {
    return mPrimarySound != nullptr ? mPrimarySound->GetVolume() : kSoundFullVolume;
}

bool cJXSndSys::SetMasterVolume(int32_t volume) {
    return mPrimarySound != nullptr && mPrimarySound->SetVolume(volume);
}

// Stores the values even when it returns false for lack of a primary sound, so the next Init opens
// with them. For 16 bits, 44100 and 2 channels the frame is 4 bytes and the rate 176400 bytes a
// second.
bool cJXSndSys::SetPrimaryFormat(uint32_t bitsPerSample, uint32_t samplesPerSecond, uint32_t channels) {
    mBitDepth = bitsPerSample;
    mRate = samplesPerSecond;
    mChannels = channels;
    if (mPrimarySound == nullptr)
        return false;
    const WORD align = static_cast<WORD>(channels * bitsPerSample / 8);
    mPrimarySound->SetFormat(WAVEFORMATEX{WAVE_FORMAT_PCM, static_cast<WORD>(channels), samplesPerSecond,
                                          align * samplesPerSecond, align, static_cast<WORD>(bitsPerSample), 0});
    IDirectSoundBuffer* primary = mPrimarySound->GetVoice(0);
    return primary != nullptr && primary->SetFormat(&mPrimarySound->GetFormat()) == DS_OK;
}

// A key already present keeps its first sound and the answer is false. No reference is added here.
bool cJXSndSys::AddSound(cJXSnd* sound) {
    if (sound == nullptr)
        return false;
    cQLLock lock(&mLock);
    return mSounds.emplace(sound->GetKey(), sound).second;
}

// Searches by pointer, so it also works when the caller does not know the key the sound was
// registered under.
bool cJXSndSys::RemoveSound(cJXSnd* sound, bool release) {
    cQLLock lock(&mLock);
    for (auto it = mSounds.begin(); it != mSounds.end(); ++it) {
        if (it->second != sound)
            continue;
        // Erased before the Release, which may destroy the sound: the map must not keep a pointer
        // to it.
        mSounds.erase(it);
        if (release)
            sound->Release();
        return true;
    }
    return false;
}

bool cJXSndSys::RemoveSoundByKey(uint32_t key, bool release) {
    cQLLock lock(&mLock);
    const auto it = mSounds.find(key);
    if (it == mSounds.end())
        return false;
    cJXSnd* sound = it->second;
    mSounds.erase(it);
    if (release)
        sound->Release();
    return true;
}

bool cJXSndSys::RemoveAllSounds(bool release) {
    cQLLock lock(&mLock);
    std::map<uint32_t, cJXSnd*> sounds;
    // The registry is emptied before the first Release, so the loop walks a private map that
    // changes to mSounds cannot disturb.
    sounds.swap(mSounds);
    if (release)
        for (const auto& [key, sound] : sounds)
            sound->Release();
    return true;
}

// Compares addresses and never reads through the pointer passed in.
bool cJXSndSys::HasSound(const cJXSnd* sound) {
    cQLLock lock(&mLock);
    for (const auto& [key, registered] : mSounds)
        if (registered == sound)
            return true;
    return false;
}

bool cJXSndSys::HasKey(uint32_t key) {
    cQLLock lock(&mLock);
    return mSounds.count(key) != 0;
}

// The lock ends with the call and no reference is added, so the caller must see to it that the
// sound outlives its use.
cJXSnd* cJXSndSys::FindSound(uint32_t key) {
    cQLLock lock(&mLock);
    const auto it = mSounds.find(key);
    return it != mSounds.end() ? it->second : nullptr;
}

uint32_t cJXSndSys::GetSoundCount() {
    cQLLock lock(&mLock);
    return static_cast<uint32_t>(mSounds.size());
}

// Raises short periods to the minimum: 1000 becomes 5000, and so does -1, so switching off takes
// StopIdleTimer. A watch already running keeps its elapsed time under the new period.
void cJXSndSys::StartIdleTimer(int32_t milliseconds) {
    mIdlePeriod = milliseconds < kIdlePeriodMinimumMs ? kIdlePeriodMinimumMs : milliseconds;
    if (!mIdleWatch.IsRunning())
        mIdleWatch.Start();
}

void cJXSndSys::StopIdleTimer() {
    mIdlePeriod = kIdleUnloadingOff;
    mIdleWatch.Stop();
}

// Visits at most 10 sounds and continues next time from the key after the last one. With keys 1 to
// 25 the sweeps cover 1 to 10, 11 to 20, then 21 to 25 and 1 to 5, leaving the cursor at 6.
void cJXSndSys::UnloadIdleSounds() {
    cQLLock lock(&mLock);
    // Restarted before the empty check, so that an empty registry also waits a full period before
    // the next sweep.
    mIdleWatch.Reset();
    mIdleWatch.Start();
    if (mSounds.empty())
        return;
    // The cursor is a key, not an iterator, so it survives removals: if that key is gone, the
    // sweep starts at the next higher one.
    auto it = mSounds.lower_bound(mSweepCursor);
    // Capped by the number of sounds, so that wrapping round does not visit one twice in a sweep.
    const size_t count = mSounds.size() < static_cast<size_t>(kIdleSweepSounds) ? mSounds.size() : kIdleSweepSounds;
    for (size_t i = 0; i < count; ++i) {
        if (it == mSounds.end())
            it = mSounds.begin();
        cJXSnd* sound = it->second;
        // Unload must leave the registry entry in place, since the iterator to it is advanced
        // afterwards.
        if (!sound->IsPlaying() && sound->GetPriority() < kIdleKeepPriority)
            sound->Unload();
        ++it;
    }
    mSweepCursor = it == mSounds.end() ? 0 : it->first;
}

cJXSnd* cJXSndSys::CreateSound(const cIJXString* name, int32_t kind) {
    auto* sound = new cJXSnd();
    sound->Init();
    sound->SetSourceString(name, kind);
    sound->AddRef();
    return sound;
}

cJXSnd* cJXSndSys::CreateSound() {
    auto* sound = new cJXSnd();
    sound->Init();
    return sound;
}

bool cJXSndSys::PlaySound(uint32_t key, int32_t volume, bool loop) {
    cJXSnd* sound = FindSound(key);
    return sound != nullptr && sound->Play(volume, loop, kPlayRestart);
}

cIJXSnd3D* cJXSndSys::CreateSound3D(const cIJXString* name, int32_t kind) {
    auto* sound = new cJXSnd3D();
    sound->Init();
    sound->SetSourceString(name, kind);
    return sound->Get3DInterface();
}

cIJXSnd3D* cJXSndSys::CreateSound3D() {
    auto* sound = new cJXSnd3D();
    sound->Init();
    sound->AddRef();
    return sound->Get3DInterface();
}

// The reference added here belongs to the system; the caller gets the pointer without one of its
// own. A failed Attach is not passed on: the listener is returned all the same and works from its
// stored values.
cJXSnd3DListener* cJXSndSys::GetListener() {
    if (mListener != nullptr)
        return mListener;
    auto* listener = new cJXSnd3DListener(this);
    listener->Attach();
    listener->AddRef();
    mListener = listener;
    gSoundListener = listener;
    return listener;
}

// Takes the listener as it is, without attaching it to the device.
bool cJXSndSys::SetListener(cJXSnd3DListener* listener) {
    if (mListener != nullptr || listener == nullptr)
        return false;
    listener->AddRef();
    mListener = listener;
    gSoundListener = listener;
    return true;
}

bool cJXSndSys::ReleaseListener() {
    if (mListener == nullptr)
        return false;
    cJXSnd3DListener* listener = mListener;
    // Nulled before the Release, which may delete the listener. The listener's destructor clears
    // gSoundListener, so that pointer stays set while someone else holds a reference.
    mListener = nullptr;
    listener->Release();
    return true;
}
