// The editor's dialog templates: the controls of each dialog with their ids, kinds, texts and places
// (pixels inside the dialog's client area). Our own layouts; the ids and texts are the dialogs' own.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/gfx/JXGraphicTypes.h"

enum class DialogControlKind {
    Static,         // a line of text
    Edit,           // a line input
    ReadOnlyEdit,   // a line input that shows a text and takes no typing
    MultiLineEdit,  // a text box of many lines, broken at words, with a scroll bar at its right
    Button,         // a push button
    DefaultButton,  // the push button Enter presses
    Check,          // a check box
    Custom,         // made by the dialog itself (CDialog::CreateCustomControl)
    ListBox,        // a framed list of lines with one selection
    ComboBox,       // a line input with a drop-down list of items
    DropDownList,   // a drop-down list of items that takes no typing
};

struct DialogControlTemplate {
    DialogControlKind kind;
    uint32_t id;
    JXRect rect;
    const char* text;  // a drop-down list's: its items, one a line
};

struct DialogTemplate {
    uint32_t id;
    const char* caption;
    int32_t width;  // the client area
    int32_t height;
    std::vector<DialogControlTemplate> controls;
};

// The template `id`; null when the editor has none of that id.
const DialogTemplate* FindDialogTemplate(uint32_t id);
