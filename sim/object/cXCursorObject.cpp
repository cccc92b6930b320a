/*
 * Carries a real object, or a group of them, under the mouse and keeps a drop target for it: a
 * container and slot, or the floor when the container id is 0. Calls on any part are passed to the
 * lead, which holds the point, the target and the price check for the group. PlaceAt is the hub:
 * it moves the cursor, tries the carried object there and sets valid_, which Drop and Draw then
 * read. Rotate, RotateTo and NextDropSlot change one thing and place again at the last point. Drop
 * and DiscardHeldObject both end the carrying by clearing carried_ in every part.
 */
#include "sim/object/cXCursorObject.h"

#include <climits>

#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/CTilePt.h"
#include "sim/world/HouseView.h"
#include "sim/world/cFixedWorld.h"

cXCursorObject::cXCursorObject(ObjectDefinition* definition, cXObject* carried, cXCursorObject* lead,
                               ObjectModule* module)
    : cXMTObject(definition, lead, module), carried_(carried) {
    // No point yet: the first placement always starts from the floor.
    lastPoint_.h = -16;
    lastPoint_.v = -16;
    if (carried_ != nullptr) {
        // An object standing on the floor has no container, so id and slot both become 0, which
        // DropContainer reads as the floor.
        const ObjectPlacement placement = carried_->GetPlacement();
        startContainerId_ = placement.container != nullptr ? placement.container->GetId() : 0;
        startSlot_ = placement.container != nullptr ? placement.slot : 0;
    }
    dropContainerId_ = startContainerId_;
    dropSlot_ = startSlot_;
}

cXCursorObject::~cXCursorObject() = default;

// The carried flag set here on each carried part stays until Drop clears it. The casts rely on
// every part of a cursor group being a cursor object itself.
void cXCursorObject::Restart(bool runSlice) {
    cXMTObject::Restart(runSlice);
    TakeCarriedFacing();
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->GetNextPart()) {
        cXObject* carried = static_cast<cXCursorObject*>(part)->carried_;
        if (carried != nullptr) {
            carried->SetFlags(carried->GetFlags() | kCarriedFlag);
        }
    }
    HideCarriedFromOthers();
}

void cXCursorObject::TakeCarriedFacing() {
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->GetNextPart()) {
        cXObject* carried = static_cast<cXCursorObject*>(part)->carried_;
        if (carried != nullptr) {
            part->SetData(kDataRotationStep, carried->GetData(kDataRotationStep));
            part->SetData(kDataFacing, carried->GetData(kDataFacing));
            part->MarkDynamic();
        }
    }
}

// The bit is or-ed in so the other bits of the word survive; Drop takes out just this one.
void cXCursorObject::HideCarriedFromOthers() {
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->GetNextPart()) {
        cXObject* carried = static_cast<cXCursorObject*>(part)->carried_;
        if (carried != nullptr) {
            carried->SetData(kDataFlags, static_cast<int16_t>(carried->GetData(kDataFlags) | kNotOfferedFlag));
        }
    }
}

// The carried group works out its own offsets first, since the loop copies them part by part. Run
// this after each turn of the carried object, or the cursor parts would keep the layout of the old
// facing.
void cXCursorObject::ComputePartOffsets() {
    auto* carriedGroup = dynamic_cast<cXMTObject*>(CursorLead()->carried_);
    if (carriedGroup != nullptr) {
        carriedGroup->ComputePartOffsets();
    }
    for (cXMTObject* part = GetLead(); part != nullptr; part = part->GetNextPart()) {
        auto* carriedPart = dynamic_cast<cXMTObject*>(static_cast<cXCursorObject*>(part)->carried_);
        auto* cursor = static_cast<cXCursorObject*>(part);
        if (carriedGroup != nullptr && carriedPart != nullptr) {
            cursor->SetPartOffsets(carriedPart->GetRowOffset(), carriedPart->GetColumnOffset());
        } else {
            cursor->SetPartOffsets(0, 0);
        }
    }
}

