// The look and keys of every list box in an editor window: framed, white, the selection dark blue, and
// keys that move the selection tell the window, as a Windows list box tells its dialog.
#pragma once

class cJXFont;
class cJXListBoxWindow;

// Sets up `list` (made by its window, perhaps of a kind of its own) with the window's font.
void SetUpEditorListBox(cJXListBoxWindow* list, cJXFont* font);
