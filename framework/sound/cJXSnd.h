// One playable sound: a wave file loaded whole into a buffer or streamed through a small circular
// buffer refilled on the timer thread, with up to eight voices, volume (0..1024), pan, frequency,
// fades and a completion callback.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/cIJXString.h"
#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLCallbackTimer.h"
#include "framework/core/cQLCriticalSection.h"
#include "framework/core/cQLString.h"
#include "framework/sound/SoundStream.h"
#include "host/DirectSound.h"

using SoundCompletionCallback = void (*)(uint32_t data);

constexpr int32_t kSoundFullVolume = 1024;
constexpr int32_t kSoundCentrePan = 512;
constexpr int32_t kSoundVoices = 8;
constexpr uint32_t kDefaultStreamThreshold = 262144;
// Source kinds.
constexpr int32_t kSourceLoadWhole = 0;
constexpr int32_t kSourceStream = 1;
constexpr int32_t kSourceStreamWhenLarge = 2;
// Play modes (0: the sound's default mode).
constexpr int32_t kPlayRestart = 1;
constexpr int32_t kPlayKeep = 2;
constexpr int32_t kPlayOverlap = 3;
// GetState and GetStatus answers.
constexpr int32_t kSoundStateNoStream = 3;
constexpr int32_t kSoundStatusNoKey = 5;
// From this priority on the device chooses where a buffer lives (hardware when it can).
constexpr int32_t kPriorityDeviceChooses = 10;
constexpr uint32_t kStreamRefillMs = 192;
constexpr uint32_t kStreamRefillResolutionMs = 16;
constexpr uint32_t kSoundBufferFlags =
    DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;

class cIJXSnd : public cIJXUnknown {
public:
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool SetSource(const char* characters, uint32_t length, int32_t kind) = 0;
    virtual bool SetSourceString(const cIJXString* name, int32_t kind) = 0;
    virtual bool Play(int32_t volume, bool loop, int32_t mode) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool Stop() = 0;
    virtual bool StopAllVoices() = 0;
    virtual int32_t GetState() = 0;
    virtual int32_t GetStatus() = 0;
    virtual uint32_t GetStreamThreshold() = 0;
    virtual bool SetStreamThreshold(uint32_t bytes) = 0;
    virtual bool SetSourceKind(int32_t kind) = 0;
    virtual int32_t GetVoiceCount() = 0;
    virtual uint32_t GetKey() = 0;
    virtual void SetKey(uint32_t key) = 0;
    virtual bool IsLoaded() = 0;
    virtual bool Load() = 0;
    virtual bool Unload() = 0;
    virtual bool SetCompletionCallback(SoundCompletionCallback callback, uint32_t data) = 0;
    virtual bool ClearCompletionCallback() = 0;
    virtual int32_t GetTimeRemaining() = 0;
    virtual int32_t GetVolume() = 0;
    virtual bool SetVolume(int32_t volume) = 0;
    virtual bool Fade(int32_t from, int32_t to, uint32_t duration, bool asynchronous) = 0;
    virtual int32_t GetPan() = 0;
    virtual bool SetPan(int32_t pan) = 0;
    virtual uint32_t GetFrequency() = 0;
    virtual bool SetFrequency(uint32_t hertz) = 0;
    virtual uint32_t GetOriginalFrequency() = 0;
    virtual uint32_t GetPlayPosition() = 0;
    virtual bool SetPlayPosition(uint32_t bytes) = 0;
    virtual int32_t GetPriority() = 0;
    virtual void SetPriority(int32_t priority) = 0;

protected:
    ~cIJXSnd() = default;
};

// The device attenuation for a volume of 0..1024 (already scaled by the master volume): -10000 for 0,
// 0 for 1024, otherwise -100 x log2(1024 / e) truncated toward zero.
LONG SoundAttenuation(int32_t effectiveVolume);
// Pan 0..1024 onto the device's -10000..10000, with 512 the centre.
LONG SoundDevicePan(int32_t pan);