void cXCursorObject::Rotate(int16_t steps) {
    cXCursorObject* lead = CursorLead();
    if (lead != this) {
        lead->Rotate(steps);
        return;
    }
    if (carried_ == nullptr) {
        return;
    }
    // Order matters: the object turns, the cursor parts copy its facing and offsets, and then
    // everything is placed at the same point, which keeps the chosen drop target.
    carried_->Rotate(steps);
    TakeCarriedFacing();
    ComputePartOffsets();
    (void)PlaceAt(lastPoint_, nullptr, 0);
}

bool cXCursorObject::RotateTo(int16_t direction) {
    cXCursorObject* lead = CursorLead();
    if (lead != this) {
        return lead->RotateTo(direction);
    }
    if (carried_ == nullptr) {
        return false;
    }
    const WorldPoint point = lastPoint_;
    RemoveFromWorld();
    // Eight steps at most, so a direction the object never takes cannot loop for ever; the object
    // is then placed with whatever facing it ended on. The result is that of PlaceAt, so ask
    // IsValid whether it fits.
    for (int32_t step = 0; step < 8 && carried_->GetData(kDataFacing) != direction; ++step) {
        carried_->Rotate(1);
    }
    TakeCarriedFacing();
    ComputePartOffsets();
    return PlaceAt(point, nullptr, 0);
}

// The cursor parts are only hidden, and keep their position and carried_; the carried object
// really leaves the world. PlaceAt shows the parts again.
void cXCursorObject::RemoveFromWorld() {
    cXCursorObject* lead = CursorLead();
    for (cXMTObject* part = lead; part != nullptr; part = part->GetNextPart()) {
        part->SetData(kDataHidden, 1);
        part->MarkDynamic();
    }
    if (lead->carried_ != nullptr) {
        lead->carried_->RemoveFromWorld();
    }
}

// Tests the cursor's own tiles only; whether the carried object fits is settled in PlaceAt. With
// 16 units to a tile, h = 1007 is tile 62 and still fits, while 1008 is tile 63 and does not. One
// part outside refuses the whole group.
bool cXCursorObject::CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) {
    cXCursorObject* lead = CursorLead();
    if (lead != this) {
        return lead->CanPlaceAt(BaseFor(point), container, slot);
    }
    for (cXMTObject* part = this; part != nullptr; part = part->GetNextPart()) {
        const WorldPoint at = part->PartPoint(point);
        const int32_t x = at.h >> 4;
        const int32_t y = at.v >> 4;
        if (x < kFirstTile || x > kLastTile || y < kFirstTile || y > kLastTile) {
            return false;
        }
    }
    return true;
}

// The target is held as an id and looked up at each use, so no pointer to a container is kept
// between calls. Null stands for the floor.
cXObject* cXCursorObject::DropContainer() const {
    return dropContainerId_ != 0 && GetModule() != nullptr ? GetModule()->GetObject(dropContainerId_) : nullptr;
}

// Returns true even where the object does not fit; valid_ holds that answer. The lead does not use
// the container and slot passed in, but its own drop target.
bool cXCursorObject::PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) {
    cXCursorObject* lead = CursorLead();
    for (cXMTObject* part = lead; part != nullptr; part = part->GetNextPart()) {
        part->SetData(kDataHidden, 0);
        part->MarkDynamic();
    }
    if (lead != this) {
        return lead->PlaceAt(BaseFor(point), container, slot);
    }
    // A new point forgets the target chosen by NextDropSlot and goes back to the floor. Callers
    // that want to keep the target pass lastPoint_ unchanged.
    if (point.h != lastPoint_.h || point.v != lastPoint_.v) {
        dropContainerId_ = 0;
        dropSlot_ = 0;
        lastPoint_ = point;
    }
    if (carried_ == nullptr) {
        valid_ = 1;
    } else {
        cXObject* dropContainer = DropContainer();
        if (carried_->CanPlaceAt(point, dropContainer, dropSlot_)) {
            const int32_t price = GetHeldObjectPrice();
            const cSimulator* simulator = GetModule() != nullptr ? GetModule()->GetSimulator() : nullptr;
            const int32_t funds = simulator != nullptr ? simulator->GetFunds() : 0;
            // A purchase at 500 is valid with funds of 500 but not 499. Moving an owned object or
            // taking a free one needs no funds; without a simulator the funds count as 0.
            valid_ = purchase_ == 0 || price == 0 || funds >= price ? 1 : 0;
            (void)carried_->PlaceAt(point, dropContainer, dropSlot_);
            carried_->OnWorldChanged();
        } else {
            valid_ = 0;
            // Left where it last fitted, it would stand there while the cursor shows it here as well: it
            // leaves the world (a door mends the wall it cut there), and the cursor alone shows it.
            if (carried_->IsPlaced()) {
                carried_->RemoveFromWorld();
            }
        }
    }
    // Every part gets its own copy of valid_, because Draw and IsValid read it from the part they
    // are called on.
    for (cXMTObject* part = this; part != nullptr; part = part->GetNextPart()) {
        part->SetPosition(part->PartPoint(point), false);
        static_cast<cXCursorObject*>(part)->valid_ = valid_;
    }
    HideCarriedFromOthers();
    return true;
}

