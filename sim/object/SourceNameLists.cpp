#include "sim/object/SourceNameLists.h"

#include "sim/object/XObjLang.h"
#include "sim/tree/DataSource.h"

SourceNameLists NameListsOfSource(int32_t source) {
    switch (source) {
        case kSourceMyAttribute:
        case kSourceStackObjectAttribute:
            return {XObjLang::kAttributeNamesSet, XObjLang::kAttributeNamesSet, true};
        case kSourceMyData:
        case kSourceStackObjectData:
        case kSourceHeldObjectData:
            return {XObjLang::kObjectDataNamesSet, XObjLang::kObjectDataNamesSet, false};
        case kSourceGlobal:
            return {XObjLang::kGlobalNamesSet, XObjLang::kGlobalNamesSet, false};
        case kSourceInteractionValue:
            return {XObjLang::kMotiveNamesSet, XObjLang::kMotiveNamesSet, false};
        case kSourceMyMotive:
        case kSourceStackObjectMotive:
            return {XObjLang::kMotiveNamesSet, kMotiveCellNamesList, false};
        case kSourceMyPersonData:
        case kSourceStackObjectPersonData:
            return {XObjLang::kPersonDataNamesSet, XObjLang::kPersonDataNamesSet, false};
        case kSourceStackObjectDefinition:
            return {XObjLang::kDefinitionWordNamesSet, 0, false};
        case kSourceRoomLighting:
            return {0, kRoomValueNamesList, false};
        default:
            return {0, 0, false};
    }
}
