/*
 * Turns raw joystick positions into signed deflections. The constructor asks the driver for the
 * device's ranges and sets up one axis object per channel; Poll then refreshes the position record
 * from which the deflections are computed. Recentre polls as well and takes the position found as
 * the new rest position.
 */
#include "framework/platform/Joystick.h"

#include <initializer_list>

namespace {

constexpr int32_t kDefaultRange = 65535;
constexpr int32_t kDefaultDeadZone = 1000;

}  // namespace

JoystickAxis::JoystickAxis() {
    deadZone_ = kDefaultDeadZone;
    SetRange(0, kDefaultRange);
}

void JoystickAxis::SetRange(int32_t minimum, int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    centre_ = (maximum - minimum) / 2;
}

// With range 0 to 65535, centre 32767 and dead zone 2000 the upper bound is 34767 and 30768 steps
// remain above it, so raw 50151 gives 15384 / 30768 = 0.5 times the scale. Each side is divided by
// its own length, so both ends reach full deflection even when the centre is off the middle.
double JoystickAxis::GetValue(int32_t raw) const {
    const int32_t upperDeadBound = centre_ + deadZone_;
    const int32_t lowerDeadBound = centre_ - deadZone_;
    const int32_t rangeAbove = maximum_ - upperDeadBound;
    const int32_t rangeBelow = lowerDeadBound - minimum_;
    // An axis with no room beyond its dead zone (an absent joystick's) never deflects.
    if (raw > upperDeadBound && rangeAbove > 0) {
        return static_cast<double>(raw - upperDeadBound) / rangeAbove * scale_;
    }
    // The numerator is negative here, which gives the result its sign.
    if (raw < lowerDeadBound && rangeBelow > 0) {
        return static_cast<double>(raw - lowerDeadBound) / rangeBelow * scale_;
    }
    return 0.0;
}

Joystick::Joystick(UINT id) : id_(id) {
    JOYCAPSA caps;
    present_ = joyGetDevCapsA(id, &caps, sizeof(caps)) == JOYERR_NOERROR;
    if (!present_) {
        for (JoystickAxis* axis : {&x_, &y_, &z_, &r_}) {
            axis->SetRange(0, 0);
        }
        x_.SetDeadZone(1);
        y_.SetDeadZone(1);
        z_.SetDeadZone(0);
        r_.SetDeadZone(3);
        return;
    }
    x_.SetRange(static_cast<int32_t>(caps.wXmin), static_cast<int32_t>(caps.wXmax));
    y_.SetRange(static_cast<int32_t>(caps.wYmin), static_cast<int32_t>(caps.wYmax));
    z_.SetRange(static_cast<int32_t>(caps.wZmin), static_cast<int32_t>(caps.wZmax));
    r_.SetRange(static_cast<int32_t>(caps.wRmin), static_cast<int32_t>(caps.wRmax));
    x_.SetDeadZone(2000);
    y_.SetDeadZone(2000);
    z_.SetDeadZone(0);
    // Must come after SetRange, which computes a centre of its own.
    z_.SetCentre(0);
    r_.SetDeadZone(6000);
    for (JoystickAxis* axis : {&x_, &y_, &z_, &r_}) {
        axis->SetScale(1.0);
    }
}

MMRESULT Joystick::Poll() {
    if (!present_) {
        return JOYERR_NOERROR;
    }
    // joyGetPosEx needs the size and the flags filled in before the call.
    info_.dwSize = sizeof(info_);
    info_.dwFlags = JOY_RETURNALL | JOY_USEDEADZONE;
    return joyGetPosEx(id_, &info_);
}

MMRESULT Joystick::Recentre() {
    const MMRESULT result = Poll();
    if (result == JOYERR_NOERROR) {
        x_.SetCentre(static_cast<int32_t>(info_.dwXpos));
        y_.SetCentre(static_cast<int32_t>(info_.dwYpos));
        r_.SetCentre(static_cast<int32_t>(info_.dwRpos));
    }
    return result;
}
