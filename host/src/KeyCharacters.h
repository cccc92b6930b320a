// The characters TranslateMessage makes from key-downs.
#pragma once

#include "host/Win32Types.h"

namespace host::detail {

// The Windows-1252 character a key gives, or 0 when it gives none. The shift state is not tracked
// yet, so letters are lower case.
int CharacterForKey(UINT virtualKey);

}  // namespace host::detail
