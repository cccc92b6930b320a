// The behaviour editor's alert.
// Stand-in: a plain message box; the editor's own alert dialog replaces it.
#pragma once

#include <cstdint>

// Shows the length-prefixed message modally and returns when the user closes it.
void ShowAlert(const uint8_t* message);
