// The object that follows the mouse while the player moves or buys an object: it carries the real object,
// places it where the cursor stands when it fits there, and drops it, charging its price when it was
// bought. An object of several tiles rides on a cursor group with one cursor part per part, in the same
// order; the cursor lead carries the group's lead and speaks for the group.
#pragma once

#include <cstdint>

#include "sim/object/cXMTObject.h"

// Bit 0 of an object's flag word: it is carried by a cursor.
constexpr int32_t kCarriedFlag = 0x0001;
// Bit 5 of data word 8: autonomous choices do not offer the object (it is on the cursor).
constexpr int16_t kNotOfferedFlag = 0x0020;

class cXCursorObject : public cXMTObject {
public:
    static constexpr uint32_t kTypeTag = 0x43555253;  // 'CURS'
    static constexpr int16_t kDefinitionType = 9;

    // A cursor of `definition` carrying `carried` (or nothing); the first drop target is where the carried
    // object stood.
    cXCursorObject(ObjectDefinition* definition, cXObject* carried, cXCursorObject* lead, ObjectModule* module);
    ~cXCursorObject() override;
    cXCursorObject(const cXCursorObject&) = delete;
    cXCursorObject& operator=(const cXCursorObject&) = delete;

    cXObject* GetCarried() const { return carried_; }
    bool IsValid() const { return valid_ != 0; }
    bool IsPurchase() const { return purchase_ != 0; }
    void SetPurchase(bool purchase) { purchase_ = purchase ? 1 : 0; }
    const WorldPoint& GetLastPoint() const { return lastPoint_; }
    int16_t GetDropContainerId() const { return dropContainerId_; }
    int16_t GetDropSlot() const { return dropSlot_; }

    void Restart(bool runSlice) override;
    void Rotate(int16_t steps) override;
    void RemoveFromWorld() override;
    // Fits when its tile lies within 1..62.
    bool CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) override;
    // Moves the cursor to the point and the carried object with it where it fits; the cursor is valid when
    // the object fits there and, for a purchase, the funds reach its price.
    bool PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) override;
    // Each cursor part takes the offsets of the part it carries (0 when that is a single object).
    void ComputePartOffsets() override;
    // The carried object where the cursor stands when it may not be dropped there, then the cursor.
    DrawRect Draw(ObjectDrawContext& context) override;
    int32_t GetDynamicDuration() const override;
    uint32_t TypeTag() const override { return kTypeTag; }

    // Puts the carried object down where the cursor stands and charges a purchase (command kCmdAddFunds
    // with minus the price); false when nothing is carried or the cursor is not valid.
    bool Drop();
    // Deletes the carried object (nothing is charged) and leaves the cursor empty.
    void DiscardHeldObject();
    // The "price" of the carried object's definition (of its group's lead for a part); 0 when none.
    int32_t GetHeldObjectPrice() const;
    // Drop targets in turn: the object on the cursor's tile and the slots of what it holds, then back to
    // the floor; true when the target is a container. Objects of several tiles go only on the floor.
    bool NextDropSlot();
    // Turns the carried object step by step until it faces `direction` (at most a full turn).
    bool RotateTo(int16_t direction);
    // The carried object is not offered to autonomous choices while it is on the cursor.
    void HideCarriedFromOthers();

private:
    cXCursorObject* CursorLead() { return static_cast<cXCursorObject*>(GetLead()); }
    // Every cursor part takes its carried part's facing and rotation step.
    void TakeCarriedFacing();
    cXObject* DropContainer() const;
    // The object standing on the cursor's tile, or 0.
    int16_t ObjectOnTile(const WorldPoint& point) const;

    cXObject* carried_;
    int16_t valid_ = 0;
    int16_t purchase_ = 0;
    WorldPoint lastPoint_;
    int16_t dropContainerId_ = 0;
    int16_t dropSlot_ = 0;
    int16_t startContainerId_ = 0;
    int16_t startSlot_ = 0;
};

// The facing of a new object in the view's rotation (quarter turns): 2, 0, 6, 4; 0 for other values.
int16_t GetDefaultFacing(int32_t viewRotation);
