// The editor's desktop: a second top-level window beside the game's, with a framebuffer of its own
// (16-bit RGB 565, as the game's display). The editor's windows are drawn into it.
#pragma once

#include <string>

#include "host/Display.h"
#include "host/Win32Types.h"

namespace host {

// The desktop's size when the editor does not ask for another.
constexpr int kEditorDesktopWidth = 1024;
constexpr int kEditorDesktopHeight = 768;

// Opens (or resizes) the desktop of the top-level window `window`. Null on failure.
FrameBuffer* OpenEditorDesktop(HWND window, int width, int height);
void CloseEditorDesktop();
// The desktop's framebuffer and window; null while it is closed.
FrameBuffer* EditorDesktopFrameBuffer();
HWND EditorDesktopWindow();
// Marks a changed rectangle of the desktop; the next presented frame shows it.
void AddEditorDesktopDamage(const RECT& rect);
// The path the desktop's screenshot takes beside the game's: "-editor" before the extension.
std::string EditorScreenshotPath(const std::string& path);

}  // namespace host
