// The program exports the component entry points as every component library does, handing on to its
// own director (linked into the program itself: a library's unused object would be left out).
#include "framework/core/ComponentEntryPoints.h"

JX_COMPONENT_ENTRY_POINTS(GetCOMDllDirector())
