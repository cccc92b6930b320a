/*
 * Default save behaviour: an empty transfer and the fallback tag Rcon.
 */
#include "sim/save/ReconObject.h"

#include "resfile/base/TypeCode.h"

void ReconObject::Reconstitute(ReconStream& /*stream*/, uint32_t /*version*/) {}

uint32_t ReconObject::TypeTag() const {
    return TypeCode("Rcon");
}
