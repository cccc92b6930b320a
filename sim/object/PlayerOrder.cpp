/*
 * Takes a player's click to a person's queue: the click is resolved to an object, that object's
 * tree table is tested entry by entry for the person, and the chosen entry's index is queued as an
 * order. A click on bare floor has no object, so one is created and placed to offer interactions
 * in the same way.
 */
#include "sim/object/PlayerOrder.h"

#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/TreeTable.h"

namespace {

// Without a definition the type is 0, which differs from the skipped type 8, so ClickedObject
// accepts such an object.
int16_t DefinitionType(const cXObject* object) {
    return object->GetDefinition() != nullptr ? object->GetDefinition()->GetData().GetType() : 0;
}

}  // namespace

cXObject* ClickedObject(cXObject* object) {
    ContainmentIterator chain(object);
    for (cXObject* each = chain.Next(); each != nullptr; each = chain.Next()) {
        if (DefinitionType(each) != kPickerSkippedType)
            return each;
    }
    return nullptr;
}

std::vector<OfferedInteraction> OfferedInteractions(cXObject* person, int16_t objectId, TreeTable* table) {
    std::vector<OfferedInteraction> offered;
    // The null tests sit in the loop condition, so a missing person or table gives an empty list.
    for (int16_t i = 0; person != nullptr && table != nullptr && i < table->GetCount(); ++i) {
        InteractionTest test(person, objectId, false);
        const uint8_t value = test.Run(table, i);
        if (value != 0)
            offered.push_back(OfferedInteraction{i, table->GetEntry(i)->actionTree, value});
    }
    return offered;
}

std::vector<OfferedInteraction> PieInteractions(cXObject* person, cXObject* object) {
    if (object == nullptr || (object->GetFlags() & kPickerHiddenFlag) != 0)
        return {};
    return OfferedInteractions(person, object->GetId(), object->GetTreeTable());
}

cXObject* PlaceFloorSpot(ObjectModule* module, cXObject* person, const WorldPoint& point) {
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByGUID(kFloorObjectGUID);
    cXObject* made =
        definition != nullptr && person != nullptr ? module->GetObject(module->CreateObject(definition)) : nullptr;
    if (made == nullptr)
        return nullptr;
    WorldPoint found = point;
    if (!person->FindFreeTileNear(point, false, &found)) {
        // The object exists before the search for a tile begins, so a failed search has to delete
        // it or it would stay in the module without a place.
        module->DeleteObject(made->GetId());
        return nullptr;
    }
    made->SetPosition(found, false);
    return made;
}

bool GiveOrder(cXObject* person, int16_t target, int16_t interaction) {
    return person != nullptr && person->QueueOrder(target, interaction) != 0;
}
