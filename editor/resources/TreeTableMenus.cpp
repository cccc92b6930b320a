/*
 * Maps Alt with a letter to the button ids of the tree-table window.
 */
#include "editor/resources/TreeTableMenus.h"

#include "editor/resources/DialogIds.h"
#include "framework/gfx/cIJXMessageTarget.h"

const std::vector<EditorAccelerator>& TreeTableAccelerators() {
    constexpr uint32_t alt = kJXModAlt;
    // The letters repeat those marked with & in the button labels, so a relabelled button needs
    // its entry changed too.
    static const std::vector<EditorAccelerator> table = {
        {'A', alt, kControlTableApply},     {'C', alt, kControlTableClearAction}, {'D', alt, kControlTableDeleteEntry},
        {'E', alt, kControlTableSetAction}, {'L', alt, kControlTableClearCheck},  {'N', alt, kControlTableNewEntry},
        {'S', alt, kControlTableSave},      {'T', alt, kControlTableSetCheck},    {'U', alt, kControlTableEntryUp},
    };
    return table;
}
