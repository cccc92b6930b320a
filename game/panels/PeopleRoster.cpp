#include "game/panels/PeopleRoster.h"

#include <set>

#include "anim/person/cXPerson.h"
#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/LoadProblem.h"
#include "game/panels/RosterEntries.h"
#include "game/shell/GameShell.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/HouseResidents.h"
#include "sim/house/Neighborhood.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

namespace {

constexpr const roster::Entry (&kEntries)[kRosterSize] = roster::kEntries;

// Per house 1..18: the member count and the roster indexes of its places.
struct HouseRow {
    int32_t count;
    int32_t members[kRosterHousePlaces];
};
constexpr HouseRow kHouseOne{1, {4, -1, -1, -1, -1, -1, -1, -1}};
constexpr HouseRow kHouseTwo{2, {3, 1, -1, -1, -1, -1, -1, -1}};
constexpr HouseRow kHouseEight{3, {4, 5, 6, -1, -1, -1, -1, -1}};

// Any other house offers the first three roster people who live in no other house of the neighbourhood
// (three, as many as the people panel shows side by side): a person who lives in house 1 or 2, or was
// moved into another house and saved there, is not offered again, so that nobody lives in two houses at
// once. Read from the house files once for the house entered.
constexpr int32_t kOpenHouseOffers = 3;
struct OpenRow {
    int32_t house = 0;
    HouseRow row{};
};
OpenRow gOpenRow;

HouseRow ReadOpenRow(int32_t house) {
    std::set<uint32_t> elsewhere;
    GameShell* shell = GameShell::GetInstance();
    if (const Neighborhood* neighborhood = shell != nullptr ? shell->GetNeighborhood() : nullptr) {
        for (int32_t other = 1; other <= kRosterHouseCount; ++other) {
            if (other == house)
                continue;
            for (const uint32_t guid : ObjectGUIDsInHouseFile(neighborhood->GetHouseFileName(other)))
                elsewhere.insert(guid);
        }
    }
    HouseRow row{0, {-1, -1, -1, -1, -1, -1, -1, -1}};
    for (int32_t r = 0; r < kRosterSize && row.count < kOpenHouseOffers; ++r) {
        if (elsewhere.count(kEntries[r].guid) == 0)
            row.members[row.count++] = r;
    }
    return row;
}

const HouseRow& RowOf(int32_t house) {
    // A house above 18 has no row of its own: like no house at all, it takes house 1's.
    if (house < 1 || house > kRosterHouseCount || house == 1)
        return kHouseOne;
    if (house == 2)
        return kHouseTwo;
    if (house == 8)
        return kHouseEight;
    if (gOpenRow.house != house)
        gOpenRow = OpenRow{house, ReadOpenRow(house)};
    return gOpenRow.row;
}

// The ids still to be tried (0 once a load failed) and the loaded images.
struct LoadedEntry {
    int32_t ids[3];
    cJXBMP* images[3];
};

LoadedEntry gLoaded[kRosterSize];
bool gLoadedReady = false;

cJXBMP* LoadFromResources(int32_t id) {
    if (gFrameWork == nullptr)
        return nullptr;
    // The display's own colour format rather than a fixed one, so that the pictures blit as they are.
    JXColorFormat format;
    gFrameWork->GetGraphicSystemObject().GetColorFormat(&format);
    cJXBMP* bitmap = nullptr;
    const bool listed = LoadBMPResource(id, &bitmap, format.code);
    if (!listed || bitmap == nullptr) {
        delete bitmap;
        // Named as the panels' own pictures are; the entry then goes without it.
        ReportLoadProblem(BMPResourceProblem("Roster picture", id, listed));
        return nullptr;
    }
    return bitmap;
}

RosterImageLoader gLoader = LoadFromResources;

LoadedEntry* Loaded(int32_t index) {
    if (index < 0 || index >= kRosterSize)
        return nullptr;
    if (!gLoadedReady) {
        for (int32_t i = 0; i < kRosterSize; ++i) {
            for (int32_t k = 0; k < 3; ++k) {
                gLoaded[i].ids[k] = kEntries[i].imageIds[k];
                gLoaded[i].images[k] = nullptr;
            }
        }
        gLoadedReady = true;
    }
    return &gLoaded[index];
}

cJXBMP* Image(int32_t index, int32_t which) {
    LoadedEntry* entry = Loaded(index);
    if (entry == nullptr)
        return nullptr;
    if (entry->images[which] == nullptr && entry->ids[which] != 0) {
        entry->images[which] = gLoader(entry->ids[which]);
        if (entry->images[which] == nullptr) {
            entry->ids[which] = 0;
        } else if (which == 1) {
            entry->images[which]->SetColorKey(entry->images[which]->MakeColor(255, 0, 255));
        }
    }
    return entry->images[which];
}

House* CurrentHouse() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetHouse() : nullptr;
}

