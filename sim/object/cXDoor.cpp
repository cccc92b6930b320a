/*
 * Doors that cut their opening into the tile walls and carry one score per route, used to find a
 * way between rooms. Placing a door writes its wall style into the sides it stands on, and
 * removing it puts the plain pattern back. For a route, ComputeRouteScores clears the old scores,
 * spreads new ones from the source through each door to its partner in the next room, and then
 * takes off the distance to the target. FindBestDoor reads the result, so it needs that
 * computation to have run for the same route id.
 */
#include "sim/object/cXDoor.h"

#include "host/StdioFiles.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/save/ReconStream.h"
#include "sim/world/CTilePt.h"
#include "sim/world/HouseView.h"
#include "sim/world/TileWalls.h"
#include "sim/world/WallManager.h"
#include "sim/world/cFixedWorld.h"

#include <cstdio>

namespace {

// Data word 17: cleared when the door is placed.
constexpr int16_t kDataDoorState = 17;
// Bit 0x10 of data word 13 asks for no corner; the rest names the sides cut.
constexpr int16_t kNoCornerBit = 0x10;
constexpr int32_t kSideCount = 6;
// Route ids run from 1; the scores are kept from index 0.
constexpr int32_t kMaxRouteScores = 10000;

bool TileInPlot(int32_t x, int32_t y) {
    return x >= kFirstTile && x <= kLastTile && y >= kFirstTile && y <= kLastTile;
}

int32_t Truncate(float value) {
    return static_cast<int32_t>(value);
}

// Returns the bit itself, not its index: mask 0x0A gives 2. An empty mask gives 0.
int32_t LowestSide(uint8_t mask) {
    for (int32_t side = 0; side < kSideCount; ++side) {
        if ((mask & (1 << side)) != 0) {
            return 1 << side;
        }
    }
    return 0;
}

}  // namespace

cXDoor::cXDoor(ObjectDefinition* definition, cXMTObject* lead, ObjectModule* module)
    : cXMTObject(definition, lead, module) {}

// Builds the mask for the unturned door and then turns it by the facing. A placement word of 17
// loses the 0x10 bit and becomes 1, the Y-minus side; facing 6 then picks rotation row 3. Values
// other than 1 and 4 cut no wall and give 0.
uint8_t cXDoor::GetWallMask() const {
    const int32_t k = GetData(kDataWallPlacement) & ~kNoCornerBit & 0xFF;
    uint8_t mask = 0;
    if (k == 1) {
        mask = kWallSideYMinus;
    } else if (k == 4) {
        mask = kWallSideYPlus;
    }
    if (mask == 0) {
        return 0;
    }
    // The rotation table is read on the next line, so it has to be built first.
    BuildTileSideTables();
    return kSideRotation[(GetData(kDataFacing) / 2) & 3][mask];
}

bool cXDoor::HasPortal() const {
    return GetDefinitionField(ObjectDefinitionData::kPortalTreeId) != 0;
}

// A route without an entry reads as 0, the same as one that was never reached.
int32_t cXDoor::GetRouteScore(int16_t routeId) const {
    const int32_t index = routeId - 1;
    return index >= 0 && index < static_cast<int32_t>(routeScores_.size()) ? routeScores_[static_cast<size_t>(index)]
                                                                           : 0;
}

void cXDoor::SetRouteScore(int16_t routeId, int32_t score) {
    const int32_t index = routeId - 1;
    if (index < 0 || index >= kMaxRouteScores) {
        return;
    }
    // The list grows only as far as the highest route id stored, with zeros in the gap.
    if (index >= static_cast<int32_t>(routeScores_.size())) {
        routeScores_.resize(static_cast<size_t>(index) + 1, 0);
    }
    routeScores_[static_cast<size_t>(index)] = score;
}

// Gives both sides of the door the score, then offers a lower one to the portal doors in the
// partner's room. With 100 here and a door 5.5 away from the partner, that door is offered 93.5,
// cut to 93.
void cXDoor::PropagateRouteScore(int16_t routeId, int32_t score) {
    // A door that already has a better score ends this branch. As an unset score reads as 0, an
    // offer below 0 ends here too, which limits how far a route reaches.
    if (GetRouteScore(routeId) > score) {
        return;
    }
    auto* partner = dynamic_cast<cXDoor*>(GetPartner());
    SetRouteScore(routeId, score);
    if (partner == nullptr) {
        return;
    }
    partner->SetRouteScore(routeId, score);
    const int16_t room = partner->GetData(kDataRoom);
    // When both sides lie in the same room, the door leads nowhere new.
    if (room == GetData(kDataRoom) || module_ == nullptr) {
        return;
    }
    // Every step costs at least one, so the spread ends.
    for (cXObject* each = module_->GetHead(); each != nullptr; each = each->GetNext()) {
        auto* door = dynamic_cast<cXDoor*>(each);
        if (door != nullptr && door->HasPortal() && door->GetData(kDataRoom) == room) {
            door->PropagateRouteScore(routeId, Truncate(static_cast<float>(score) - partner->DistanceTo(door) - 1.0f));
        }
    }
}

