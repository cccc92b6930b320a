#include "editor/base/EditorListBox.h"

#include "framework/gfx/controls/cJXListBoxWindow.h"

void SetUpEditorListBox(cJXListBoxWindow* list, cJXFont* font) {
    list->SetFont(font);
    list->SetFramed(true);
    list->SetUserValue(list->MakeColor(255, 255, 255));
    list->SetSelectionColor(list->MakeColor(0, 0, 128));
    // Departs from the game's list, whose keys move the selection unseen: an editor window shows what
    // its list selects, so a key that moves it tells the window, as a Windows list box tells its dialog.
    list->SetKeysTellSelection(true);
}