ObjectModule* Module() {
    House* house = CurrentHouse();
    return house != nullptr ? house->GetObjectModule() : nullptr;
}

Family* CurrentFamily() {
    House* house = CurrentHouse();
    return house != nullptr ? house->GetFamily() : nullptr;
}

int32_t CurrentHouseNumber() {
    House* house = CurrentHouse();
    return house != nullptr ? house->GetHouseNumber() : -1;
}

}  // namespace

int32_t RosterCount() {
    return kRosterSize;
}

const char* RosterPersonName(int32_t index) {
    return index >= 0 && index < kRosterSize ? kEntries[index].name : "";
}

uint32_t GetRosterGUID(int32_t index) {
    return index >= 0 && index < kRosterSize ? kEntries[index].guid : 0;
}

int32_t RosterIndexOfGUID(uint32_t guid) {
    for (int32_t i = 0; i < kRosterSize; ++i) {
        if (kEntries[i].guid == guid)
            return i;
    }
    return -1;
}

cJXBMP* GetRosterImage1(int32_t index) {
    return Image(index, 0);
}

cJXBMP* GetRosterImage2(int32_t index) {
    return Image(index, 1);
}

cJXBMP* GetRosterImage3(int32_t index) {
    return Image(index, 2);
}

void ReleaseRosterImages() {
    if (!gLoadedReady)
        return;
    for (LoadedEntry& entry : gLoaded) {
        for (cJXBMP*& image : entry.images) {
            delete image;
            image = nullptr;
        }
    }
}

void SetRosterImageLoader(RosterImageLoader loader) {
    gLoader = loader != nullptr ? loader : LoadFromResources;
}

void ResetRoster() {
    ReleaseRosterImages();
    gLoadedReady = false;
    gOpenRow = OpenRow{};
}

cXPerson* FindRosterPerson(int32_t index) {
    ObjectModule* module = Module();
    const uint32_t guid = GetRosterGUID(index);
    if (module == nullptr || guid == 0)
        return nullptr;
    return dynamic_cast<cXPerson*>(module->FindObjectByGUID(guid));
}

void CreateRosterPerson(int32_t index) {
    const uint32_t guid = GetRosterGUID(index);
    ObjectModule* module = Module();
    if (guid == 0 || module == nullptr)
        return;
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByGUID(guid);
    if (definition == nullptr)
        return;
    const int16_t id = CreateObjectAtViewCenter(definition);
    cXObject* made = module->GetObject(id);
    if (made == nullptr)
        return;
    if (!made->IsPerson()) {
        module->DeleteObject(id);
        return;
    }
    // Joined to the household, so that the family can select the new person.
    if (Family* family = CurrentFamily(); family != nullptr && family->GetId() != 0)
        made->SetData(kDataFamily, static_cast<int16_t>(family->GetId()));
}

int32_t HouseMemberCountOf(int32_t house) {
    return RowOf(house).count;
}

int32_t HouseMemberOf(int32_t house, int32_t i) {
    if (i < 0 || i >= kRosterHousePlaces)
        return -1;
    return RowOf(house).members[i];
}

int32_t HouseMemberCount() {
    return HouseMemberCountOf(CurrentHouseNumber());
}

int32_t HouseMember(int32_t i) {
    return HouseMemberOf(CurrentHouseNumber(), i);
}

int32_t SelectedRosterIndex() {
    Family* family = CurrentFamily();
    cXObject* selected = family != nullptr ? family->GetSelectedMember() : nullptr;
    if (selected == nullptr || selected->GetDefinition() == nullptr)
        return -1;
    return RosterIndexOfGUID(selected->GetDefinition()->GetGUID());
}

void SelectRosterPersonInFamily(int32_t index) {
    Family* family = CurrentFamily();
    ObjectModule* module = Module();
    if (family == nullptr)
        return;
    const uint32_t guid = GetRosterGUID(index);
    family->SelectMember(guid != 0 && module != nullptr ? module->FindObjectByGUID(guid) : nullptr);
}

bool GetRosterPersonPosition(int32_t index, int32_t* x, int32_t* y) {
    cXPerson* person = FindRosterPerson(index);
    if (person == nullptr || !person->IsPlaced())
        return false;
    *x = person->GetPosition().h;
    *y = person->GetPosition().v;
    return true;
}