void cXDoor::ResetRouteScores(ObjectModule* module, int16_t routeId) {
    if (module == nullptr) {
        return;
    }
    for (cXObject* each = module->GetHead(); each != nullptr; each = each->GetNext()) {
        if (auto* door = dynamic_cast<cXDoor*>(each)) {
            // Testing first keeps SetRouteScore from growing the list of a door that has no entry
            // for this route.
            if (door->GetRouteScore(routeId) != 0) {
                door->SetRouteScore(routeId, 0);
            }
        }
    }
}

// Returns false when either object is missing, with the route's scores already cleared; otherwise
// tells whether a door in the target's room was reached.
bool cXDoor::ComputeRouteScores(ObjectModule* module, int16_t routeId, int16_t targetId, int16_t sourceId) {
    ResetRouteScores(module, routeId);
    cXObject* target = module != nullptr ? module->GetObject(targetId) : nullptr;
    cXObject* source = module != nullptr ? module->GetObject(sourceId) : nullptr;
    if (target == nullptr || source == nullptr) {
        return false;
    }
    // Doors in the source's room start at kSourceScore less their distance to the source, so
    // nearer doors start higher.
    for (cXObject* each = module->GetHead(); each != nullptr; each = each->GetNext()) {
        auto* door = dynamic_cast<cXDoor*>(each);
        if (door != nullptr && door->HasPortal() && door->GetData(kDataRoom) == source->GetData(kDataRoom)) {
            door->PropagateRouteScore(routeId, Truncate(static_cast<float>(kSourceScore) - door->DistanceTo(source)));
        }
    }
    bool reached = false;
    // This must wait until the spread is over, because the distance to the target belongs to the
    // last room only and must not be passed on to others.
    for (cXObject* each = module->GetHead(); each != nullptr; each = each->GetNext()) {
        auto* door = dynamic_cast<cXDoor*>(each);
        if (door != nullptr && door->GetData(kDataRoom) == target->GetData(kDataRoom) &&
            door->GetRouteScore(routeId) > 0) {
            door->SetRouteScore(routeId,
                                Truncate(static_cast<float>(door->GetRouteScore(routeId)) - target->DistanceTo(door)));
            reached = true;
        }
    }
    return reached;
}

// Among equal scores the first door in the module's list wins. A best score of 0 or less means no
// route, and the result is null.
cXDoor* cXDoor::FindBestDoor(ObjectModule* module, int16_t routeId, int32_t room) {
    if (module == nullptr) {
        return nullptr;
    }
    cXDoor* best = nullptr;
    int32_t bestScore = 0;
    for (cXObject* each = module->GetHead(); each != nullptr; each = each->GetNext()) {
        auto* door = dynamic_cast<cXDoor*>(each);
        if (door == nullptr || !door->IsPlaced() || door->GetData(kDataRoom) != room) {
            continue;
        }
        if (best == nullptr || door->GetRouteScore(routeId) > bestScore) {
            best = door;
            bestScore = door->GetRouteScore(routeId);
        }
    }
    return best != nullptr && bestScore > 0 ? best : nullptr;
}

// Appends to the file, so earlier dumps stay. Returns 0 when it cannot be opened; a null module
// writes just the heading.
int32_t cXDoor::DumpScores(ObjectModule* module, int16_t routeId, const char* path) {
    std::FILE* file = host::OpenStdioFile(path, "a");
    if (file == nullptr) {
        return 0;
    }
    std::fprintf(file, "Scores for route id %d\n", routeId);
    for (cXObject* each = module != nullptr ? module->GetHead() : nullptr; each != nullptr; each = each->GetNext()) {
        if (auto* door = dynamic_cast<cXDoor*>(each)) {
            std::fprintf(file, "%04d : %d%s\n", door->GetId(), door->GetRouteScore(routeId),
                         door->HasPortal() ? "" : " (no portal)");
        }
    }
    std::fprintf(file, "\n\n");
    std::fclose(file);
    return 1;
}

