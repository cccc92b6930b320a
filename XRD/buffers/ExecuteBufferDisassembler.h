// An execute buffer written as text for diagnosis: its vertices, then every instruction with its
// data by the Direct3D names.
#pragma once

#include <ostream>

#include "host/Direct3D.h"

// A null buffer writes nothing.
void DisassembleExecuteBuffer(IDirect3DExecuteBuffer* buffer, std::ostream& out);
