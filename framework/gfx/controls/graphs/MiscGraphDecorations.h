// The decorations a caller lays over a graph: a line, an arrow, a rectangle, a text box and a picture.
// Plain records: the caller makes one, fills in its fields and hands it to the graph (AddDecoration).
// Coordinates are pixels of the graph's buffer; only a picture can count from the plot rectangle.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/controls/graphs/DynamicGraphObject.h"

class cJXFont;

class MiscGraphLine : public DynamicGraphObject {
public:
    void Draw(cJXGraph* graph, cIJXBuffer* buffer) override;

    JXPoint start{0, 0};
    JXPoint end{0, 0};
    int32_t color = 0;
    int32_t thickness = 1;
};

// Carries its head settings; only the shaft is drawn.
class MiscGraphArrow : public MiscGraphLine {
public:
    bool headAtEnd = true;
    bool headAtStart = false;
    int32_t headSize = 8;
};

class MiscGraphRect : public DynamicGraphObject {
public:
    void Draw(cJXGraph* graph, cIJXBuffer* buffer) override;

    JXRect rect{0, 0, 0, 0};
    bool frameOn = true;
    int32_t frameThickness = 1;
    int32_t frameColor = 0;
    bool fillOn = false;
    int32_t fillColor = -1;
};

// Text laid out and wrapped inside its rectangle, in a font-system font of its own.
class MiscGraphTextInfo : public DynamicGraphObject {
public:
    ~MiscGraphTextInfo() override;
    void Draw(cJXGraph* graph, cIJXBuffer* buffer) override;
    // Takes the font system's font of the font size when there is none yet; whether a font is there.
    // The creator calls it before the graph draws the box: without a font only the box is drawn.
    virtual bool AcquireFont();

    cQLString text;
    JXRect rect{0, 0, 0, 0};
    int32_t fontSize = 16;
    int32_t fontSetting = 0;  // kept; neither the font request nor the drawing uses it
    int32_t alignment = 0;    // 0 left, 1 centred, 2 right
    bool frameOn = false;
    int32_t frameColor = 0;
    bool fillOn = false;
    int32_t fillColor = -1;
    cJXFont* font = nullptr;  // one reference of a font-system font
};

// A picture placed by its top-left corner. With an empty name the decoration owns the picture; a named
// picture belongs to someone else.
class MiscGraphPicture : public DynamicGraphObject {
public:
    ~MiscGraphPicture() override;
    void Draw(cJXGraph* graph, cIJXBuffer* buffer) override;
    virtual bool HasPicture() { return picture != nullptr; }

    cIJXBuffer* picture = nullptr;
    JXPoint position{0, 0};
    bool relativeToPlot = false;
    cQLString name;
};
