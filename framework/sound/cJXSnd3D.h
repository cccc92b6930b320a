// A sound with a place in space, heard relative to the sound system's one listener. With the sound
// system's 3D switch on and a device that grants 3D buffers, positions and distances go to the
// device; otherwise the sound plays as a plain buffer and distance lowers its volume.
#pragma once

#include <cstdint>

#include "framework/sound/cJXSnd.h"

// Adds place, movement and audible range to the plain sound interface, so a holder of this pointer
// can also play and stop the sound. The implementation below answers true from the setters when it
// works without a 3D buffer, even where a value has no audible effect.
class cIJXSnd3D : public cIJXSnd {
public:
    virtual bool GetPosition(float& x, float& y, float& z) = 0;
    // On a 3D buffer the new place is deferred and is heard only after the listener's device
    // commits its settings. Otherwise the volume changes at once.
    virtual bool SetPosition(float x, float y, float z) = 0;
    virtual bool GetVelocity(float& x, float& y, float& z) = 0;
    virtual bool SetVelocity(float x, float y, float z) = 0;
    virtual bool GetPositionAndVelocity(float& x, float& y, float& z, float& vx, float& vy, float& vz) = 0;
    virtual bool SetPositionAndVelocity(float x, float y, float z, float vx, float vy, float vz) = 0;
    // Sets both distances from one index, 1 to 10; other values are clamped.
    virtual bool SetDistanceRange(int32_t index) = 0;
    // Answers false and leaves the argument alone when there is no 3D buffer to ask.
    virtual bool GetMinDistance(float& distance) = 0;
    virtual bool SetMinDistance(float distance) = 0;
    virtual bool GetMaxDistance(float& distance) = 0;
    virtual bool SetMaxDistance(float distance) = 0;

protected:
    // Protected, so nobody can delete a sound through this interface; holders give it up with
    // Release.
    ~cIJXSnd3D() = default;
};

