// A reader of one joystick: four axes that turn raw positions into deflections between -scale and
// +scale outside a dead zone around the centre.
#pragma once

#include <cstdint>

#include "host/Joystick.h"

class JoystickAxis {
public:
    JoystickAxis();

    // The centre becomes the middle of the range (integer halving).
    void SetRange(int32_t minimum, int32_t maximum);
    void SetCentre(int32_t centre) { centre_ = centre; }
    void SetDeadZone(int32_t deadZone) { deadZone_ = deadZone; }
    void SetScale(double scale) { scale_ = scale; }

    // 0 inside the dead zone; beyond it the share of the range left on that side, times the scale.
    double GetValue(int32_t raw) const;

    int32_t GetCentre() const { return centre_; }
    int32_t GetDeadZone() const { return deadZone_; }

private:
    double scale_ = 1.0;
    int32_t maximum_ = 0;
    int32_t minimum_ = 0;
    int32_t centre_ = 0;
    int32_t deadZone_ = 0;
};

class Joystick {
public:
    explicit Joystick(UINT id);

    // Reads the joystick into the record; JOYERR_NOERROR (0) on success. A joystick absent when the
    // reader was made answers 0 and reads nothing (its record stays zero, so it never deflects); one
    // pulled out later fails (JOYERR_UNPLUGGED) and leaves the record as it was.
    MMRESULT Poll();
    // Polls; after a good reading the centres of X, Y and R become the positions read.
    MMRESULT Recentre();

    bool IsPresent() const { return present_; }
    const JOYINFOEX& GetReading() const { return info_; }
    double GetX() const { return x_.GetValue(static_cast<int32_t>(info_.dwXpos)); }
    double GetY() const { return y_.GetValue(static_cast<int32_t>(info_.dwYpos)); }
    double GetZ() const { return z_.GetValue(static_cast<int32_t>(info_.dwZpos)); }
    double GetR() const { return r_.GetValue(static_cast<int32_t>(info_.dwRpos)); }
    DWORD GetButtons() const { return info_.dwButtons; }

    JoystickAxis& AxisX() { return x_; }
    JoystickAxis& AxisY() { return y_; }

private:
    UINT id_;
    bool present_ = false;
    JoystickAxis x_, y_, z_, r_;
    JOYINFOEX info_;
};
