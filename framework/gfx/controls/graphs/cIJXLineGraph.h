// The line graph as its users see it: its series of values by category, one style per series, the
// category labels it keeps for callers, and the operations of the graph it draws with. Series and
// positions take −1 as the comments say; an index out of range changes nothing.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cIJXString;
class cJXFont;

// How a series of a line graph is drawn. Marker size and name are kept for callers only.
struct JXLineGraphStyle {
    bool markersOn = true;
    uint8_t marker = 'A';
    int32_t markerSize = 12;
    bool lineOn = true;
    int32_t lineColor = 0;
    int32_t lineThickness = 1;
    cQLString name;
};

class cIJXLineGraph : public cIJXUnknown {
public:
    // 0: categories along x, values along y; 1: categories along y (bottom to top), values along x.
    // Ticks and the major grid go to the value axis only. True.
    virtual bool SetOrientation(int32_t orientation) = 0;
    // Gives back the marker font and takes the font system's font of the face and size; answers it.
    virtual cJXFont* SetMarkerFont(int32_t face, int32_t size, int32_t unused) = 0;
    // `count` empty series (at most 8), every style as new.
    virtual void SetSeriesCount(int32_t count) = 0;
    // An empty series with a new style before `index` (−1: at the end).
    virtual void InsertSeries(int32_t index) = 0;
    // The series and its style (−1: the last).
    virtual void RemoveSeries(int32_t index) = 0;
    virtual void RemoveAllSeries() = 0;
    // Style setters: series −1 changes every series.
    virtual void SetSeriesMarkersAndLine(bool markersOn, bool lineOn, int32_t series) = 0;
    virtual void SetSeriesMarker(uint8_t marker, int32_t series) = 0;
    virtual void SetSeriesMarkerSize(int32_t size, int32_t series) = 0;
    virtual void SetSeriesColor(int32_t color, int32_t series) = 0;
    virtual void SetSeriesName(const cIJXString& name, int32_t series) = 0;
    virtual void SetSeriesStyle(const JXLineGraphStyle& style, int32_t series) = 0;
    // The style list alone (−1: at the end, the last).
    virtual void InsertSeriesStyle(const JXLineGraphStyle& style, int32_t index) = 0;
    virtual void RemoveSeriesStyle(int32_t index) = 0;
    virtual void InsertCategoryLabel(const cIJXString& label, int32_t index) = 0;
    virtual void RemoveCategoryLabel(int32_t index) = 0;
    // Value operations: series −1 is the only series, when there is exactly one; position −1 the end.
    virtual void InsertValue(float value, int32_t series, int32_t position) = 0;
    virtual void RemoveValue(int32_t position, int32_t series) = 0;
    virtual void SetSeriesValues(const float* values, int32_t count, int32_t series) = 0;
    // The series must be a real index here.
    virtual void SetValue(float value, int32_t position, int32_t series) = 0;
    virtual void AppendValues(const float* values, int32_t count, int32_t series) = 0;
    // The extremes of all values of all series.
    virtual float GetDataMax() = 0;
    virtual float GetDataMin() = 0;
    virtual void DrawGraph(cIJXBuffer* buffer) = 0;
    virtual void DrawData(cIJXBuffer* buffer) = 0;
    virtual void SetDefaultFonts() = 0;
    // The pixel of category `category` along the category axis: the first on the plot's left (bottom)
    // edge, the last on its right (top) edge.
    virtual int32_t CategoryToPixel(int32_t category) = 0;
    // The series' marker character centred on the point.
    virtual void DrawMarker(cIJXBuffer* buffer, const JXPoint& point, int32_t series) = 0;
    // A line from (left, top) to (right, bottom) in the series' colour and thickness.
    virtual void DrawSegment(cIJXBuffer* buffer, const JXRect& line, int32_t series) = 0;

protected:
    ~cIJXLineGraph() = default;
};
