// A graph as its users see it: its colours, pictures and rectangles, the range, ticks, grid and fonts
// of its two axes (0 horizontal, 1 vertical), its titles, hit testing, a scratch block for callers and
// the decorations laid over it. Setters store their value; nothing is redrawn until the next paint.
// Calls with an axis other than 0 or 1 change nothing.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/gfx/JXGraphicTypes.h"

class DynamicGraphObject;
class cIJXBuffer;
class cIJXString;
class cJXFont;

// The code HitTest answers for a point in a bar.
constexpr int32_t kJXGraphHitBar = 1001;

class cIJXGraph : public cIJXUnknown {
public:
    virtual void SetFrameOn(bool on) = 0;
    // Colours are pixel values of the graph's buffer; -1 gives white in 16-bit formats.
    virtual void SetBackgroundColor(int32_t color) = 0;
    virtual void SetFrameColor(int32_t color) = 0;
    // The graph owns the picture from now on (and deletes the one it replaces); it is drawn over the whole window
    // instead of the background colour and frame.
    virtual void SetBackgroundPicture(cIJXBuffer* picture) = 0;
    virtual void SetPlotFrameAndFill(bool frameOn, bool fillOn) = 0;
    virtual void SetPlotFrameColor(int32_t color) = 0;
    virtual void SetPlotFillColor(int32_t color) = 0;
    // Owned from now on, as the background picture; drawn into the plot rectangle instead of its fill and frame.
    virtual void SetPlotPicture(cIJXBuffer* picture) = 0;
    virtual void SetPlotRect(const JXRect& rect) = 0;
    virtual void SetAxisMin(int32_t axis, float value) = 0;
    virtual void SetAxisMax(int32_t axis, float value) = 0;
    // Replaced again by the next draw.
    virtual void SetAxisOrigin(int32_t axis, int32_t pixel) = 0;
    virtual void SetAxisTitle(int32_t axis, const cIJXString& title) = 0;
    virtual void SetAxisTitleRect(int32_t axis, const JXRect& rect) = 0;
    // The font setters give back the font they replace and take the font system's black font of face
    // 0 in the size; they answer it. The last two values are not used.
    virtual cJXFont* SetAxisTitleFont(int32_t axis, int32_t size, int32_t unused1, int32_t unused2) = 0;
    virtual void SetTicksOn(int32_t axis, bool on) = 0;
    virtual void SetMajorStep(int32_t axis, float step) = 0;
    // The step that divides the range into `count` parts; with `snap` a whole number of pixels, at least
    // 4. The range must be set, or worked out by a draw, first. A count of 0 changes nothing.
    virtual void SetMajorTickCount(int32_t axis, uint32_t count, bool snap) = 0;
    virtual void SetMajorGridOn(int32_t axis, bool on) = 0;
    virtual cJXFont* SetLabelFont(int32_t axis, int32_t size, int32_t unused1, int32_t unused2) = 0;
    // On only for the value 1.
    virtual void SetMinorTicksOn(int32_t axis, int32_t value) = 0;
    virtual void SetMinorStep(int32_t axis, float step) = 0;
    // The step that divides a major step into `count` parts; with `snap` at least 2 pixels. A count of
    // 0 changes nothing.
    virtual void SetMinorTickCount(int32_t axis, uint32_t count, bool snap) = 0;
    // On only for the value 1.
    virtual void SetMinorGridOn(int32_t axis, int32_t value) = 0;
    virtual void SetTitle(const cIJXString& title) = 0;
    virtual void SetTitleRect(const JXRect& rect) = 0;
    virtual cJXFont* SetTitleFont(int32_t size, int32_t unused1, int32_t unused2) = 0;
    // Whether the point hits a part of the graph that answers a code; a plain graph has none.
    virtual bool HitTest(const JXPoint& point, int32_t* code) = 0;
    // A fresh zeroed block of `size` bytes for callers, replacing the last one. True.
    virtual bool AllocScratch(uint32_t size) = 0;
    virtual void* GetScratch() = 0;
    // The graph owns the decoration from now on; answers the number of decorations.
    virtual int32_t AddDecoration(DynamicGraphObject* decoration) = 0;
    // Takes the decoration out without deleting it: the caller owns it again.
    virtual void RemoveDecoration(DynamicGraphObject* decoration) = 0;

protected:
    ~cIJXGraph() = default;
};
