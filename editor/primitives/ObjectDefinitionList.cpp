/*
 * Fills a dialog list from the definition registry and returns a vector of GUIDs parallel to it,
 * so that a position becomes a GUID by indexing and a GUID becomes a position by searching.
 */
#include "editor/primitives/ObjectDefinitionList.h"

#include <algorithm>
#include <string>

#include "editor/base/CDialog.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

std::vector<uint32_t> FillObjectDefinitionList(CDialog* dialog, uint32_t controlId) {
    dialog->ResetItems(controlId);
    std::vector<uint32_t> guids;
    const int16_t count = ObjectDefinitionRegistry::GetCount();
    for (int16_t i = 0; i < count; ++i) {
        const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        if (definition == nullptr) {
            // The placeholder and its 0 keep list, vector and registry positions in step.
            dialog->AddItem(controlId, "???");
            guids.push_back(0);
            continue;
        }
        // A Pascal string: byte 0 is the length and the characters follow it.
        ConstPStr name = definition->GetName();
        dialog->AddItem(controlId, std::string(reinterpret_cast<const char*>(name + 1), name[0]));
        guids.push_back(definition->GetGUID());
    }
    return guids;
}

int32_t FindDefinitionPosition(const std::vector<uint32_t>& guids, uint32_t guid) {
    // The first match wins, so GUID 0 finds the first missing definition, if there is one.
    const auto found = std::find(guids.begin(), guids.end(), guid);
    return found != guids.end() ? static_cast<int32_t>(found - guids.begin()) : -1;
}
