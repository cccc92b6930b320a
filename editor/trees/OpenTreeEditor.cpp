/*
 * Looks for an open window first, so null comes back only when a new one fails.
 */
#include "editor/trees/OpenTreeEditor.h"

#include "editor/trees/EditTreeDialog.h"

CDialog* OpenTreeEditor(iResFile*, Behavior* behavior, int16_t treeId, int) {
    if (EditTreeDialog* open = EditTreeDialog::Find(behavior, treeId)) {
        open->Raise();
        return open;
    }
    return EditTreeDialog::Open(behavior, treeId);
}
