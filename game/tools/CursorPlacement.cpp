/*
 * Helps tools place an object that is carried on a cursor or already stands in the world: it
 * converts view points, moves the highlight and searches for a drop slot or facing that fits.
 * CarriedFits is the test shared by the slot search, the turning and the key handling. A typed key
 * changes the carried object first, and a turn follows only if it then doesn't fit. The world is
 * looked up through the current tool set on each conversion, so none is cached here.
 */
#include "game/tools/CursorPlacement.h"

#include "game/tools/ToolOperations.h"
#include "game/tools/ToolSet.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/cXCursorObject.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/cTool.h"

namespace {

// At most this many drop targets are tried in one search (containers hold few slots).
constexpr int32_t kMaxDropTries = 64;

}  // namespace

ObjectDefinition* FindTileCursorDefinition() {
    return ObjectDefinitionRegistry::FindByTypeAndName(ObjectDefinitionData::kTypeCursor, "Tile Cursor");
}

cRotatableWorld* ToolWorld() {
    ToolSet* tools = ToolSet::GetCurrent();
    House* house = tools != nullptr ? tools->GetHouse() : nullptr;
    return house != nullptr ? house->GetWorld() : nullptr;
}

// Without a world the point comes back unturned, so callers can't tell that case from the result.
WorldPoint ViewToWorldPoint(int32_t v, int32_t h) {
    WorldPoint point{v, h};
    if (cRotatableWorld* world = ToolWorld())
        world->ViewPointToWorld(point);
    return point;
}

WorldPoint TileCentreInWorld(int32_t v, int32_t h) {
    WorldPoint point = ViewToWorldPoint(v, h);
    // Snaps after the turn, so the centre is that of the world tile. Tiles are 16 units wide: 37
    // becomes 32, then 40; -3 becomes -16, then -8.
    point.v = (point.v & ~15) | 8;
    point.h = (point.h & ~15) | 8;
    return point;
}

void MoveHighlight(int16_t& highlighted, int16_t id) {
    if (id == highlighted)
        return;
    // The highlight is kept as an id, so either lookup may find no object; the new id is stored
    // regardless.
    if (cXObject* old = GetObjectById(highlighted))
        old->SetFlags(old->GetFlags() & ~kHighlightFlag);
    highlighted = id;
    if (cXObject* now = GetObjectById(id))
        now->SetFlags(now->GetFlags() | kHighlightFlag);
}

bool CarriedFits(const cXCursorObject* cursor) {
    return cursor != nullptr && cursor->GetCarried() != nullptr && cursor->IsValid();
}

void FindDropSlot(cXCursorObject* cursor) {
    if (cursor == nullptr)
        return;
    int32_t failures = 0;
    // The first false return doesn't stop the search; the second does, as do 64 tries. If nothing
    // fits, the cursor stays at the last target tried.
    for (int32_t tries = 0; tries < kMaxDropTries && failures < 2 && !CarriedFits(cursor); ++tries) {
        if (!cursor->NextDropSlot())
            ++failures;
    }
}

void TurnToFit(cXObject* object, int32_t* facing) {
    if (object == nullptr)
        return;
    const int16_t step = object->GetData(kDataRotationStep);
    if (step <= 0)
        return;
    auto* cursor = dynamic_cast<cXCursorObject*>(object);
    if (cursor != nullptr) {
        cXObject* carried = cursor->GetCarried();
        // A carried object is turned only when it has a wall placement value.
        if (carried == nullptr || carried->GetData(kDataWallPlacement) == 0)
            return;
    } else if (!object->IsPlaced()) {
        return;
    }
    const auto fits = [&]() {
        if (cursor != nullptr)
            return CarriedFits(cursor);
        const ObjectPlacement placement = object->GetPlacement();
        return object->CanPlaceAt(placement.point, placement.container, placement.slot);
    };
    // A step of 2 gives 4 facings, so turns of 1, 2 and 3 are tried; the current facing is not
    // tested again.
    const int32_t facings = 8 / step;
    for (int32_t i = 1; i < facings; ++i) {
        object->Rotate(static_cast<int16_t>(i));
        if (fits()) {
            if (cursor == nullptr && facing != nullptr)
                *facing = object->GetData(kDataFacing);
            return;
        }
        // Undone before the next try, because each turn counts from the starting facing; this also
        // restores that facing when none fits.
        object->Rotate(static_cast<int16_t>(-i));
    }
}

cXObject* LeadOf(cXObject* object) {
    // A null object fails the cast and is returned as null.
    if (auto* part = dynamic_cast<cXMTObject*>(object))
        return part->GetLead();
    return object;
}

bool IsMultiTile(cXObject* object) {
    return object != nullptr && object->GetDefinition() != nullptr &&
           object->GetDefinition()->GetData().GetMasterId() != 0 && dynamic_cast<cXMTObject*>(object) != nullptr;
}

bool TypeToCarried(cTool& tool, cXCursorObject* cursor, uint32_t character) {
    cXObject* carried = cursor != nullptr ? cursor->GetCarried() : nullptr;
    if (carried == nullptr)
        return false;
    switch (character) {
        case ',':
            cursor->Rotate(-1);
            break;
        case '.':
            cursor->Rotate(1);
            break;
        case 'a':
        case 's': {
            const int16_t count = carried->GetDefinitionField(ObjectDefinitionData::kNumGraphics);
            const auto graphic = static_cast<int16_t>(carried->GetData(kDataGraphic) + (character == 's' ? 1 : -1));
            // With 3 graphics the range is 0 to 2, so 's' at 2 is denied, yet the key still counts
            // as handled.
            if (graphic < 0 || graphic >= count) {
                tool.PlayDeniedSound();
            } else {
                carried->SetData(kDataGraphic, graphic);
                carried->MarkDynamic();
            }
            break;
        }
        case 'p':
            (void)cursor->NextDropSlot();
            break;
        default:
            return false;
    }
    if (!CarriedFits(cursor))
        TurnToFit(cursor, nullptr);
    return true;
}
