// The editor's bitmaps (the toolbar's glyph strip, the splash) from the interface's resource tables, in
// the display's colour format with magenta transparent.
#pragma once

#include <cstdint>
#include <memory>

class cJXBMP;

// The bitmap of the editor's number `id` (kToolbarMainFrame, kBitmapSplash); null when the tables do
// not name it or it cannot be read.
std::unique_ptr<cJXBMP> LoadEditorBitmap(uint32_t id);
