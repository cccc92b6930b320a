/*
 * Follows the current tool set to its house and world, giving null if either is absent.
 */
#include "game/tools/EditedWorld.h"

#include "game/tools/ToolSet.h"
#include "sim/house/House.h"

cRotatableWorld* GetEditedWorld() {
    ToolSet* tools = ToolSet::GetCurrent();
    House* house = tools != nullptr ? tools->GetHouse() : nullptr;
    return house != nullptr ? house->GetWorld() : nullptr;
}
