// The one listener that 3D sounds are heard relative to: a position, an orientation and the unit of
// distance. With the sound system's 3D switch on and a device that offers a listener, settings go to
// the device too.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "host/DirectSound.h"

class cJXSndSys;

// Distance unit codes; any other code keeps the factor its caller gives.
constexpr int32_t kDistanceInches = 1;
constexpr int32_t kDistanceFeet = 2;
constexpr int32_t kDistanceYards = 3;
constexpr int32_t kDistanceMiles = 4;
constexpr int32_t kDistanceCentimetres = 5;
constexpr int32_t kDistanceDecimetres = 6;
constexpr int32_t kDistanceMetres = 7;
constexpr int32_t kDistanceTenMetres = 8;
constexpr int32_t kDistanceKilometres = 9;
// Metres per unit of the codes 1 to 9.
constexpr float kDistanceUnitMetres[] = {0.0254f, 0.3048f, 0.9144f, 1609.34f, 0.01f, 0.1f, 1.0f, 10.0f, 1000.0f};

class cIJXSnd3DListener : public cIJXUnknown {
public:
    virtual bool Attach() = 0;
    virtual bool Detach() = 0;
    virtual bool GetPosition(float& x, float& y, float& z) = 0;
    virtual bool SetPosition(float x, float y, float z) = 0;
    virtual bool GetVelocity(float& x, float& y, float& z) = 0;
    virtual bool SetVelocity(float x, float y, float z) = 0;
    virtual bool GetOrientation(float& fx, float& fy, float& fz, float& tx, float& ty, float& tz) = 0;
    virtual bool SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz) = 0;
    virtual bool GetAll(float out[12]) = 0;
    virtual bool SetAll(const float values[12]) = 0;
    virtual float GetDopplerFactor() = 0;
    virtual bool SetDopplerFactor(float factor) = 0;
    virtual float GetRolloffFactor() = 0;
    virtual bool SetRolloffFactor(float factor) = 0;
    virtual bool GetDistanceUnits(int32_t& code, float& factor) = 0;
    virtual bool GetDistanceFactor(float& factor) = 0;
    virtual bool SetDistanceUnits(int32_t code, float factor) = 0;

protected:
    ~cIJXSnd3DListener() = default;
};

class cJXSnd3DListener : public cIJXSnd3DListener {
public:
    explicit cJXSnd3DListener(cJXSndSys* soundSystem);
    virtual ~cJXSnd3DListener();
    cJXSnd3DListener(const cJXSnd3DListener&) = delete;
    cJXSnd3DListener& operator=(const cJXSnd3DListener&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return static_cast<uint32_t>(++mRefCount); }
    uint32_t Release() override;
    bool Attach() override;
    bool Detach() override;
    bool GetPosition(float& x, float& y, float& z) override;
    bool SetPosition(float x, float y, float z) override;
    bool GetVelocity(float& x, float& y, float& z) override;
    bool SetVelocity(float x, float y, float z) override;
    bool GetOrientation(float& fx, float& fy, float& fz, float& tx, float& ty, float& tz) override;
    bool SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz) override;
    // Position, velocity, front and top.
    bool GetAll(float out[12]) override;
    bool SetAll(const float values[12]) override;
    float GetDopplerFactor() override;
    bool SetDopplerFactor(float factor) override;
    float GetRolloffFactor() override;
    bool SetRolloffFactor(float factor) override;
    bool GetDistanceUnits(int32_t& code, float& factor) override;
    bool GetDistanceFactor(float& factor) override;
    bool SetDistanceUnits(int32_t code, float factor) override;

    // Where the listener stands as last set, for the software attenuation of 3D sounds.
    const float* GetStoredPosition() const { return mPosition; }
    IDirectSound3DListener* GetDevice() const { return mDevice; }
    int32_t GetRefCount() const { return mRefCount; }

private:
    std::atomic<int32_t> mRefCount{0};
    cJXSndSys* mSoundSystem;
    int32_t mUnits = kDistanceMetres;
    float mDistanceFactor = 1.0f;
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
    float mFront[3] = {0.0f, 0.0f, 1.0f};
    float mTop[3] = {0.0f, 1.0f, 0.0f};
    IDirectSound3DListener* mDevice = nullptr;
};

// The sound system's listener once it has made one (null before).
extern cJXSnd3DListener* gSoundListener;
