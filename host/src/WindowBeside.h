// Where a second window opens so that it hides as little as it can of a window already shown: beside
// it where the screen has room, else where it covers the least of it.
#pragma once

#include "host/Win32Types.h"

namespace host::detail {

// The top-left corner for a window of `width` x `height` inside `bounds` (the usable screen) that
// overlaps `shown` least; among equal places, right of `shown` first, then left, below, above. A window
// larger than the bounds keeps its top-left corner on the screen.
POINT PlaceWindowBeside(const RECT& bounds, const RECT& shown, int width, int height);

}  // namespace host::detail
