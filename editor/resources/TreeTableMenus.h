// The tree-table editor's accelerator table (153): Alt and the underlined letter press its buttons.
#pragma once

#include <vector>

#include "editor/resources/EditorMenus.h"

const std::vector<EditorAccelerator>& TreeTableAccelerators();
