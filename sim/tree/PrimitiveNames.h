// The primitives' names as the editor, the tracer, the error reports and the behaviour assembler show
// them, by opcode.
#pragma once

#include <cstdint>
#include <string>

// The primitive's name ("Expression"), or "" for an opcode without one.
const char* PrimitiveName(int16_t opcode);
// The opcode of a name, -1 when unknown.
int16_t PrimitiveByName(const std::string& name);
