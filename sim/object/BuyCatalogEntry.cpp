/*
 * Answers questions about one object for sale. The price, sort masks and resource ids are read
 * from the definition at each call and the texts are loaded from its object file each time, while
 * the two bitmaps are loaded once and kept. The definition is only borrowed and must outlive the
 * entry.
 */
#include "sim/object/BuyCatalogEntry.h"

#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/cJXBMP.h"
#include "resfile/files/iResFile.h"
#include "sim/object/CatalogBitmapIds.h"
#include "sim/object/CatalogStrings.h"
#include "sim/object/ObjectDefinition.h"

BuyCatalogEntry::BuyCatalogEntry(ObjectDefinition* definition) : definition_(definition) {}

BuyCatalogEntry::~BuyCatalogEntry() {
    delete icon_;
    delete picture_;
}

void BuyCatalogEntry::GetName(PStr out) const {
    uint8_t description[256];
    LoadCatalogStrings(definition_->GetObjectFile(),
                       definition_->GetData().GetWord(ObjectDefinitionData::kCatalogStringsId), description, out);
    // LoadCatalogStrings empties both texts first, so an empty name here covers a missing
    // resource, a damaged one and one without a name.
    if (out[0] == 0) {
        PStrCopy(definition_->GetName(), out);
    }
    if (out[0] == 0) {
        PStrCopy(definition_->GetFileName(), out);
    }
}

void BuyCatalogEntry::GetDescription(PStr out) const {
    uint8_t name[256];
    if (!LoadCatalogStrings(definition_->GetObjectFile(),
                            definition_->GetData().GetWord(ObjectDefinitionData::kCatalogStringsId), out, name)) {
        CopyCStrToPStr255("Sorry, no description.", out);
    }
}

cJXBMP* BuyCatalogEntry::LoadBitmap(int16_t id, int32_t fallbackId) const {
    cJXBMP* bitmap = nullptr;
    iResFile* file = definition_->GetObjectFile();
    if (file != nullptr && LoadBMPFromResFile(file, id, &bitmap, kJXColor565)) {
        return bitmap;
    }
    // An object without its own picture shows the default one as meant; one whose picture is there but
    // cannot be read shows it too, and was said when its definition loaded.
    LoadBMPResource(fallbackId, &bitmap, kJXColor565);
    return bitmap;
}

cJXBMP* BuyCatalogEntry::GetIcon() {
    // The flag, not the pointer, records the attempt, so a bitmap that could not be loaded is not
    // looked for again at each call.
    if (!iconTried_) {
        iconTried_ = true;
        icon_ = LoadBitmap(definition_->GetData().GetWord(ObjectDefinitionData::kCatalogStringsId), kBmpCatalogIcon);
    }
    return icon_;
}

cJXBMP* BuyCatalogEntry::GetPicture() {
    if (!pictureTried_) {
        pictureTried_ = true;
        picture_ =
            LoadBitmap(definition_->GetData().GetWord(ObjectDefinitionData::kCatalogPictureId), kBmpCatalogPicture);
    }
    return picture_;
}

uint32_t BuyCatalogEntry::GetGUID() const {
    return definition_->GetGUID();
}

int32_t BuyCatalogEntry::GetPrice() const {
    return definition_->GetData().GetWord(ObjectDefinitionData::kPrice);
}

bool BuyCatalogEntry::MatchesRoomSort(int16_t mask) const {
    // One shared bit is enough: a mask of 6 matches a sort word of 2, while a mask of 0 matches
    // nothing.
    return (mask & definition_->GetData().GetWord(ObjectDefinitionData::kRoomSort)) != 0;
}

bool BuyCatalogEntry::MatchesFunctionSort(int16_t mask) const {
    return (mask & definition_->GetData().GetWord(ObjectDefinitionData::kFunctionSort)) != 0;
}