bool cXDoor::CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) {
    cXMTObject* lead = GetLead();
    if (lead != this) {
        // The lead may have an offset of its own, so it is added to the base to get the lead's
        // point.
        WorldPoint leadPoint = BaseFor(point);
        leadPoint.h += kWorldUnitsPerTile * lead->GetRowOffset();
        leadPoint.v += kWorldUnitsPerTile * lead->GetColumnOffset();
        return lead->CanPlaceAt(leadPoint, container, slot);
    }
    // A door must stand at the middle of a tile: 24 & 15 is 8 and passes, 16 & 15 is 0 and does
    // not.
    if ((point.h & 15) != 8 || (point.v & 15) != 8 || !cXMTObject::CanPlaceAt(point, container, slot)) {
        return false;
    }
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (world == nullptr) {
        return true;
    }
    const WorldPoint base = BaseFor(point);
    for (cXMTObject* part = this; part != nullptr; part = part->GetNextPart()) {
        auto* door = dynamic_cast<cXDoor*>(part);
        const uint8_t mask = door != nullptr ? door->GetWallMask() : 0;
        if (mask == 0 || part->GetDefinitionField(ObjectDefinitionData::kWallStyle) == 0) {
            continue;
        }
        const WorldPoint at = part->PartPoint(base);
        const int32_t x = at.h >> 4;
        const int32_t y = at.v >> 4;
        // The side has to be plain wall, so an opening already cut there refuses the door. The
        // plot test comes first and keeps the wall lookup within the plot.
        if (TileInPlot(x, y) && world->GetTileWalls(x, y).GetPattern(LowestSide(mask)) != kPlainWallPattern) {
            return false;
        }
    }
    return true;
}

// A negative pattern cuts each part's own wall style; any other value is written as it is, which
// is how the wall is mended.
void cXDoor::SetCutPatterns(int32_t pattern) {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (world == nullptr) {
        return;
    }
    bool changed = false;
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->GetNextPart()) {
        auto* door = dynamic_cast<cXDoor*>(part);
        const uint8_t mask = door != nullptr ? door->GetWallMask() : 0;
        const int16_t style = part->GetDefinitionField(ObjectDefinitionData::kWallStyle);
        const int32_t x = part->GetPosition().h >> 4;
        const int32_t y = part->GetPosition().v >> 4;
        if (mask == 0 || style == 0 || !TileInPlot(x, y)) {
            continue;
        }
        TileWalls walls = world->GetTileWalls(x, y);
        for (int32_t side = 0; side < kSideCount; ++side) {
            if ((mask & WallSideMask(side)) != 0) {
                walls.patterns[SideIndex(WallSideMask(side))] = pattern < 0 ? style : pattern;
            }
        }
        // The sides were changed in a local copy, which takes effect only when stored back. The
        // wall manager is refreshed once, after all parts are done.
        world->SetTileWalls(x, y, walls);
        changed = true;
    }
    if (changed && world->GetWallManager() != nullptr) {
        world->GetWallManager()->Refresh();
    }
    int x = position_.h >> 4;
    int y = position_.v >> 4;
    if (TileInPlot(x, y)) {
        // The redraw works in view coordinates, so the tile is turned by the view's rotation
        // first.
        RotateTileCoords(&x, &y, GetHouseView().GetRotation(), 64);
        InvalidateObjectInViewers(CTilePt(x, y, 1));
    }
}

bool cXDoor::PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) {
    SetData(kDataDoorState, 0);
    const bool placed = cXMTObject::PlaceAt(point, container, slot);
    // The cut comes after the base placement because it reads the tiles from the parts' positions.
    SetCutPatterns(-1);
    return placed;
}

void cXDoor::RemoveFromWorld() {
    // The wall is mended while the parts still have the positions where it was cut.
    SetCutPatterns(kPlainWallPattern);
    cXMTObject::RemoveFromWorld();
}

void cXDoor::Reconstitute(ReconStream& stream, uint32_t version) {
    cXMTObject::Reconstitute(stream, version);
    // Data before version 15 holds no scores, so reading it leaves the list empty.
    if (version < 15) {
        if (stream.IsReading()) {
            routeScores_.clear();
        }
        return;
    }
    auto count = static_cast<int32_t>(routeScores_.size());
    stream.TransferCount(count, 4, kMaxRouteScores);
    if (stream.IsReading()) {
        // When reading, the list must have its full size before the values are transferred
        // straight into its storage.
        routeScores_.assign(static_cast<size_t>(count), 0);
    }
    stream.TransferLongs(routeScores_.data(), count);
}
