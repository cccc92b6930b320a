/*
 * Places a sound in space in one of two modes. CreateBuffer picks the mode and records it in
 * mHardware3D, which the position, velocity and distance methods then consult. In hardware mode
 * they work on the buffer's DirectSound 3D interface, and positions and velocities stay deferred
 * until the listener's device commits them, as Play does. In software mode SetPosition turns the
 * distance to the listener into mAttenuation, which is subtracted from the volume on its way to
 * the base class while the requested volume stays the reported one.
 */
#include "framework/sound/cJXSnd3D.h"

#include <algorithm>
#include <cmath>

#include "framework/core/InterfaceIds.h"
#include "framework/sound/SoundGlobals.h"
#include "framework/sound/cJXSnd3DListener.h"
#include "framework/sound/cJXSndSys.h"

cJXSnd3D::cJXSnd3D() {
    SetDefaults();
}

cJXSnd3D::cJXSnd3D(const char* source, int32_t kind) : cJXSnd(source, kind) {
    SetDefaults();
}

// The release has to happen here: by the time the base destructor runs, a virtual call no longer
// reaches this class's ReleaseBuffer.
cJXSnd3D::~cJXSnd3D() {
    // The 3D interfaces go before the voices they belong to.
    ReleaseBuffer();
}

void cJXSnd3D::SetDefaults() {
    cJXSnd::SetPriority(kPriorityDeviceChooses);
}

// On success the caller owns one more reference and must Release it; for a null out or an unknown
// id nothing is counted, and *out is left as it was.
bool cJXSnd3D::QueryInterface(uint32_t id, void** out) {
    if (out == nullptr)
        return false;
    // This class contains cIJXSnd twice, so the cast goes through cJXSnd to name one copy. Both
    // ids therefore yield the same pointer.
    if (id == kIID_cIJXUnknown || id == kIID_cIJXSnd)
        *out = static_cast<cIJXSnd*>(static_cast<cJXSnd*>(this));
    else if (id == kIID_cIJXSnd3D)
        *out = static_cast<cIJXSnd3D*>(this);
    else
        return false;
    AddRef();
    return true;
}

bool cJXSnd3D::Play(int32_t volume, bool loop, int32_t mode) {
    // Commits the deferred positions and velocities first, so that the sound starts from where it
    // was last put.
    if (gSoundListener != nullptr && gSoundListener->GetDevice() != nullptr)
        gSoundListener->GetDevice()->CommitDeferredSettings();
    if (!cJXSnd::Play(volume, loop, mode))
        return false;
    // A buffer made by this play starts at the device's full level: the distance set before counts.
    if (!mHardware3D && mAttenuation != 0)
        SetVolume(cJXSnd::GetVolume());
    return true;
}

bool cJXSnd3D::SetVolume(int32_t volume) {
    if (mHardware3D)
        return cJXSnd::SetVolume(volume);
    // Clamping comes before the subtraction, so the stored volume stays within 0..1024. With an
    // attenuation of 300, a volume of 800 is passed down as 500 and still reported as 800.
    const int32_t kept = std::clamp(volume, 0, kSoundFullVolume);
    const bool answer = cJXSnd::SetVolume(kept - mAttenuation);
    StoreVolume(kept);
    return answer;
}

bool cJXSnd3D::GetPosition(float& x, float& y, float& z) {
    if (!mHardware3D) {
        x = mPosition[0], y = mPosition[1], z = mPosition[2];
        return true;
    }
    D3DVECTOR v{};
    if (m3DBuffers[0] == nullptr || m3DBuffers[0]->GetPosition(&v) != DS_OK)
        return false;
    x = v.x, y = v.y, z = v.z;
    return true;
}

// In hardware mode this needs an existing 3D buffer and fails without one. In software mode it is
// the one place where mAttenuation is computed, so a changed maximum distance counts from the next
// call. Without a listener the distance is measured from the origin.
bool cJXSnd3D::SetPosition(float x, float y, float z) {
    if (mHardware3D)
        return m3DBuffers[0] != nullptr && m3DBuffers[0]->SetPosition(x, y, z, DS3D_DEFERRED) == DS_OK;
    mPosition[0] = x, mPosition[1] = y, mPosition[2] = z;
    const float* listener = gSoundListener != nullptr ? gSoundListener->GetStoredPosition() : nullptr;
    const float lx = listener != nullptr ? listener[0] : 0.0f;
    const float ly = listener != nullptr ? listener[1] : 0.0f;
    const float lz = listener != nullptr ? listener[2] : 0.0f;
    const double d = std::sqrt(double(x - lx) * (x - lx) + double(y - ly) * (y - ly) + double(z - lz) * (z - lz));
    // At 500 units and the default maximum of 5000 this gives 500 x 6000 / 5000 = 600, so a volume
    // of 1024 is passed down as 424. About 853 units already take off the full 1024.
    mAttenuation = static_cast<int32_t>(d * kSound3DAttenuationScale / mMaxDistance);
    const int32_t volume = cJXSnd::GetVolume();
    cJXSnd::SetVolume(volume - mAttenuation);
    // Restores the requested volume, so that the next move subtracts from it and not from an
    // already reduced value.
    StoreVolume(volume);
    return true;
}

// Software mode keeps no velocity: the zeroed vector is returned with true.
bool cJXSnd3D::GetVelocity(float& x, float& y, float& z) {
    D3DVECTOR v{};
    if (mHardware3D && (m3DBuffers[0] == nullptr || m3DBuffers[0]->GetVelocity(&v) != DS_OK))
        return false;
    x = v.x, y = v.y, z = v.z;
    return true;
}

