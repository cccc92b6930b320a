// The editor's menus (128: the frame's bar, 130: the in-game "&Tovis"), accelerators (128) and strings,
// as tables made into host menus on demand.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Menus.h"
#include "host/Messages.h"

// A new host menu bar for menu `id` (each of its pop-ups a submenu); null for an unknown id. The caller
// destroys it.
HMENU LoadEditorMenu(uint32_t id);

struct EditorAccelerator {
    uint32_t key;        // virtual key
    uint32_t modifiers;  // kJXModShift, kJXModControl, kJXModAlt
    uint32_t command;
};
// The accelerator table `id`; empty for an unknown id.
const std::vector<EditorAccelerator>& EditorAccelerators(uint32_t id);
// The command of a key in table `id`, 0 when none.
uint32_t FindEditorAccelerator(uint32_t id, uint32_t key, uint32_t modifiers);
// The command of a key message (WM_KEYDOWN, or WM_SYSKEYDOWN: with Alt) in table `id` with the modifier
// keys held now; 0 for other messages and keys without one.
uint32_t TranslateEditorAccelerator(uint32_t id, const MSG* msg);

// Whether `id` is a command of the editor's menus, accelerators or toolbar.
bool IsEditorCommand(uint32_t id);

// The string `id`; empty for an unknown id.
const char* EditorString(uint32_t id);

// The toolbar's buttons in order; 0 is a gap.
const std::vector<uint32_t>& EditorToolbarButtons(uint32_t id);
