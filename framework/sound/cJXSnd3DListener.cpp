/*
 * Keeps the listener's state in its own fields and passes it to a DirectSound listener when Attach
 * has obtained one. Without a device the setters still succeed, and GetAll answers from the stored
 * vectors. With a device, velocity and orientation are sent deferred and take effect at the next
 * commit, which SetPosition and SetAll perform; Doppler, rolloff and distance factors apply at
 * once. The object counts its own references, and its destructor gives the device interface back.
 */
#include "framework/sound/cJXSnd3DListener.h"

#include "framework/core/InterfaceIds.h"
#include "framework/sound/SoundGlobals.h"
#include "framework/sound/cJXSndSys.h"

cJXSnd3DListener* gSoundListener = nullptr;

cJXSnd3DListener::cJXSnd3DListener(cJXSndSys* soundSystem) : mSoundSystem(soundSystem) {}

// Clears the shared pointer only when it points here, so destroying a second listener leaves the
// sound system's one reachable.
cJXSnd3DListener::~cJXSnd3DListener() {
    Detach();
    if (gSoundListener == this)
        gSoundListener = nullptr;
}

bool cJXSnd3DListener::QueryInterface(uint32_t id, void** out) {
    if (out == nullptr || (id != kIID_cIJXUnknown && id != kIID_cIJXSnd3DListener))
        return false;
    *out = static_cast<cIJXSnd3DListener*>(this);
    AddRef();
    return true;
}

// The count starts at 0, so a new listener needs an AddRef before its first Release; a Release at
// count 0 gives -1 and deletes the object too.
uint32_t cJXSnd3DListener::Release() {
    const int32_t count = --mRefCount;
    if (count <= 0) {
        delete this;
        return 0;
    }
    return static_cast<uint32_t>(count);
}

// Returns false only when a device listener was wanted and could not be had. With 3D switched off,
// no sound system, or a device already held, nothing is queried and the answer is true.
bool cJXSnd3DListener::Attach() {
    bool answer = true;
    if (mSoundSystem != nullptr && mSoundSystem->Is3DEnabled() && mDevice == nullptr) {
        void* device = nullptr;
        // A successful QueryInterface hands over a reference, which Detach releases.
        if (gPrimaryBuffer == nullptr || gPrimaryBuffer->QueryInterface(IID_IDirectSound3DListener, &device) != DS_OK)
            device = nullptr;
        mDevice = static_cast<IDirectSound3DListener*>(device);
        answer = mDevice != nullptr;
    }
    // Sends the unit chosen before the device existed; the stored code and factor come back
    // unchanged.
    SetDistanceUnits(mUnits, mDistanceFactor);
    return answer;
}

bool cJXSnd3DListener::Detach() {
    if (mDevice != nullptr)
        mDevice->Release();
    mDevice = nullptr;
    return true;
}

bool cJXSnd3DListener::GetPosition(float& x, float& y, float& z) {
    D3DVECTOR v{};
    if (mDevice == nullptr || mDevice->GetPosition(&v) != DS_OK)
        return false;
    x = v.x, y = v.y, z = v.z;
    return true;
}

bool cJXSnd3DListener::SetPosition(float x, float y, float z) {
    mPosition[0] = x, mPosition[1] = y, mPosition[2] = z;
    if (mDevice == nullptr)
        return true;
    // The commit applies whatever was deferred earlier as well, so a velocity or orientation set
    // before the position changes together with it.
    mDevice->SetPosition(x, y, z, DS3D_DEFERRED);
    return mDevice->CommitDeferredSettings() == DS_OK;
}

bool cJXSnd3DListener::GetVelocity(float& x, float& y, float& z) {
    D3DVECTOR v{};
    if (mDevice != nullptr && mDevice->GetVelocity(&v) != DS_OK)
        return false;
    x = v.x, y = v.y, z = v.z;
    return true;
}

// Velocity has no stored copy: without a device the values are dropped and the call still
// succeeds.
bool cJXSnd3DListener::SetVelocity(float x, float y, float z) {
    return mDevice == nullptr || mDevice->SetVelocity(x, y, z, DS3D_DEFERRED) == DS_OK;
}

