// The editor's dialog templates come in tables, one for each kind of window, each in a file of its own in
// this folder; FindDialogTemplate looks through all of them.
#pragma once

#include <vector>

#include "editor/base/DialogTemplate.h"

// The frame's own dialogs: About, the prompts and alerts, the listing's file dialog.
const std::vector<DialogTemplate>& CommonTemplates();
// The resource browser, its hex and string viewers, and the reference window.
const std::vector<DialogTemplate>& ResourceBrowserTemplates();
// The object browser and the new-object dialog.
const std::vector<DialogTemplate>& ObjectBrowserTemplates();
// The dialogs of the primitives' operands.
const std::vector<DialogTemplate>& PrimitiveTemplates();
