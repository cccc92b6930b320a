/*
 * Reaches the edited house through the current tool set and answers the tools' questions about it.
 * A missing set, house or world gives null or 0, so callers test the result instead of the chain
 * behind it. The tile search resolves the id it finds through the same lookup that tools call by
 * id, and redraw requests go on to the house views.
 */
#include "game/tools/ToolOperations.h"

#include "game/tools/ToolSet.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/XViewer.h"
#include "view/tools/ToolEvent.h"

namespace {

House* ToolHouse() {
    ToolSet* tools = ToolSet::GetCurrent();
    return tools != nullptr ? tools->GetHouse() : nullptr;
}

// The neighbours FindObjectNearTile looks at, in order; (x+1, y-1) is not among them.
constexpr struct {
    int8_t dx;
    int8_t dy;
} kNearTileProbes[8] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};

}  // namespace

ObjectModule* GetToolObjectModule() {
    House* house = ToolHouse();
    return house != nullptr ? house->GetObjectModule() : nullptr;
}

cXObject* GetObjectById(int16_t id) {
    ObjectModule* module = GetToolObjectModule();
    return module != nullptr && id != 0 ? module->GetObject(id) : nullptr;
}

Family* GetToolFamily() {
    House* house = ToolHouse();
    return house != nullptr ? house->GetFamily() : nullptr;
}

int16_t FindObjectNearTile(int32_t x, int32_t y, int32_t flag) {
    House* house = ToolHouse();
    cRotatableWorld* world = house != nullptr ? house->GetWorld() : nullptr;
    if (world == nullptr)
        return 0;
    int16_t found = 0;
    for (const auto& probe : kNearTileProbes) {
        const int32_t px = x + probe.dx;
        const int32_t py = y + probe.dy;
        // A border tile has neighbours outside the lot; they are passed over before the world is
        // asked about them.
        if (IsOutsideLot(px, py))
            continue;
        found = static_cast<int16_t>(world->GetObjectIdAtXY(px, py));
        if (found != 0)
            break;
    }
    if (found == 0 || flag != 0)
        return found;
    const cXObject* object = GetObjectById(found);
    if (object == nullptr)
        return found;
    // Contained objects are indexed from 0, so with three of them the answer is index 2; with none
    // the found id itself is returned.
    const int32_t count = object->CountContained();
    return count > 0 ? object->GetContainedId(count - 1) : found;
}

void InvalidateTile(const CTilePt& tile) {
    InvalidateTileInViewers(tile);
}

void InvalidateTileXY(uint8_t x, uint8_t y) {
    InvalidateTile(CTilePt(x, y, 0));
}

WorldPoint DrawnPointUnder(int32_t v, int32_t h, const ToolEvent& event) {
    if (XViewer* viewer = XViewer::GetFirst()) {
        WorldPoint drawn;
        viewer->ScreenToWorld(drawn, event.H(), event.V(), false);
        return drawn;
    }
    return WorldPoint{v, h};
}
