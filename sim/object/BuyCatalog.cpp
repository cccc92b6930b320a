#include "sim/object/BuyCatalog.h"

#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

void BuyCatalog::Build() {
    entries_.clear();
    const int16_t count = ObjectDefinitionRegistry::GetCount();
    for (int16_t i = 0; i < count; ++i) {
        ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        if (definition == nullptr) {
            continue;
        }
        const ObjectDefinitionData& data = definition->GetData();
        // Only the lead of a multi-tile group is bought; its parts come with it.
        if (data.GetMasterId() != 0 && data.GetSubIndex() != -1) {
            continue;
        }
        entries_.push_back(std::make_unique<BuyCatalogEntry>(definition));
    }
}
