// What the content tests know of the sample lot: where the content build puts it, the seed its days are
// lived with, the GUIDs of the sample objects they look for on it, and how to find those objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

inline const std::string kSampleLotPath = std::string(TOVIS_CONTENT_DIR) + "GameData/SampleLot.iff";
constexpr uint32_t kSampleSeed = 20261214;

// The sample objects' GUIDs, as content/objects gives them.
constexpr uint32_t kFridgeGuid = 0x54560003;
constexpr uint32_t kSnackGuid = 0x54560004;
constexpr uint32_t kRobotButlerGuid = 0x54560005;
constexpr uint32_t kDiningTableGuid = 0x54560007;
constexpr uint32_t kPlateGuid = 0x54560008;
constexpr uint32_t kPlantGuid = 0x54560012;
constexpr uint32_t kChairGuid = 0x54560013;
constexpr uint32_t kBedHeadGuid = 0x54560020;
// The bed's foot part, which carries its "sleep".
constexpr uint32_t kBedFootGuid = 0x54560021;
constexpr uint32_t kArmchairGuid = 0x54560032;
constexpr uint32_t kBenchLeftGuid = 0x5456000D;
constexpr uint32_t kBenchRightGuid = 0x5456000E;

// Whether the object is made from the definition with that GUID.
inline bool HasGuid(const cXObject* object, uint32_t guid) {
    return object != nullptr && object->GetDefinition() != nullptr && object->GetDefinition()->GetGUID() == guid;
}

// The objects made from the definition with that GUID, in the module's order.
inline std::vector<cXObject*> FindAllByGuid(ObjectModule* module, uint32_t guid) {
    std::vector<cXObject*> found;
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        if (HasGuid(object, guid)) {
            found.push_back(object);
        }
    }
    return found;
}

// The first of them, or null.
inline cXObject* FindByGuid(ObjectModule* module, uint32_t guid) {
    const std::vector<cXObject*> found = FindAllByGuid(module, guid);
    return found.empty() ? nullptr : found.front();
}

// The sample lot loaded under the fixed seed; its first person (alone on the lot when `alone`), or null
// when the lot did not load or holds nobody.
inline cXPerson* LoadSampleLotPerson(House* house, bool alone = false) {
    SetRandomSeed(kSampleSeed);
    if (house->LoadSampleLot(kSampleLotPath.c_str()) != 0 || house->GetObjectModule()->GetPeople().empty()) {
        return nullptr;
    }
    ObjectModule* module = house->GetObjectModule();
    const std::vector<cXObject*> people = module->GetPeople();
    for (size_t i = 1; alone && i < people.size(); ++i) {
        module->DeleteObject(people[i]->GetId());
    }
    return dynamic_cast<cXPerson*>(people.front());
}
