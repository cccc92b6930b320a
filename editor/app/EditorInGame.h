// The behaviour editor inside the running game: its desktop is a second top-level window beside the
// game's. Starting it again while it runs leaves it as it is; stopping it never stops the game.
#pragma once

// Opens the editor's desktop (1024 x 768). False when the desktop cannot be made.
bool StartEditorInGame();
// Closes every editor window and the desktop; nothing happens when the editor is not running.
void StopEditorInGame();
bool IsEditorInGameRunning();

class cJXDesktopRoot;
// The root of the desktop's windows; null while the editor is stopped.
cJXDesktopRoot* EditorDesktopRoot();
