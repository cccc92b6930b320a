// The behaviour editor's alert. Until the editor's own alert dialog exists, a plain message box.
#pragma once

#include <cstdint>

// Shows the length-prefixed message modally and returns when the user closes it.
void ShowAlert(const uint8_t* message);
