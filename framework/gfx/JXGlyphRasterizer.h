// The glyph rasteriser: builds a rasterised font's glyph image and table from a Windows font drawn
// with GDI, and frees them again.
#pragma once

class cJXFont;

// load true: builds the glyphs (true at once when the font is loaded already); false: unloads them.
bool RasterizeGlyphs(cJXFont* font, bool load);
