// The multimedia joystick functions: a joystick's axis ranges and its current position. Under SDL the
// joysticks are SDL's, numbered in the order SDL lists them; the headless back end has only the ones a
// test plugs in (host/Headless.h).
#pragma once

#include "host/Win32Types.h"

using MMRESULT = UINT;

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

constexpr DWORD JOY_RETURNX = 0x001;
constexpr DWORD JOY_RETURNY = 0x002;
constexpr DWORD JOY_RETURNZ = 0x004;
constexpr DWORD JOY_RETURNR = 0x008;
constexpr DWORD JOY_RETURNU = 0x010;
constexpr DWORD JOY_RETURNV = 0x020;
constexpr DWORD JOY_RETURNPOV = 0x040;
constexpr DWORD JOY_RETURNBUTTONS = 0x080;
constexpr DWORD JOY_RETURNALL = 0x0FF;
constexpr DWORD JOY_USEDEADZONE = 0x800;

constexpr UINT JOYSTICKID1 = 0;

// The axis ranges of a joystick; every axis reads from its minimum to its maximum.
struct JOYCAPSA {
    UINT wXmin = 0, wXmax = 0;
    UINT wYmin = 0, wYmax = 0;
    UINT wZmin = 0, wZmax = 0;
    UINT wRmin = 0, wRmax = 0;
    UINT wNumButtons = 0;
    UINT wNumAxes = 0;
};

// One reading: positions in the ranges of the capabilities, a bit per button held.
struct JOYINFOEX {
    DWORD dwSize = sizeof(JOYINFOEX);
    DWORD dwFlags = 0;
    DWORD dwXpos = 0;
    DWORD dwYpos = 0;
    DWORD dwZpos = 0;
    DWORD dwRpos = 0;
    DWORD dwUpos = 0;
    DWORD dwVpos = 0;
    DWORD dwButtons = 0;
    DWORD dwButtonNumber = 0;
    DWORD dwPOV = 0;
    DWORD dwReserved1 = 0;
    DWORD dwReserved2 = 0;
};
static_assert(sizeof(JOYINFOEX) == 52);

// JOYERR_UNPLUGGED when no joystick has that id.
MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size);
// JOYERR_UNPLUGGED when no joystick has that id (or it was pulled out); the record is then untouched.
MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info);
