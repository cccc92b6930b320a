/*
 * Answers the multimedia joystick queries from SDL. Both queries go through OpenJoystick, which
 * starts SDL's joystick part on first use and keeps opened devices in joysticks_ by id, so
 * repeated polling does not open them again.
 */
#include <cstdint>

#include "host/src/sdl/SdlBackend.h"

namespace host::detail {

namespace {

// SDL's axes read -32768..32767; the multimedia functions read 0..65535.
constexpr UINT kAxisMaximum = 65535;

// Shifts the signed reading up by 32768: -32768 gives 0, 0 gives 32768 and 32767 gives 65535. An
// axis the device lacks reads as the middle, 32767, so it looks centred.
DWORD AxisPosition(SDL_Joystick* joystick, int axis) {
    if (axis >= SDL_JoystickNumAxes(joystick)) {
        return kAxisMaximum / 2;
    }
    return static_cast<DWORD>(static_cast<int32_t>(SDL_JoystickGetAxis(joystick, axis)) + 32768);
}

}  // namespace

SDL_Joystick* SdlBackend::OpenJoystick(UINT id) {
    if (!joystickSystem_) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            return nullptr;
        }
        // Set only after success, so a failed start is tried again at the next call.
        joystickSystem_ = true;
    }
    auto found = joysticks_.find(id);
    if (found != joysticks_.end()) {
        // A device pulled out is closed and forgotten here; the same id may then open whatever SDL
        // now lists at that index.
        if (SDL_JoystickGetAttached(found->second) == SDL_TRUE) {
            return found->second;
        }
        SDL_JoystickClose(found->second);
        joysticks_.erase(found);
    }
    if (static_cast<int64_t>(id) >= SDL_NumJoysticks()) {
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(static_cast<int>(id));
    if (joystick != nullptr) {
        joysticks_[id] = joystick;
    }
    return joystick;
}

bool SdlBackend::JoystickCaps(UINT id, JOYCAPSA* caps) {
    SDL_Joystick* joystick = OpenJoystick(id);
    if (joystick == nullptr) {
        return false;
    }
    *caps = JOYCAPSA{};
    caps->wXmax = caps->wYmax = caps->wZmax = caps->wRmax = kAxisMaximum;
    caps->wNumButtons = static_cast<UINT>(SDL_JoystickNumButtons(joystick));
    caps->wNumAxes = static_cast<UINT>(SDL_JoystickNumAxes(joystick));
    return true;
}

bool SdlBackend::JoystickPosition(UINT id, JOYINFOEX* info) {
    SDL_Joystick* joystick = OpenJoystick(id);
    if (joystick == nullptr) {
        return false;
    }
    SDL_JoystickUpdate();
    info->dwXpos = AxisPosition(joystick, 0);
    info->dwYpos = AxisPosition(joystick, 1);
    info->dwZpos = AxisPosition(joystick, 2);
    info->dwRpos = AxisPosition(joystick, 3);
    info->dwButtons = 0;
    const int buttons = SDL_JoystickNumButtons(joystick);
    // Button i becomes bit i, and dwButtons has room for 32 of them.
    for (int i = 0; i < buttons && i < 32; ++i) {
        if (SDL_JoystickGetButton(joystick, i) != 0) {
            info->dwButtons |= DWORD{1} << i;
        }
    }
    return true;
}

}  // namespace host::detail
