/*
 * Maps an operand source to the number of cells its index may address, taking the sizes from the
 * object and motive classes so that the limit follows them. A count of n allows 0 to n - 1.
 */
#include "sim/object/SourceIndexRange.h"

#include "sim/object/cXObject.h"
#include "sim/person/MotiveModel.h"
#include "sim/tree/DataSource.h"

int16_t SourceIndexCount(int32_t source) {
    switch (source) {
        case kSourceMyAttribute:
        case kSourceStackObjectAttribute:
        case kSourceHeldObjectAttribute:
            return cXObject::kAttributeCount;
        case kSourceMyData:
        case kSourceStackObjectData:
        case kSourceHeldObjectData:
            return cXObject::kDataCount;
        case kSourceMyTemp:
        case kSourceMyTempByTemp:
        case kSourceStackObjectTemp:
        // Counted by temps, not motives, so the index is limited like that of a plain temp.
        case kSourceStackObjectMotiveByTemp:
            return cXObject::kTempCount;
        case kSourceMyMotive:
        case kSourceStackObjectMotive:
            return MotiveModel::kCount;
        case kSourceMyPersonData:
        case kSourceStackObjectPersonData:
            return cXObject::kPersonDataCount;
        default:
            return 0;
    }
}
