// What a click of the player on an object offers the selected person, and how the chosen interaction is
// handed to the person: the live tool's pie and the order soak go through these same functions, so that a
// soak's orders are the ones a player's clicks give.
#pragma once

#include <cstdint>
#include <vector>

class ObjectModule;
class TreeTable;
class cXObject;
struct WorldPoint;

// The object flag that hides an object's interactions from the player's pie.
constexpr int32_t kPickerHiddenFlag = 0x20;
// The temporary object a floor click offers the interactions of ("go here").
constexpr uint32_t kFloorObjectGUID = 0x7C4;
// Definition type of objects a click looks through to what they hold.
constexpr int16_t kPickerSkippedType = 8;

// One interaction the pie offers: its index in the object's tree table, its action tree and the value
// its check answered.
struct OfferedInteraction {
    int16_t interaction = 0;
    int16_t actionTree = 0;
    uint8_t value = 0;
};

// The object a click on `object` reaches: the first of it and what it holds that is not of the skipped
// type; null when there is none.
cXObject* ClickedObject(cXObject* object);

// The entries of `table` whose check passes now for an order of `person` on the object `objectId`.
std::vector<OfferedInteraction> OfferedInteractions(cXObject* person, int16_t objectId, TreeTable* table);
// The interactions the pie offers `person` on `object` now: those of the object's tree table, none when
// the object hides them.
std::vector<OfferedInteraction> PieInteractions(cXObject* person, cXObject* object);

// Puts a new floor object on the free tile nearest `point` (a world point) where `person` may stand:
// the object a click on the bare floor offers; null when there is no such tile or no floor object.
cXObject* PlaceFloorSpot(ObjectModule* module, cXObject* person, const WorldPoint& point);

// Queues interaction `interaction` of `target` on `person` as the player's order; false when its queue
// is full.
bool GiveOrder(cXObject* person, int16_t target, int16_t interaction);
