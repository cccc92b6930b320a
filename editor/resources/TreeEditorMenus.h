// The tree editor's menu bar (150) and its accelerator table (151).
#pragma once

#include <vector>

#include "editor/resources/EditorMenus.h"

// A new host menu bar; the caller destroys it. The stack's pop-up (its first item Push) lists the
// navigation stack's entries after Pop and a separator.
HMENU LoadTreeEditorMenu();
const std::vector<EditorAccelerator>& TreeEditorAccelerators();