class cJXSnd : public cIJXSnd {
public:
    cJXSnd();
    cJXSnd(const char* source, int32_t kind);
    virtual ~cJXSnd();
    cJXSnd(const cJXSnd&) = delete;
    cJXSnd& operator=(const cJXSnd&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    bool Init() override;
    bool Shutdown() override;
    bool SetSource(const char* characters, uint32_t length, int32_t kind) override;
    bool SetSourceString(const cIJXString* name, int32_t kind) override;
    bool Play(int32_t volume, bool loop, int32_t mode) override;
    bool IsPlaying() override;
    bool Stop() override;
    bool StopAllVoices() override;
    int32_t GetState() override;
    int32_t GetStatus() override;
    uint32_t GetStreamThreshold() override;
    bool SetStreamThreshold(uint32_t bytes) override;
    bool SetSourceKind(int32_t kind) override;
    int32_t GetVoiceCount() override;
    uint32_t GetKey() override { return mKey; }
    void SetKey(uint32_t key) override { mKey = key; }
    bool IsLoaded() override { return mVoices[0] != nullptr; }
    bool Load() override;
    bool Unload() override;
    bool SetCompletionCallback(SoundCompletionCallback callback, uint32_t data) override;
    bool ClearCompletionCallback() override;
    int32_t GetTimeRemaining() override;
    int32_t GetVolume() override { return mVolume; }
    bool SetVolume(int32_t volume) override;
    bool Fade(int32_t from, int32_t to, uint32_t duration, bool asynchronous) override;
    int32_t GetPan() override;
    bool SetPan(int32_t pan) override;
    uint32_t GetFrequency() override;
    bool SetFrequency(uint32_t hertz) override;
    uint32_t GetOriginalFrequency() override { return mFormat.nSamplesPerSec; }
    uint32_t GetPlayPosition() override;
    bool SetPlayPosition(uint32_t bytes) override;
    int32_t GetPriority() override { return mPriority; }
    void SetPriority(int32_t priority) override { mPriority = priority; }

    uint32_t SetStreamFactor(uint32_t factor);
    bool LoadFromFile();
    bool PrimeStream(bool reopen);
    bool IsLargeFile();
    bool PlayStream(bool loop, bool reopen);
    bool StopStream();
    bool GetFreeVoice(IDirectSoundBuffer** voice);
    // A 3D sound creates and releases its buffer its own way.
    virtual bool CreateBuffer(const DSBUFFERDESC* description);
    bool CreatePrimaryBuffer();
    virtual bool ReleaseBuffer();
    bool OpenStream(bool stopIfPlaying);

    // For the sound system: the primary sound's format; for tests: what the sound holds.
    void SetFormat(const WAVEFORMATEX& format) { mFormat = format; }
    const WAVEFORMATEX& GetFormat() const { return mFormat; }
    IDirectSoundBuffer* GetVoice(int32_t index) const { return mVoices[index]; }
    const SoundStream* GetStream() const { return mStream; }
    bool IsStreamed() const { return mStreamed; }
    bool IsLooping() const { return mLoop; }
    const cQLString& GetSource() const { return mSource; }
    uint32_t GetDataBytes() const { return mDataBytes; }
    int32_t GetRefCount() const { return mRefCount; }

protected:
    // The flags of a buffer as the sound's priority places it: software below the priority at which
    // the device may choose.
    DWORD ForPriority(DWORD flags) const;
    // The description of a buffer for the whole loaded file, with the given flags.
    DSBUFFERDESC DefaultDescription(DWORD flags);
    DWORD GetBufferFlags() const { return mBufferFlags; }
    IDirectSoundBuffer** VoiceSlot(int32_t index) { return &mVoices[index]; }
    cQLCriticalSection& SoundLock() { return mLock; }
    // Keeps the volume the sound reports without touching the device.
    void StoreVolume(int32_t volume) { mVolume = volume; }

private:
    static void RefillProc(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
    static uint32_t CompletionProc(uint32_t handle);
    static uint32_t FadeProc(uint32_t handle);
    void Refill();
    void FadeStep();
    void CompletionTick();
    void KillRefillTimer();
    bool FillFromWave(uint8_t* region, uint32_t bytes, bool* endOfData, uint32_t* read);
    void FillSilence(uint8_t* region, uint32_t bytes) const;

    uint32_t mKey = 0;
    cQLString mSource;
    bool mLoop = false;
    bool mStreamed = false;
    int32_t mVolume = kSoundFullVolume;
    bool mSourceChanged = false;
    uint32_t mCallbackData = 0;
    int32_t mDefaultMode = kPlayRestart;
    int32_t mPriority = 1;
    cQLCriticalSection mLock;
    bool mPeriodBegun = false;
    cQLCallbackTimer mCompletionTimer;
    cQLCallbackTimer* mFadeTimer = nullptr;
    int32_t mFadeStep = 0;
    int32_t mFadeTarget = 0;
    std::atomic<SoundCompletionCallback> mCompletionCallback{nullptr};
    int32_t mSourceKind = kSourceLoadWhole;
    IDirectSoundBuffer* mVoices[kSoundVoices] = {};
    IDirectSoundBuffer* mPlayingVoice = nullptr;
    uint32_t mDataBytes = 0;
    WAVEFORMATEX mFormat{};
    SoundStream* mStream = nullptr;
    bool mStreamPrimed = false;
    uint32_t mStreamFactor = 1;
    uint32_t mBufferFlags = kSoundBufferFlags;
    std::atomic<int32_t> mRefCount{0};
    // The timers carry 32-bit values: each sound is found again by a handle of its own.
    uint32_t mHandle;
};
