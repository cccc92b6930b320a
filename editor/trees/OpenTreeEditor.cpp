#include "editor/trees/OpenTreeEditor.h"

// Stand-in: opens nothing; the tree editor's window (EditTreeDialog) replaces this.
CDialog* OpenTreeEditor(iResFile*, Behavior*, int16_t, int) {
    return nullptr;
}
