#include "sim/object/cXCursorObject.h"

#include <climits>

#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/HouseView.h"

namespace {

// The first and last tile a cursor may stand on: the plot without its border.
constexpr int32_t kFirstCursorTile = 1;
constexpr int32_t kLastCursorTile = 62;

}  // namespace

cXCursorObject::cXCursorObject(ObjectDefinition* definition, cXObject* carried, cXCursorObject* lead,
                               ObjectModule* module)
    : cXMTObject(definition, lead, module), carried_(carried) {
    // No point yet: the first placement always starts from the floor.
    lastPoint_.h = -16;
    lastPoint_.v = -16;
    if (carried_ != nullptr) {
        const ObjectPlacement placement = carried_->GetPlacement();
        startContainerId_ = placement.container != nullptr ? placement.container->GetId() : 0;
        startSlot_ = placement.container != nullptr ? placement.slot : 0;
    }
    dropContainerId_ = startContainerId_;
    dropSlot_ = startSlot_;
}

cXCursorObject::~cXCursorObject() = default;

void cXCursorObject::Restart(bool runSlice) {
    cXMTObject::Restart(runSlice);
    if (carried_ != nullptr) {
        SetData(kDataRotationStep, carried_->GetData(kDataRotationStep));
        SetData(kDataFacing, carried_->GetData(kDataFacing));
        MarkDynamic();
        carried_->SetFlags(carried_->GetFlags() | kCarriedFlag);
    }
    HideCarriedFromOthers();
}

void cXCursorObject::HideCarriedFromOthers() {
    if (carried_ != nullptr) {
        carried_->SetData(kDataFlags, static_cast<int16_t>(carried_->GetData(kDataFlags) | kNotOfferedFlag));
    }
}

void cXCursorObject::Rotate(int16_t steps) {
    if (carried_ == nullptr) {
        return;
    }
    carried_->Rotate(steps);
    (void)PlaceAt(lastPoint_, nullptr, 0);
}

void cXCursorObject::RemoveFromWorld() {
    SetData(kDataHidden, 1);
    MarkDynamic();
    if (carried_ != nullptr) {
        carried_->RemoveFromWorld();
    }
}

bool cXCursorObject::CanPlaceAt(const WorldPoint& point, cXObject*, int16_t) {
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    return x >= kFirstCursorTile && x <= kLastCursorTile && y >= kFirstCursorTile && y <= kLastCursorTile;
}

bool cXCursorObject::PlaceAt(const WorldPoint& point, cXObject*, int16_t) {
    SetData(kDataHidden, 0);
    MarkDynamic();
    if (point.h != lastPoint_.h || point.v != lastPoint_.v) {
        dropContainerId_ = 0;
        dropSlot_ = 0;
        lastPoint_ = point;
    }
    if (carried_ == nullptr) {
        valid_ = 1;
    } else {
        cXObject* container =
            dropContainerId_ != 0 && GetModule() != nullptr ? GetModule()->GetObject(dropContainerId_) : nullptr;
        if (carried_->CanPlaceAt(point, container, dropSlot_)) {
            const int32_t price = GetHeldObjectPrice();
            const cSimulator* simulator = GetModule() != nullptr ? GetModule()->GetSimulator() : nullptr;
            const int32_t funds = simulator != nullptr ? simulator->GetFunds() : 0;
            valid_ = purchase_ == 0 || price == 0 || funds >= price ? 1 : 0;
            (void)carried_->PlaceAt(point, container, dropSlot_);
            carried_->OnWorldChanged();
        } else {
            valid_ = 0;
        }
    }
    SetPosition(point, false);
    HideCarriedFromOthers();
    return true;
}

int32_t cXCursorObject::GetDynamicDuration() const {
    // Drawn every frame for as long as it lives.
    return INT_MAX;
}

bool cXCursorObject::Drop() {
    if (carried_ == nullptr || valid_ == 0) {
        return false;
    }
    const int32_t price = GetHeldObjectPrice();
    const WorldPoint point = lastPoint_;
    RemoveFromWorld();
    cXObject* carried = carried_;
    carried->MarkDynamic();
    carried->SetData(kDataFlags, static_cast<int16_t>(carried->GetData(kDataFlags) & ~kNotOfferedFlag));
    carried->SetFlags(carried->GetFlags() & ~kCarriedFlag);
    carried_ = nullptr;
    cXObject* container =
        dropContainerId_ != 0 && GetModule() != nullptr ? GetModule()->GetObject(dropContainerId_) : nullptr;
    (void)carried->PlaceAt(point, container, dropSlot_);
    if (purchase_ != 0) {
        Commander::Broadcast(kCmdAddFunds, -price);
    }
    return true;
}

void cXCursorObject::DiscardHeldObject() {
    if (carried_ != nullptr) {
        RemoveFromWorld();
        const int16_t id = carried_->GetId();
        carried_ = nullptr;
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
    return static_cast<uint16_t>(definition->GetData().GetWord(ObjectDefinitionData::kPrice));
}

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
