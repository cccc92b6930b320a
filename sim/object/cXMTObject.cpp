/*
 * Places, lifts, turns and restarts a group of tile objects as one. The group operations walk the
 * chain from the lead, so a call on one part reaches them all. A point given for one part is
 * turned into the lead's by BaseFor, then into each part's own by PartPoint; both rely on offsets
 * that ComputePartOffsets must have set for the present facing. Per-part work goes to the cXObject
 * versions by qualified call, since a virtual call would come back to the group.
 */
#include "sim/object/cXMTObject.h"

#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/world/CTilePt.h"
#include "sim/world/cFixedWorld.h"

namespace {

bool TileInPlot(const WorldPoint& point) {
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    return x >= kFirstTile && x <= kLastTile && y >= kFirstTile && y <= kLastTile;
}

}  // namespace

cXMTObject::cXMTObject(ObjectDefinition* definition, cXMTObject* lead, ObjectModule* module)
    : cXObject(definition, module) {
    SetLead(lead);
}

cXMTObject::~cXMTObject() {
    // The chain is linked one way, so the part before this one has to be searched for from the
    // lead.
    if (lead_ != nullptr) {
        for (cXMTObject* part = lead_; part != nullptr; part = part->nextPart_) {
            if (part->nextPart_ == this) {
                part->nextPart_ = nextPart_;
                break;
            }
        }
        return;
    }
    // The next part leads what is left of the group.
    cXMTObject* heir = nextPart_;
    if (heir == nullptr) {
        return;
    }
    // The heir's own nextPart_ already lists the rest in order; only the lead pointers need to
    // change.
    heir->lead_ = nullptr;
    for (cXMTObject* part = heir->nextPart_; part != nullptr; part = part->nextPart_) {
        part->lead_ = heir;
    }
}

// Expects a part that is in no chain yet: its nextPart_ is cleared and an earlier lead's chain is
// left as it is. Naming itself as lead counts as null.
void cXMTObject::SetLead(cXMTObject* lead) {
    nextPart_ = nullptr;
    lead_ = lead == this ? nullptr : lead;
    if (lead_ == nullptr) {
        return;
    }
    cXMTObject* last = lead_;
    while (last->nextPart_ != nullptr) {
        last = last->nextPart_;
    }
    last->nextPart_ = this;
}

int32_t cXMTObject::CountParts() {
    int32_t count = 0;
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        ++count;
    }
    return count;
}

bool cXMTObject::IsPartOfGroup(const cXObject* object) {
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        if (part == object) {
            return true;
        }
    }
    return false;
}

void cXMTObject::SetDataFieldAllParts(int16_t index, int16_t value) {
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        part->SetData(index, value);
    }
}

void cXMTObject::MarkAllPartsDynamic() {
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        part->MarkDynamic();
    }
}

void cXMTObject::ComputePartOffsets() {
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        // The sub index packs two signed bytes, row high and column low. With 0x0001 (row 0,
        // column 1) the offsets are (0, 1) at facing 0, (-1, 0) at 2, (0, -1) at 4 and (1, 0) at
        // 6.
        const int16_t subIndex = part->GetDefinitionField(ObjectDefinitionData::kSubIndex);
        const int32_t row = static_cast<int8_t>((subIndex >> 8) & 0xFF);
        const int32_t column = static_cast<int8_t>(subIndex & 0xFF);
        switch (part->GetData(kDataFacing)) {
            case 2:
                part->rowOffset_ = -column;
                part->columnOffset_ = row;
                break;
            case 4:
                part->rowOffset_ = -row;
                part->columnOffset_ = -column;
                break;
            case 6:
                part->rowOffset_ = column;
                part->columnOffset_ = -row;
                break;
            default:  // facing 0 and the diagonals
                part->rowOffset_ = row;
                part->columnOffset_ = column;
                break;
        }
    }
}

WorldPoint cXMTObject::BaseFor(const WorldPoint& point) const {
    WorldPoint base = point;
    // Rows run along h and columns along v; PartPoint adds what is subtracted here.
    base.h -= kWorldUnitsPerTile * rowOffset_;
    base.v -= kWorldUnitsPerTile * columnOffset_;
    return base;
}

WorldPoint cXMTObject::PartPoint(const WorldPoint& base) const {
    WorldPoint point = base;
    point.h += kWorldUnitsPerTile * rowOffset_;
    point.v += kWorldUnitsPerTile * columnOffset_;
    return point;
}

