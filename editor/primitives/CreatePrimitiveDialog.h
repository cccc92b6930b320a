// The dialog of a primitive's operands, by opcode; null for the primitives without one (3, 28 and all
// from 49 on). The caller runs it modally.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/primitives/EditPrimDialog.h"

std::unique_ptr<EditPrimDialog> CreatePrimitiveDialog(iResFile* globalFile, Behavior* behavior, int16_t opcode,
                                                      int16_t* operands, bool wasDefault, bool editable);
