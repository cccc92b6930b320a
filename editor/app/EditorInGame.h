// The behaviour editor inside the running game: its desktop is a second top-level window beside the
// game's. Starting it again while it runs leaves it as it is; stopping it never stops the game.
#pragma once

// Opens the editor's desktop (1024 x 768) with its frame: 0, also when it runs already (its frame is
// raised); -1 when the desktop or the frame cannot be made, with nothing left open.
int StartEditorInGame();
// Tells every editor window to close (kCmdCloseEditorWindows), then closes what is left, the frame and
// the desktop; nothing happens when the editor is not running.
void StopEditorInGame();
bool IsEditorInGameRunning();

class cJXDesktopRoot;
// The root of the desktop's windows; null while the editor is stopped.
cJXDesktopRoot* EditorDesktopRoot();
