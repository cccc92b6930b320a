// Editor-desktop bookkeeping for the display's present, the window code and the tests' reset.
#pragma once

#include <string>

#include "host/Display.h"
#include "host/Win32Types.h"

namespace host::detail {

// Shows the desktop's damaged parts with the game's frame; keeps its picture for --screenshot.
void PresentEditorDesktop();
// Writes the desktop's last presented picture when the editor was running at the end. True when there
// is nothing to write.
bool WriteEditorDesktopScreenshot(const std::string& gamePath);
// Closes the desktop when its window goes away.
void EditorDesktopWindowDestroyed(HWND hwnd);
void ResetEditorDesktop();

}  // namespace host::detail
