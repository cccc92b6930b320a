// A value that moves linearly toward a target over frame-clock milliseconds (smooth scrolling).
#pragma once

#include <cstdint>

class Ramp {
public:
    explicit Ramp(float target);

    // From `value` toward the target at the current rate. A rate of 0 cannot arrive anywhere, so the
    // value is at the target at once.
    void StartFrom(float value, uint32_t now);
    void StartAtRate(float value, float target, float rate, uint32_t now);
    // Arrives after `duration` ms; a duration of 0 arrives at once.
    void StartTimed(float value, float target, uint32_t duration, uint32_t now);
    // Both keep the present value and go on from it.
    void SetRate(float rate, uint32_t now);
    void SetTarget(float target, uint32_t now);

    float ValueAt(uint32_t now) const;

    float GetTarget() const { return mTarget; }
    float GetRate() const { return mRate; }
    float GetSignedRate() const { return mSignedRate; }
    uint32_t GetEndTime() const { return mEnd; }

private:
    float mTarget;
    float mRate = 1.0f;
    float mSignedRate = 1.0f;
    uint32_t mEnd = 0;
};
