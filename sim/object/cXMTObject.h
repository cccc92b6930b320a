// One part of a multi-tile object: a group of objects on neighbouring tiles that is placed, moved,
// turned and restarted as one. The group's first part is its lead; the lead's chain lists every part
// once. Each part stands at its own tile offset from the lead, turned with the facing.
#pragma once

#include "sim/object/cXObject.h"

#include <cstdint>

class cXMTObject : public cXObject {
public:
    static constexpr uint32_t kTypeTag = 0x584D544F;  // 'XMTO'

    // Appends the part to the lead's chain; a null lead makes it a lead.
    cXMTObject(ObjectDefinition* definition, cXMTObject* lead, ObjectModule* module);
    // A part leaves its lead's chain; a lead hands the group to its next part.
    ~cXMTObject() override;
    cXMTObject(const cXMTObject&) = delete;
    cXMTObject& operator=(const cXMTObject&) = delete;

    void SetLead(cXMTObject* lead);
    cXMTObject* GetLead() { return lead_ != nullptr ? lead_ : this; }
    cXMTObject* GetLeadPart() const { return lead_; }
    cXMTObject* GetNextPart() const { return nextPart_; }
    int32_t GetRowOffset() const { return rowOffset_; }
    int32_t GetColumnOffset() const { return columnOffset_; }
    // The part on the far side: the next part, or the lead after the last.
    cXMTObject* GetPartner() { return nextPart_ != nullptr ? nextPart_ : GetLead(); }
    // The lead or any part of its chain.
    bool IsPartOfGroup(const cXObject* object);

    void SetDataFieldAllParts(int16_t index, int16_t value);
    void MarkAllPartsDynamic();

    void Restart(bool runSlice) override;
    void Rotate(int16_t steps) override;
    void RemoveFromWorld() override;
    bool CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) override;
    bool PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) override;
    bool IsPart() const override { return true; }
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kTypeTag; }
    // Each part's offsets from its sub index and facing.
    virtual void ComputePartOffsets();

    // Where the lead stands when this part stands at the point.
    WorldPoint BaseFor(const WorldPoint& point) const;
    // A part's point when the lead stands at `base`.
    WorldPoint PartPoint(const WorldPoint& base) const;
    // The number of parts in the chain.
    int32_t CountParts();

protected:
    void SetPartOffsets(int32_t row, int32_t column) {
        rowOffset_ = row;
        columnOffset_ = column;
    }

private:
    cXMTObject* nextPart_ = nullptr;
    cXMTObject* lead_ = nullptr;
    int32_t rowOffset_ = 0;
    int32_t columnOffset_ = 0;
};
