#include "sim/save/ReconObject.h"

#include "resfile/TypeCode.h"

void ReconObject::Reconstitute(ReconStream& /*stream*/, uint32_t /*version*/) {}

uint32_t ReconObject::TypeTag() const {
    return TypeCode("Rcon");
}
