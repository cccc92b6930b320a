// SDL's message box with the buttons of a Windows box type.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "host/Win32Types.h"

namespace host::detail {

// Texts are Windows-1252. Empty when SDL cannot show the box.
std::optional<int> ShowSdlMessageBox(SDL_Window* parent, const std::string& text, const std::string& caption,
                                     UINT type);

}  // namespace host::detail
