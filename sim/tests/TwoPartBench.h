// A bench of two parts side by side (sub indexes 0 and 1), for tests of objects of several tiles.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXMTObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TileCentre.h"

struct TwoPartBench {
    MemoryDefinition left{4, {{ObjectDefinitionData::kMasterId, 1}, {ObjectDefinitionData::kSubIndex, 0x0000}}};
    MemoryDefinition right{4, {{ObjectDefinitionData::kMasterId, 1}, {ObjectDefinitionData::kSubIndex, 0x0001}}};

    // Both parts in the module, placed with the lead at the tile.
    std::vector<cXMTObject*> Make(ObjectModule& module, int x, int y) {
        std::vector<cXMTObject*> parts;
        for (MemoryDefinition* definition : {&left, &right}) {
            auto* part = new cXMTObject(&definition->definition, parts.empty() ? nullptr : parts[0], &module);
            EXPECT_NE(module.AddObject(part, 0), 0);
            part->InitFromDefinition();
            parts.push_back(part);
        }
        parts[0]->Restart(false);
        EXPECT_TRUE(parts[0]->PlaceAt(TileCentre(x, y), nullptr, 0));
        return parts;
    }
};
