// One object offered in the buy catalogue: the definition it buys, its texts from the object's 'CATS'
// resource, and its icon and picture, loaded on first use and owned by the entry.
#pragma once

#include "resfile/base/PString.h"

#include <cstdint>

class cJXBMP;
class ObjectDefinition;

class BuyCatalogEntry {
public:
    explicit BuyCatalogEntry(ObjectDefinition* definition);
    ~BuyCatalogEntry();

    BuyCatalogEntry(const BuyCatalogEntry&) = delete;
    BuyCatalogEntry& operator=(const BuyCatalogEntry&) = delete;

    ObjectDefinition* GetDefinition() const { return definition_; }
    // The 'CATS' name, else the OBJD resource's name, else the object file's name.
    void GetName(PStr out) const;
    // The 'CATS' description, or "Sorry, no description." without the resource.
    void GetDescription(PStr out) const;
    // Null when neither the object's file nor the application has the bitmap.
    cJXBMP* GetIcon();
    cJXBMP* GetPicture();
    uint32_t GetGUID() const;
    int32_t GetPrice() const;
    bool MatchesRoomSort(int16_t mask) const;
    bool MatchesFunctionSort(int16_t mask) const;

private:
    cJXBMP* LoadBitmap(int16_t id, int32_t fallbackId) const;

    ObjectDefinition* definition_;
    cJXBMP* icon_ = nullptr;
    cJXBMP* picture_ = nullptr;
    bool iconTried_ = false;
    bool pictureTried_ = false;
};
