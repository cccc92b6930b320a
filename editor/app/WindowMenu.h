// The frame's Window menu lists the open editor windows after its first three items (New Object
// Browser, New Reference Window and the separator). Each listed item's command is kCmdWindowListBase
// plus the window's serial number; choosing it shows that window in front, and its status prompt is
// the window's caption.
#pragma once

#include <cstdint>
#include <string>

#include "host/Menus.h"

class FriendlyWindow;

// Rebuilds the list in the menu bar `bar`: the pop-up whose first item is New Object Browser (looked
// for from the last pop-up backwards) keeps its own items and gets one item per open editor window
// (kinds kKindObjectBrowser to kKindStringResource and kKindObjectInspector to kKindAnimationBrowser),
// newest first, named by its caption (at most 255 characters). Nothing when the bar has no such pop-up.
void RebuildWindowMenu(HMENU bar);
// The editor window (of any kind) whose list command is `command`; null when none.
FriendlyWindow* FindListedWindow(uint32_t command);
// Shows the window of a list command and brings it to the front; false when the command names none.
bool ActivateListedWindow(uint32_t command);
// The caption of the window of a list command, for its prompt; false when the command names none.
bool ListedWindowPrompt(uint32_t command, std::string* prompt);
