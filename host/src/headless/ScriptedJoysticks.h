// The headless joysticks: none until a test plugs one in with its axis ranges, then whatever reading the
// test sets, until it is pulled out again.
#pragma once

#include <map>

#include "host/Joystick.h"

namespace host::detail {

class ScriptedJoysticks {
public:
    static ScriptedJoysticks& Instance();

    void Plug(UINT id, const JOYCAPSA& caps);
    void Unplug(UINT id) { sticks_.erase(id); }
    // False when no joystick of that id is plugged in.
    bool SetReading(UINT id, const JOYINFOEX& reading);
    bool Caps(UINT id, JOYCAPSA* caps) const;
    // Copies the positions, buttons and point of view into the record, keeping its size and flags.
    bool Position(UINT id, JOYINFOEX* info) const;
    void Reset() { sticks_.clear(); }

private:
    struct Stick {
        JOYCAPSA caps;
        JOYINFOEX reading;
    };
    std::map<UINT, Stick> sticks_;
};

}  // namespace host::detail
