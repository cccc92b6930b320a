/*
 * Holds the single table from operand source to the string lists naming its indexes. Set numbers
 * come from XObjLang, except the room list, which only the dialog has. A caller reads the list for
 * its own use and treats 0 as a sign to show the number.
 */
#include "sim/object/SourceNameLists.h"

#include "sim/object/XObjLang.h"
#include "sim/tree/DataSource.h"

SourceNameLists NameListsOfSource(int32_t source) {
    switch (source) {
        case kSourceMyAttribute:
        case kSourceStackObjectAttribute:
            // The only names taken from the object's own file, hence the true flag.
            return {XObjLang::kAttributeNamesSet, XObjLang::kAttributeNamesSet, true};
        case kSourceMyData:
        case kSourceStackObjectData:
        case kSourceHeldObjectData:
            return {XObjLang::kObjectDataNamesSet, XObjLang::kObjectDataNamesSet, false};
        case kSourceGlobal:
            return {XObjLang::kGlobalNamesSet, XObjLang::kGlobalNamesSet, false};
        case kSourceInteractionValue:
        case kSourceMyMotive:
        case kSourceStackObjectMotive:
            // One list names the motives everywhere, by the simulation's own index.
            return {XObjLang::kMotiveNamesSet, XObjLang::kMotiveNamesSet, false};
        case kSourceMyPersonData:
        case kSourceStackObjectPersonData:
            return {XObjLang::kPersonDataNamesSet, XObjLang::kPersonDataNamesSet, false};
        case kSourceStackObjectDefinition:
            // Tree texts name these words, while the dialog gets no list; room lighting below is
            // the reverse.
            return {XObjLang::kDefinitionWordNamesSet, 0, false};
        case kSourceRoomLighting:
            return {0, kRoomValueNamesList, false};
        default:
            return {0, 0, false};
    }
}
