/*
 * Empties a dialog's list before anything can fail, then refills it from a string list, so that a
 * null file or a failed load leaves no old items behind.
 */
#include "editor/primitives/FillComboFromStringSet.h"

#include "editor/base/CDialog.h"
#include "resfile/base/StringSet.h"

void FillComboFromStringSet(CDialog* dialog, uint32_t controlId, iResFile* file, int16_t listId, int32_t selection) {
    dialog->ResetItems(controlId);
    if (file == nullptr)
        return;
    StringSet list;
    if (list.Load(file, listId) != 0)
        return;
    char buffer[256];
    for (int16_t i = 1; i <= list.Count(); ++i) {
        list.GetCString(i, buffer, sizeof buffer);
        dialog->AddItem(controlId, buffer);
    }
    dialog->SelectItem(controlId, selection);
}