// DirectSound makes a 3D sound no louder once it is nearer than the minimum distance. The software
// volume calculation does not use this value.
constexpr float kSound3DMinDistance = 10.0f;
// In software mode the maximum is the divisor of the attenuation: halving it doubles the volume
// lost at a given distance.
constexpr float kSound3DMaxDistance = 5000.0f;
// Volume units taken off per unit of distance, as a share of the maximum distance.
constexpr float kSound3DAttenuationScale = 6000.0f;
// The minimum distances of SetDistanceRange's indexes 1 to 10 (in metres); the maximum is 100 times it.
constexpr float kSound3DRanges[] = {1, 10, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr float kSound3DMaxPerMin = 100.0f;
// The 3D flags a buffer gains when the device is to place it.
constexpr DWORD kSound3DBufferFlags = DSBCAPS_CTRL3D | DSBCAPS_MUTE3DATMAXDISTANCE;

// Both bases bring their own cIJXSnd, each with its own set of virtual methods. An override here
// serves both, whereas cJXSnd's implementation alone would leave the copy inside cIJXSnd3D pure
// and this class abstract. That is why even unchanged methods are forwarded, and why a method
// added to cIJXSnd needs a forwarder here too.
class cJXSnd3D : public cJXSnd, public cIJXSnd3D {
public:
    cJXSnd3D();
    cJXSnd3D(const char* source, int32_t kind);
    ~cJXSnd3D() override;

    // 1 and the sound's id give the cJXSnd part, the 3D id the cIJXSnd3D part.
    bool QueryInterface(uint32_t id, void** out) override;
    // Both interfaces share the one count kept in cJXSnd, so a reference taken through either may
    // be released through the other.
    uint32_t AddRef() override { return cJXSnd::AddRef(); }
    uint32_t Release() override { return cJXSnd::Release(); }
    bool Play(int32_t volume, bool loop, int32_t mode) override;
    bool SetVolume(int32_t volume) override;
    // Refused in both modes, even though the plain fallback buffer is created with pan control.
    bool SetPan(int32_t) override { return false; }
    bool Init() override { return cJXSnd::Init(); }
    bool Shutdown() override { return cJXSnd::Shutdown(); }
    bool SetSource(const char* characters, uint32_t length, int32_t kind) override {
        return cJXSnd::SetSource(characters, length, kind);
    }
    bool SetSourceString(const cIJXString* name, int32_t kind) override { return cJXSnd::SetSourceString(name, kind); }
    bool IsPlaying() override { return cJXSnd::IsPlaying(); }
    bool Stop() override { return cJXSnd::Stop(); }
    bool StopAllVoices() override { return cJXSnd::StopAllVoices(); }
    int32_t GetState() override { return cJXSnd::GetState(); }
    int32_t GetStatus() override { return cJXSnd::GetStatus(); }
    uint32_t GetStreamThreshold() override { return cJXSnd::GetStreamThreshold(); }
    bool SetStreamThreshold(uint32_t bytes) override { return cJXSnd::SetStreamThreshold(bytes); }
    bool SetSourceKind(int32_t kind) override { return cJXSnd::SetSourceKind(kind); }
    int32_t GetVoiceCount() override { return cJXSnd::GetVoiceCount(); }
    uint32_t GetKey() override { return cJXSnd::GetKey(); }
    void SetKey(uint32_t key) override { cJXSnd::SetKey(key); }
    bool IsLoaded() override { return cJXSnd::IsLoaded(); }
    bool Load() override { return cJXSnd::Load(); }
    bool Unload() override { return cJXSnd::Unload(); }
    bool SetCompletionCallback(SoundCompletionCallback callback, uint32_t data) override {
        return cJXSnd::SetCompletionCallback(callback, data);
    }
    bool ClearCompletionCallback() override { return cJXSnd::ClearCompletionCallback(); }
    int32_t GetTimeRemaining() override { return cJXSnd::GetTimeRemaining(); }
    // Gives the volume as requested, before the distance is taken off; GetAttenuation tells how
    // much that is.
    int32_t GetVolume() override { return cJXSnd::GetVolume(); }
    bool Fade(int32_t from, int32_t to, uint32_t duration, bool asynchronous) override {
        return cJXSnd::Fade(from, to, duration, asynchronous);
    }
    int32_t GetPan() override { return cJXSnd::GetPan(); }
    uint32_t GetFrequency() override { return cJXSnd::GetFrequency(); }
    bool SetFrequency(uint32_t hertz) override { return cJXSnd::SetFrequency(hertz); }
    uint32_t GetOriginalFrequency() override { return cJXSnd::GetOriginalFrequency(); }
    uint32_t GetPlayPosition() override { return cJXSnd::GetPlayPosition(); }
    bool SetPlayPosition(uint32_t bytes) override { return cJXSnd::SetPlayPosition(bytes); }
    int32_t GetPriority() override { return cJXSnd::GetPriority(); }
    // Replaces the priority of 10 given at construction. CreateBuffer reads it when making a 3D
    // buffer, and below 10 the buffer is placed in software.
    void SetPriority(int32_t priority) override { cJXSnd::SetPriority(priority); }

    bool GetPosition(float& x, float& y, float& z) override;
    bool SetPosition(float x, float y, float z) override;
    bool GetVelocity(float& x, float& y, float& z) override;
    bool SetVelocity(float x, float y, float z) override;
    bool GetPositionAndVelocity(float& x, float& y, float& z, float& vx, float& vy, float& vz) override;
    bool SetPositionAndVelocity(float x, float y, float z, float vx, float vy, float vz) override;
    bool SetDistanceRange(int32_t index) override;
    bool GetMinDistance(float& distance) override;
    bool SetMinDistance(float distance) override;
    bool GetMaxDistance(float& distance) override;
    bool SetMaxDistance(float distance) override;

    bool CreateBuffer(const DSBUFFERDESC* description) override;
    bool ReleaseBuffer() override;

    cIJXSnd3D* Get3DInterface() { return this; }
    bool IsHardware3D() const { return mHardware3D; }
    int32_t GetAttenuation() const { return mAttenuation; }
    // These two work in either mode, unlike GetMinDistance and GetMaxDistance, which ask the
    // device.
    float GetStoredMinDistance() const { return mMinDistance; }
    float GetStoredMaxDistance() const { return mMaxDistance; }

private:
    // Shared by both constructors; it raises the priority from the base's 1 to the level where the
    // device chooses the buffer's place.
    void SetDefaults();

    // Owned references, released before the voices. CreateBuffer fills slot 0 alone, matching
    // voice 0; the others stay null.
    IDirectSound3DBuffer* m3DBuffers[kSoundVoices] = {};
    float mMinDistance = kSound3DMinDistance;
    float mMaxDistance = kSound3DMaxDistance;
    // False until CreateBuffer obtains a 3D interface, so a sound without a buffer yet follows the
    // software path.
    bool mHardware3D = false;
    // Volume units on the 0..1024 scale, though a distant sound can exceed 1024. It holds the
    // result of the last software SetPosition.
    int32_t mAttenuation = 0;
    // Written and read in software mode only; on a 3D buffer the device holds the position.
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
};
