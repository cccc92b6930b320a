// Resource ids of the behaviour editor's bitmaps in the interface's resource tables: its own bitmap
// number plus kEditorBitmapBase, so they never meet the game's ids. Also read by the resource-table
// scripts of the data folder (the content build copies this header to "h\"), which take only its Sint32
// declarations.
#pragma once

#include "framework/gfx/BitmapResourceType.h"

const Sint32 kEditorBitmapBase = 21000;
const Sint32 kBmpEditorSplash = 21106;           // the splash shown while the frame comes up
const Sint32 kBmpEditorToolbar = 21128;          // the frame's toolbar: one 16 x 15 glyph per button
const Sint32 kBmpEditorTraceCurrent = 21203;     // the tracer's current node, left of its box
const Sint32 kBmpEditorTraceBreakpoint = 21204;  // the tracer's breakpoint, left of its box
