/*
 * Checks the arguments of the two joystick calls, then turns the active back end's yes or no into
 * a Windows result code.
 */
#include "host/Joystick.h"

#include "host/src/BackendImpl.h"

MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size) {
    if (caps == nullptr || size < sizeof(JOYCAPSA)) {
        return JOYERR_PARMS;
    }
    return host::detail::ActiveBackend().JoystickCaps(id, caps) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info) {
    // The size must match exactly.
    if (info == nullptr || info->dwSize != sizeof(JOYINFOEX)) {
        return JOYERR_PARMS;
    }
    return host::detail::ActiveBackend().JoystickPosition(id, info) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}
