#include "editor/base/EditorListBox.h"

#include "framework/gfx/controls/cJXListBoxWindow.h"

void SetUpEditorListBox(cJXListBoxWindow* list, cJXFont* font) {
    list->SetFont(font);
    list->SetFramed(true);
    list->SetUserValue(list->MakeColor(255, 255, 255));
    list->SetSelectionColor(list->MakeColor(0, 0, 128));
    // An editor window shows what its list selects, so a key that moves the selection tells the window,
    // as a Windows list box tells its dialog (the game's lists move theirs unseen).
    list->SetKeysTellSelection(true);
}