int16_t cXCursorObject::ObjectOnTile(const WorldPoint& point) const {
    cFixedWorld* world = GetModule() != nullptr ? GetModule()->GetWorld() : nullptr;
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    if (world == nullptr || !world->IsInGrid(x, y)) {
        return 0;
    }
    // An id of 0 means the tile is empty, which NextDropSlot takes as the floor.
    return world->Objects(1).Get<int16_t>(x, y);
}

// Walks the slots depth first. Say table 7 has two slots and slot 0 holds tray 9 with one empty
// slot. From the floor, 7/0 is taken, so the target is 9/0. The next call runs past the tray's
// last slot, climbs to the table and stops at 7/1. The one after runs past the table, whose
// container id is 0, and returns false for the floor.
bool cXCursorObject::NextDropSlot() {
    cXCursorObject* lead = CursorLead();
    if (lead != this) {
        return lead->NextDropSlot();
    }
    // Parts of a group go on the floor only.
    if (carried_ == nullptr || carried_->IsPart()) {
        return false;
    }
    const WorldPoint point = lastPoint_;
    // The carried object must be out of the world before the search, or it could be found as the
    // object on the tile or in the slot.
    RemoveFromWorld();
    int16_t containerId = dropContainerId_;
    auto slot = static_cast<int16_t>(dropSlot_ + 1);
    if (containerId == 0) {
        containerId = ObjectOnTile(point);
        slot = 0;
    }
    ObjectModule* module = GetModule();
    while (containerId != 0) {
        cXObject* container = module != nullptr ? module->GetObject(containerId) : nullptr;
        if (container == nullptr) {
            containerId = 0;
            break;
        }
        if (slot < container->GetContainerSlotCount()) {
            cXObject* content = container->GetSlotObject(slot);
            if (content == nullptr) {
                break;
            }
            // An occupied slot offers the slots of what it holds.
            containerId = content->GetId();
            slot = 0;
            continue;
        }
        // Past its last slot: back to its own container, at the slot after the one it takes.
        containerId = container->GetData(kDataContainerId);
        slot = static_cast<int16_t>(container->GetData(kDataSlotIndex) + 1);
    }
    // The target is stored before PlaceAt, which keeps it because the point has not changed.
    dropContainerId_ = containerId;
    dropSlot_ = containerId != 0 ? slot : 0;
    (void)PlaceAt(point, nullptr, 0);
    return containerId != 0;
}

int32_t cXCursorObject::GetDynamicDuration() const {
    // Drawn every frame for as long as it lives.
    return INT_MAX;
}

