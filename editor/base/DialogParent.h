// Where the editor's windows go: the root of the editor's desktop while the editor runs, else the
// game's root (an alert raised with no editor open).
#pragma once

class cIJXWin;

cIJXWin* EditorWindowParent();
