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
// The behaviour-file window and its context dialog.
const std::vector<DialogTemplate>& BehaviorFileTemplates();
// The inspectors of the running game: objects, terrain, relationships, simulation globals.
const std::vector<DialogTemplate>& LiveObjectTemplates();
// The tree editor and the parameters dialog of a tree call.
const std::vector<DialogTemplate>& TreeEditorTemplates();
// The animation browser.
const std::vector<DialogTemplate>& AnimationBrowserTemplates();
// The print dialog and the print setup dialog.
const std::vector<DialogTemplate>& PrintTemplates();
// The dialogs of the primitives' operands.
const std::vector<DialogTemplate>& PrimitiveTemplates();
// The dialogs of the operands of primitives 32 to 48.
const std::vector<DialogTemplate>& PrimitiveTemplates32();
// The tree-table editor.
const std::vector<DialogTemplate>& TreeTableTemplates();
// The object-definition editor.
const std::vector<DialogTemplate>& ObjectDefinitionTemplates();
// The dialogs of the operands of primitives 16 to 31.
const std::vector<DialogTemplate>& PrimitiveTemplates16();
// The tracer window.
const std::vector<DialogTemplate>& TracerTemplates();