bool cXCursorObject::Drop() {
    cXCursorObject* lead = CursorLead();
    if (lead != this) {
        return lead->Drop();
    }
    // Since carried_ is cleared below, a second call stops here and charges nothing again.
    if (carried_ == nullptr || valid_ == 0) {
        return false;
    }
    // Read now, because the price is 0 once carried_ has been cleared.
    const int32_t price = GetHeldObjectPrice();
    const WorldPoint point = lastPoint_;
    cXObject* carried = carried_;
    RemoveFromWorld();
    // Both marks come off every part before the object is placed and its drop tree runs, so the
    // tree sees an object that is no longer carried.
    for (cXMTObject* part = this; part != nullptr; part = part->GetNextPart()) {
        auto* cursor = static_cast<cXCursorObject*>(part);
        cXObject* carriedPart = cursor->carried_;
        if (carriedPart != nullptr) {
            carriedPart->MarkDynamic();
            carriedPart->SetData(kDataFlags, static_cast<int16_t>(carriedPart->GetData(kDataFlags) & ~kNotOfferedFlag));
            carriedPart->SetFlags(carriedPart->GetFlags() & ~kCarriedFlag);
            cursor->carried_ = nullptr;
        }
    }
    (void)carried->PlaceAt(point, DropContainer(), dropSlot_);
    const auto runDropTree = [](cXObject* object) {
        const int16_t tree = object->GetDefinitionField(ObjectDefinitionData::kDropTreeId);
        if (tree != 0 && object->GetDefinition() != nullptr) {
            (void)object->RunWithoutLocals(object->GetDefinition()->GetBehavior(), object->GetId(), tree);
        }
    };
    // In a group each part runs the drop tree of its own definition; a tree id of 0 means there is
    // none.
    if (auto* group = dynamic_cast<cXMTObject*>(carried)) {
        for (cXMTObject* part = group->GetLead(); part != nullptr; part = part->GetNextPart()) {
            runDropTree(part);
        }
    } else {
        runDropTree(carried);
    }
    if (purchase_ != 0) {
        Commander::Broadcast(kCmdAddFunds, -price);
    }
    return true;
}

void cXCursorObject::DiscardHeldObject() {
    cXCursorObject* lead = CursorLead();
    if (lead != this) {
        lead->DiscardHeldObject();
        return;
    }
    if (carried_ != nullptr) {
        RemoveFromWorld();
        // The id is saved and every part's pointer cleared before the deletion, so no cursor part
        // is left pointing at a deleted object. The PlaceAt that follows shows the empty cursor
        // again and makes it valid.
        const int16_t id = carried_->GetId();
        for (cXMTObject* part = this; part != nullptr; part = part->GetNextPart()) {
            static_cast<cXCursorObject*>(part)->carried_ = nullptr;
        }
        if (GetModule() != nullptr) {
            (void)GetModule()->DeleteObject(id);
        }
        (void)PlaceAt(lastPoint_, nullptr, 0);
    }
    GetHouseView().SetCursorObject(nullptr);
}

int32_t cXCursorObject::GetHeldObjectPrice() const {
    if (carried_ == nullptr || carried_->GetDefinition() == nullptr) {
        return 0;
    }
    ObjectDefinition* definition = carried_->GetDefinition();
    if (carried_->IsPart()) {
        if (ObjectDefinition* lead = ObjectDefinitionRegistry::FindMultiTileLead(definition)) {
            definition = lead;
        }
    }
    // The cast keeps prices above 32767 positive: a word with the bits 0x9C40 counts as 40000.
    return static_cast<uint16_t>(definition->GetData().GetWord(ObjectDefinitionData::kPrice));
}

DrawRect cXCursorObject::Draw(ObjectDrawContext& context) {
    DrawRect result = cXObject::Draw(context);
    const WorldPoint& at = GetPosition();
    const int32_t x = at.h >> 4;
    const int32_t y = at.v >> 4;
    const bool onPlot = x >= kFirstTile && x <= kLastTile && y >= kFirstTile && y <= kLastTile;
    // Where it may not be dropped the carried object is out of the world, so the cursor shows it.
    if (valid_ == 0 && carried_ != nullptr && onPlot && GetData(kDataHidden) == 0) {
        // The carried object is lent the cursor's position for this one draw and then gets its own
        // back. The rectangle returned covers both drawings.
        const WorldPoint kept = carried_->GetPosition();
        carried_->SetPosition(at, false);
        result = RectUnion(result, carried_->Draw(context));
        carried_->SetPosition(kept, false);
    }
    return result;
}

// For 0 to 3 this is (2 - 2 * viewRotation) & 7: rotation 3 gives -4 & 7, which is 4.
int16_t GetDefaultFacing(int32_t viewRotation) {
    switch (viewRotation) {
        case 0:
            return 2;
        case 1:
            return 0;
        case 2:
            return 6;
        case 3:
            return 4;
        default:
            return 0;
    }
}
