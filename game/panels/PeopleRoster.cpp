#include "game/panels/PeopleRoster.h"

namespace {
constexpr const char* kNames[kRosterSize] = {"Ada", "Bruno", "Cleo", "Dev", "Edda", "Finn", "Greta", "Hugo"};
}  // namespace

const char* RosterPersonName(int32_t index) {
    return index >= 0 && index < kRosterSize ? kNames[index] : "";
}
