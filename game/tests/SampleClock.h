// The sample lot loaded into a house, and the clock on it (null when either is missing).
#pragma once

#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

inline cXObject* LoadSampleClock(House& house) {
    if (house.LoadSampleLot("GameData/SampleLot.iff") != 0)
        return nullptr;
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, "Clock");
    for (cXObject* o = house.GetObjectModule()->GetHead(); o != nullptr; o = o->GetNext())
        if (definition != nullptr && o->GetDefinition() == definition)
            return o;
    return nullptr;
}
