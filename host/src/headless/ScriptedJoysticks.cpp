/*
 * Keeps a table from joystick id to capabilities and last reading: Plug and SetReading fill it,
 * Caps and Position answer from it and fail for an id it does not hold.
 */
#include "host/src/headless/ScriptedJoysticks.h"

namespace host::detail {

ScriptedJoysticks& ScriptedJoysticks::Instance() {
    static ScriptedJoysticks sticks;
    return sticks;
}

void ScriptedJoysticks::Plug(UINT id, const JOYCAPSA& caps) {
    // Plugging an id already present replaces its capabilities and zeroes its reading, so the
    // reading has to be set after the plug.
    sticks_[id] = Stick{caps, JOYINFOEX{}};
}

bool ScriptedJoysticks::SetReading(UINT id, const JOYINFOEX& reading) {
    auto found = sticks_.find(id);
    if (found == sticks_.end()) {
        return false;
    }
    found->second.reading = reading;
    return true;
}

bool ScriptedJoysticks::Caps(UINT id, JOYCAPSA* caps) const {
    auto found = sticks_.find(id);
    if (found == sticks_.end()) {
        return false;
    }
    *caps = found->second.caps;
    return true;
}

bool ScriptedJoysticks::Position(UINT id, JOYINFOEX* info) const {
    auto found = sticks_.find(id);
    if (found == sticks_.end()) {
        return false;
    }
    // Copied field by field because dwSize and dwFlags belong to the caller; assigning the whole
    // record would overwrite them.
    const JOYINFOEX& reading = found->second.reading;
    info->dwXpos = reading.dwXpos;
    info->dwYpos = reading.dwYpos;
    info->dwZpos = reading.dwZpos;
    info->dwRpos = reading.dwRpos;
    info->dwUpos = reading.dwUpos;
    info->dwVpos = reading.dwVpos;
    info->dwButtons = reading.dwButtons;
    info->dwButtonNumber = reading.dwButtonNumber;
    info->dwPOV = reading.dwPOV;
    return true;
}

}  // namespace host::detail
