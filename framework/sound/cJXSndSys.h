// The sound system (service 500000). The framework constructor creates it; its shut-down deletes it.
// It opens the host's mixer, keeps a registry of sounds by key, unloads idle sounds and creates sounds.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/core/cJXSystemService.h"
#include "framework/core/cQLStopwatch.h"
#include "host/DirectSound.h"

class cJXSnd;
class cJXSnd3DListener;
class cIJXSnd3D;
class cIJXString;

class cIJXSndSys : public cIJXUnknown {
public:
    // The sound system's first operation: deleted through it by the framework's shut-down.
    virtual ~cIJXSndSys() = default;
};

constexpr int32_t kSoundSystemServiceId = 500000;
// The idle sweep looks at this many sounds at a time, and unloads only sounds below this priority.
constexpr int32_t kIdleSweepSounds = 10;
constexpr int32_t kIdleKeepPriority = 8;
constexpr int32_t kIdlePeriodMinimumMs = 5000;
constexpr int32_t kIdleUnloadingOff = -1;

// One device the enumeration reported. Nothing reads these back.
struct SoundDeviceInfo {
    bool primary;
    std::string description;
    std::string module;
};

class cJXSndSys : public cIJXSndSys, public cJXSystemService {
public:
    cJXSndSys();
    ~cJXSndSys() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // Owned by the framework, which deletes it at shut-down.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override;
    bool Shutdown() override;
    bool Suspend() override { return Shutdown(); }
    bool Resume() override { return true; }
    bool OnTick(uint32_t pass) override;

    cIJXSystemService* GetServicePart() { return this; }

    cJXSnd* GetPrimarySound() const { return mPrimarySound; }
    int32_t GetMasterVolume() const;
    bool SetMasterVolume(int32_t volume);
    bool SetPrimaryFormat(uint32_t bitsPerSample, uint32_t samplesPerSecond, uint32_t channels);

    // The registry: sounds by their key, without references.
    bool AddSound(cJXSnd* sound);
    bool RemoveSound(cJXSnd* sound, bool release);
    bool RemoveSoundByKey(uint32_t key, bool release);
    bool RemoveAllSounds(bool release);
    bool HasSound(const cJXSnd* sound);
    bool HasKey(uint32_t key);
    cJXSnd* FindSound(uint32_t key);
    cJXSnd* GetSound(uint32_t key) { return FindSound(key); }
    uint32_t GetSoundCount();

    void StartIdleTimer(int32_t milliseconds);
    void StopIdleTimer();
    int32_t GetIdlePeriod() const { return mIdlePeriod; }
    void UnloadIdleSounds();

    // A sound with that source, initialised, with one reference.
    cJXSnd* CreateSound(const cIJXString* name, int32_t kind);
    // An empty sound, initialised, with no reference: the caller adds the first.
    cJXSnd* CreateSound();
    // The registered sound's Play (volume, loop, restart); false when the key is not registered.
    bool PlaySound(uint32_t key, int32_t volume, bool loop);

    // A 3D sound with that source, initialised, with no reference.
    cIJXSnd3D* CreateSound3D(const cIJXString* name, int32_t kind);
    // An empty 3D sound, initialised, with one reference.
    cIJXSnd3D* CreateSound3D();
    // The listener, made and attached on the first call.
    cJXSnd3DListener* GetListener();
    // False when the system has a listener already; otherwise keeps this one, with a reference.
    bool SetListener(cJXSnd3DListener* listener);
    bool ReleaseListener();
    cJXSnd3DListener* GetListenerIfAny() const { return mListener; }

    bool Is3DEnabled() const { return m3DEnabled; }
    void Set3DEnabled(bool on) { m3DEnabled = on; }
    bool IsInitialized() const { return mInitialized; }
    void SetInitialized(bool on) { mInitialized = on; }
    bool HasDevice() const { return mDirectSound != nullptr; }
    const std::vector<SoundDeviceInfo>& GetDevices() const { return mDevices; }

private:
    static BOOL EnumerateDevice(void* guid, const char* description, const char* module, void* context);
    void GiveDeviceBack();

    bool mInitialized = false;
    bool m3DEnabled = true;
    IDirectSound* mDirectSound = nullptr;
    DSCAPS* mCaps;
    cJXSnd* mPrimarySound = nullptr;
    cJXSnd3DListener* mListener = nullptr;
    uint32_t mBitDepth = 16;
    uint32_t mRate = 22050;
    uint32_t mChannels = 2;
    // Ordered by key, so that the idle sweep walks the sounds in one order every run.
    std::map<uint32_t, cJXSnd*> mSounds;
    uint32_t mSweepCursor = 0;  // the key where the next sweep starts
    cQLStopwatch mIdleWatch{kStopwatchMilliseconds};
    int32_t mIdlePeriod = kIdleUnloadingOff;
    cQLCriticalSection mLock;
    std::vector<SoundDeviceInfo> mDevices;
};
