// An 'OBJD' resource in memory (version 136, 160 bytes, native order once loaded), with the table of
// its fields that the editor labels and groups.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/swap/ObjectDefinition.h"

#include <cstdint>

struct ObjectDefinitionField {
    const char* label;
    int16_t offset;
    int16_t width;  // 2 or 4 bytes
    int16_t group;  // kGroupAll, kGroupTreeId or kGroupCatalog
};

class ObjectDefinitionData {
public:
    static constexpr int32_t kSize = kObjdCurrentSize;
    static constexpr int16_t kWordCount = kSize / 2;
    static constexpr int16_t kGroupAll = 0;
    static constexpr int16_t kGroupTreeId = 1;
    static constexpr int16_t kGroupCatalog = 2;
    // Words from this offset on are named by string set 204 of the object's file.
    static constexpr int16_t kFirstUnnamedOffset = 100;

    // Offsets the simulation reads. Trees and the code that runs them count in words: word n is at 2n.
    enum Offset : int16_t {
        kVersion = 0,
        kStackSize = 4,
        kBaseGraphic = 6,
        kNumGraphics = 8,
        kMainTreeId = 10,
        kTreeTableId = 14,
        kType = 18,
        kMasterId = 20,
        kSubIndex = 22,
        kGUID = 28,
        kDisabled = 32,
        kPortalTreeId = 34,
        kPrice = 36,
        kBodyStringsId = 38,
        kSlotsId = 40,
        kHeadlinesId = 42,
        kReflexiveTreeTableId = 46,
        kPrepareFoodTreeId = 48,  // the first of the ten functional trees, through kStandTreeId
        kSitTreeId = 64,
        kStandTreeId = 66,
        kInitialDepreciation = 70,
        kMonthlyDepreciation = 72,
        kSelfDepreciating = 74,
        kDepreciationLimit = 76,
        kRoomSort = 78,
        kFunctionSort = 80,
        kCatalogStringsId = 82,
        kGlobalSimObject = 84,
        kInitTreeId = 86,
        kPlacementTreeId = 88,
        kPickupTreeId = 90,
        kWallStyle = 92,
        kLoadTreeId = 94,
        kDropTreeId = 96,
        kObjectVersion = 98,
        // Named by the object's own strings, fixed by the game.
        kRoomsChangedTreeId = 100,
        kResetTreeId = 104,
        kOptionsTreeId = 106,
        // The buy catalogue's picture; its icon is the catalog strings id.
        kCatalogPictureId = 108,
    };

    // Object types the simulation tests.
    static constexpr int16_t kTypePerson = 2;
    static constexpr int16_t kTypeGlobalSimObject = 7;
    static constexpr int16_t kTypeDoor = 8;
    static constexpr int16_t kTypeCursor = 9;

    // The labelled fields below offset 100, in offset order.
    static const ObjectDefinitionField kFields[];
    static const int32_t kFieldCount;
    // The field at that offset, null when none starts there.
    static const ObjectDefinitionField* FindField(int16_t offset);

    ObjectDefinitionData() = default;
    explicit ObjectDefinitionData(MacHandle* handle) : handle_(handle) {}

    MacHandle* GetHandle() const { return handle_; }
    void SetHandle(MacHandle* handle) { handle_ = handle; }

    // A 16-bit word at an even offset; 0 past the end of a short resource.
    int16_t GetWord(int32_t offset) const;
    void SetWord(int32_t offset, int16_t value);
    int32_t GetLong(int32_t offset) const;
    void SetLong(int32_t offset, int32_t value);

    int32_t GetVersion() const { return GetLong(kVersion); }
    int16_t GetType() const { return GetWord(kType); }
    uint32_t GetGUID() const { return static_cast<uint32_t>(GetLong(kGUID)); }
    int16_t GetMasterId() const { return GetWord(kMasterId); }
    int16_t GetSubIndex() const { return GetWord(kSubIndex); }
    bool IsDisabled() const { return GetWord(kDisabled) != 0; }
    bool IsMultiTileLead() const { return GetMasterId() != 0 && GetSubIndex() == -1; }

private:
    MacHandle* handle_ = nullptr;
};