bool cJXSnd3DListener::GetOrientation(float& fx, float& fy, float& fz, float& tx, float& ty, float& tz) {
    D3DVECTOR front{mFront[0], mFront[1], mFront[2]};
    D3DVECTOR top{mTop[0], mTop[1], mTop[2]};
    if (mDevice != nullptr && mDevice->GetOrientation(&front, &top) != DS_OK)
        return false;
    fx = front.x, fy = front.y, fz = front.z;
    tx = top.x, ty = top.y, tz = top.z;
    return true;
}

// The stored vectors are written only while there is no device; with one, the device holds the
// orientation and GetOrientation reads it there.
bool cJXSnd3DListener::SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz) {
    if (mDevice != nullptr)
        return mDevice->SetOrientation(fx, fy, fz, tx, ty, tz, DS3D_DEFERRED) == DS_OK;
    mFront[0] = fx, mFront[1] = fy, mFront[2] = fz;
    mTop[0] = tx, mTop[1] = ty, mTop[2] = tz;
    return true;
}

// Fills position in 0 to 2, velocity in 3 to 5, front in 6 to 8 and top in 9 to 11. If a device
// read fails, the elements before it are already overwritten.
bool cJXSnd3DListener::GetAll(float out[12]) {
    if (mDevice == nullptr) {
        for (int i = 0; i < 3; ++i) {
            out[i] = mPosition[i];
            out[3 + i] = 0.0f;
            out[6 + i] = mFront[i];
            out[9 + i] = mTop[i];
        }
        return true;
    }
    return GetPosition(out[0], out[1], out[2]) && GetVelocity(out[3], out[4], out[5]) &&
           GetOrientation(out[6], out[7], out[8], out[9], out[10], out[11]);
}

bool cJXSnd3DListener::SetAll(const float v[12]) {
    // The position is stored with or without a device, because GetStoredPosition must follow it in
    // both cases.
    mPosition[0] = v[0], mPosition[1] = v[1], mPosition[2] = v[2];
    if (mDevice == nullptr) {
        mFront[0] = v[6], mFront[1] = v[7], mFront[2] = v[8];
        mTop[0] = v[9], mTop[1] = v[10], mTop[2] = v[11];
        return true;
    }
    // All three settings are deferred so that the single commit makes them audible as one change;
    // the result reports that commit alone.
    mDevice->SetPosition(v[0], v[1], v[2], DS3D_DEFERRED);
    mDevice->SetVelocity(v[3], v[4], v[5], DS3D_DEFERRED);
    mDevice->SetOrientation(v[6], v[7], v[8], v[9], v[10], v[11], DS3D_DEFERRED);
    return mDevice->CommitDeferredSettings() == DS_OK;
}

float cJXSnd3DListener::GetDopplerFactor() {
    float factor = 0.0f;
    if (mDevice != nullptr)
        mDevice->GetDopplerFactor(&factor);
    return factor;
}

bool cJXSnd3DListener::SetDopplerFactor(float factor) {
    return mDevice == nullptr || mDevice->SetDopplerFactor(factor, DS3D_IMMEDIATE) == DS_OK;
}

float cJXSnd3DListener::GetRolloffFactor() {
    float factor = 0.0f;
    if (mDevice != nullptr)
        mDevice->GetRolloffFactor(&factor);
    return factor;
}

bool cJXSnd3DListener::SetRolloffFactor(float factor) {
    return mDevice == nullptr || mDevice->SetRolloffFactor(factor, DS3D_IMMEDIATE) == DS_OK;
}

bool cJXSnd3DListener::GetDistanceUnits(int32_t& code, float& factor) {
    code = mUnits;
    factor = mDistanceFactor;
    return true;
}

bool cJXSnd3DListener::GetDistanceFactor(float& factor) {
    factor = mDistanceFactor;
    return true;
}

// A code from 1 to 9 overrides the caller's factor: code 2 takes element 1, 0.3048 metres per
// foot. Code 0 or 10 keeps the factor passed in.
bool cJXSnd3DListener::SetDistanceUnits(int32_t code, float factor) {
    if (code >= kDistanceInches && code <= kDistanceKilometres)
        factor = kDistanceUnitMetres[code - kDistanceInches];
    mUnits = code;
    mDistanceFactor = factor;
    return mDevice == nullptr || mDevice->SetDistanceFactor(factor, DS3D_IMMEDIATE) == DS_OK;
}