bool cXMTObject::CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t /*slot*/) {
    if (container != nullptr) {
        return false;
    }
    const WorldPoint base = BaseFor(point);
    if (!TileInPlot(base)) {
        return false;
    }
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    const auto roomAt = [world](const WorldPoint& p) {
        return world != nullptr ? world->GetRoomValue(p.h >> 4, p.v >> 4) : 0;
    };
    const int32_t room = roomAt(base);
    const bool door = GetDefinitionField(ObjectDefinitionData::kType) == ObjectDefinitionData::kTypeDoor;
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        const WorldPoint at = part->PartPoint(base);
        // Each part has to fit on its own tile. Doors alone may span rooms; without a world every
        // room reads 0 and the comparison passes.
        if (!part->cXObject::CanPlaceAt(at, nullptr, 0) || (!door && roomAt(at) != room)) {
            return false;
        }
    }
    return true;
}

bool cXMTObject::PlaceAt(const WorldPoint& point, cXObject* /*container*/, int16_t /*slot*/) {
    const WorldPoint base = BaseFor(point);
    bool placed = true;
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        // The call stands left of && so that the remaining parts are still placed after one has
        // failed.
        placed = part->cXObject::PlaceAt(part->PartPoint(base), nullptr, 0) && placed;
    }
    // A second pass, so that a placement tree runs only after every part has had its turn to be
    // placed.
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        const int16_t tree = part->GetDefinitionField(ObjectDefinitionData::kPlacementTreeId);
        if (tree != 0) {
            part->RunWithoutLocals(part->definition_->GetBehavior(), part->id_, tree);
        }
    }
    return placed;
}

void cXMTObject::RemoveFromWorld() {
    // Pickup trees run while the whole group still stands; the parts are lifted afterwards.
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        const int16_t tree = part->GetDefinitionField(ObjectDefinitionData::kPickupTreeId);
        if (tree != 0) {
            part->RunWithoutLocals(part->definition_->GetBehavior(), part->id_, tree);
        }
    }
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
        part->cXObject::RemoveFromWorld();
    }
}

void cXMTObject::Rotate(int16_t steps) {
    // Kept now because RemoveFromWorld moves the position off the plot.
    const WorldPoint point = position_;
    RemoveFromWorld();
    // Brings the turn into 0 to 7: one step back with a rotation step of 2 is -2, which becomes 6.
    const auto turn = static_cast<int16_t>(((steps * GetData(kDataRotationStep)) % 8 + 8) % 8);
    const auto turnAll = [this](int16_t by) {
        for (cXMTObject* part = GetLead(); part != nullptr; part = part->nextPart_) {
            part->SetData(kDataFacing, static_cast<int16_t>((part->GetData(kDataFacing) + by) & 7));
            part->MarkDynamic();
        }
        ComputePartOffsets();
    };
    if (turn != 0) {
        turnAll(turn);
        // A turn that does not fit is undone by turning the remainder of the circle, 6 and then 2.
        // A group that stood off the plot has nothing to fit and keeps its turn.
        if (!CanPlaceAt(point, nullptr, 0) && TileInPlot(point)) {
            turnAll(static_cast<int16_t>(8 - turn));
        }
    }
    if (CanPlaceAt(point, nullptr, 0)) {
        PlaceAt(point, nullptr, 0);
    }
}

void cXMTObject::Restart(bool runSlice) {
    if (lead_ != nullptr) {
        lead_->Restart(runSlice);
        return;
    }
    // Each part restarts and returns to its own tile by itself; the offsets follow last, from the
    // facing the parts then have.
    for (cXMTObject* part = this; part != nullptr; part = part->nextPart_) {
        part->cXObject::Restart(runSlice);
    }
    ComputePartOffsets();
}

void cXMTObject::Reconstitute(ReconStream& stream, uint32_t version) {
    cXObject::Reconstitute(stream, version);
    int32_t offsets[2] = {rowOffset_, columnOffset_};
    stream.TransferLongs(offsets, 2);
    // A lead saves 0. Parts look their lead up by id, so it must be restored before them, and the
    // chain takes the order in which they are read.
    int16_t leadId = lead_ != nullptr ? lead_->GetId() : 0;
    stream.TransferShorts(&leadId, 1);
    if (!stream.IsReading()) {
        return;
    }
    rowOffset_ = offsets[0];
    columnOffset_ = offsets[1];
    if (leadId == 0) {
        return;
    }
    auto* lead = dynamic_cast<cXMTObject*>(module_ != nullptr ? module_->GetObject(leadId) : nullptr);
    if (lead == nullptr || lead == this || lead->lead_ != nullptr) {
        throw ReconError("multi-tile record: its lead is not a restored lead part");
    }
    SetLead(lead);
}