bool cJXSnd3D::SetVelocity(float x, float y, float z) {
    if (!mHardware3D)
        return true;
    return m3DBuffers[0] != nullptr && m3DBuffers[0]->SetVelocity(x, y, z, DS3D_DEFERRED) == DS_OK;
}

bool cJXSnd3D::GetPositionAndVelocity(float& x, float& y, float& z, float& vx, float& vy, float& vz) {
    return GetPosition(x, y, z) && GetVelocity(vx, vy, vz);
}

bool cJXSnd3D::SetPositionAndVelocity(float x, float y, float z, float vx, float vy, float vz) {
    if (!mHardware3D)
        return SetPosition(x, y, z);
    SetPosition(x, y, z);
    return SetVelocity(vx, vy, vz);
}

bool cJXSnd3D::SetDistanceRange(int32_t index) {
    // Indexes outside the table are pulled to its ends: 0 acts as 1 and 12 as 10.
    index = std::clamp(index, 1, 10);
    float factor = 1.0f;
    if (gSoundListener != nullptr)
        gSoundListener->GetDistanceFactor(factor);
    // Dividing by the listener's factor turns metres into world units: index 3 with a factor of 2
    // gives a minimum of 25 and a maximum of 2500.
    const float minimum = kSound3DRanges[index - 1] / factor;
    const bool minSet = SetMinDistance(minimum);
    // The maximum is set before minSet is tested, so it is applied even when setting the minimum
    // failed.
    return SetMaxDistance(minimum * kSound3DMaxPerMin) && minSet;
}

bool cJXSnd3D::GetMinDistance(float& distance) {
    return mHardware3D && m3DBuffers[0] != nullptr && m3DBuffers[0]->GetMinDistance(&distance) == DS_OK;
}

bool cJXSnd3D::SetMinDistance(float distance) {
    // Stored whatever the mode, so CreateBuffer can hand the value to a 3D buffer made later.
    mMinDistance = distance;
    if (!mHardware3D)
        return true;
    return m3DBuffers[0] != nullptr && m3DBuffers[0]->SetMinDistance(distance, DS3D_IMMEDIATE) == DS_OK;
}

bool cJXSnd3D::GetMaxDistance(float& distance) {
    return mHardware3D && m3DBuffers[0] != nullptr && m3DBuffers[0]->GetMaxDistance(&distance) == DS_OK;
}

bool cJXSnd3D::SetMaxDistance(float distance) {
    mMaxDistance = distance;
    if (!mHardware3D)
        return true;
    return m3DBuffers[0] != nullptr && m3DBuffers[0]->SetMaxDistance(distance, DS3D_IMMEDIATE) == DS_OK;
}

// Tries a 3D buffer when the sound system allows it and otherwise falls back to a plain one from
// the base class. It works on a copy, leaving the caller's description unchanged.
bool cJXSnd3D::CreateBuffer(const DSBUFFERDESC* description) {
    const bool enabled = gSoundSystem != nullptr && gSoundSystem->Is3DEnabled();
    DSBUFFERDESC made = description != nullptr ? *description : DefaultDescription(GetBufferFlags());
    if (!enabled) {
        mHardware3D = false;
        made.dwFlags = (made.dwFlags & ~kSound3DBufferFlags) | DSBCAPS_CTRLPAN;
        return cJXSnd::CreateBuffer(&made);
    }
    made.dwSize = kDSBufferDescBytes;
    // A caller's description loses pan control here, because DirectSound does not accept it
    // together with 3D control on one buffer.
    made.dwFlags = description != nullptr ? (ForPriority(made.dwFlags) & ~DSBCAPS_CTRLPAN) | kSound3DBufferFlags
                                          : ForPriority(made.dwFlags | kSound3DBufferFlags);
    IDirectSoundBuffer** voice = VoiceSlot(0);
    void* buffer3D = nullptr;
    if (gDirectSound != nullptr && gDirectSound->CreateSoundBuffer(&made, voice, nullptr) == DS_OK &&
        (*voice)->QueryInterface(IID_IDirectSound3DBuffer, &buffer3D) == DS_OK) {
        m3DBuffers[0] = static_cast<IDirectSound3DBuffer*>(buffer3D);
        // Must be set before the two calls below, which reach the device only in hardware mode.
        mHardware3D = true;
        SetMinDistance(mMinDistance);
        SetMaxDistance(mMaxDistance);
        return true;
    }
    // The device would not place it: a plain buffer, its distance imitated by its volume.
    if (*voice != nullptr) {
        (*voice)->Release();
        *voice = nullptr;
    }
    // The voice slot is empty again at this point, and the 3D flags come off so that the base
    // class asks for an ordinary buffer.
    mHardware3D = false;
    made.dwFlags = (made.dwFlags & ~kSound3DBufferFlags) | DSBCAPS_CTRLPAN;
    return cJXSnd::CreateBuffer(&made);
}

// Nulling each pointer lets this run again, as the destructor does, without releasing twice.
// mHardware3D keeps its value, so a released hardware sound refuses SetPosition until CreateBuffer
// has made a new buffer.
bool cJXSnd3D::ReleaseBuffer() {
    cQLLock lock(&SoundLock());
    for (IDirectSound3DBuffer*& buffer : m3DBuffers) {
        if (buffer != nullptr)
            buffer->Release();
        buffer = nullptr;
    }
    return cJXSnd::ReleaseBuffer();
}
