// The bar graph as its users see it: its series of values by category drawn as bars, stacked or side
// by side, one style per series, the category labels it keeps for callers, and the geometry of its
// bars. Series and positions take −1 as the comments say; an index out of range changes nothing.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cIJXString;

// How the bars of a series are drawn: papered with the fill picture when there is one, else filled and
// framed. The name is kept for callers only.
struct JXBarGraphStyle {
    bool frameOn = true;
    int32_t frameColor = 0;
    bool fillOn = true;
    int32_t fillColor = -1;
    cIJXBuffer* fillPicture = nullptr;
    cQLString name;
};

// The layouts of the bars of one category.
constexpr int32_t kJXBarsStacked = 0;
constexpr int32_t kJXBarsSideBySide = 1;

class cIJXBarGraph : public cIJXUnknown {
public:
    // kJXBarsStacked or kJXBarsSideBySide; any other layout draws no bars.
    virtual void SetBarLayout(int32_t layout) = 0;
    // 0: vertical bars, categories along x; 1: horizontal bars, categories along y from the bottom.
    // Ticks and the major grid go to the value axis only. True.
    virtual bool SetOrientation(int32_t orientation) = 0;
    // `count` empty series (at most 8), every style as new.
    virtual void SetSeriesCount(int32_t count) = 0;
    virtual void InsertSeries(int32_t index) = 0;
    virtual void RemoveSeries(int32_t index) = 0;
    // Style setters: series −1 changes every series.
    virtual void SetSeriesName(const cIJXString& name, int32_t series) = 0;
    virtual void SetSeriesStyle(const JXBarGraphStyle& style, int32_t series) = 0;
    virtual void InsertSeriesStyle(const JXBarGraphStyle& style, int32_t index) = 0;
    virtual void RemoveSeriesStyle(int32_t index) = 0;
    virtual void InsertCategoryLabel(const cIJXString& label, int32_t index) = 0;
    virtual void RemoveCategoryLabel(int32_t index) = 0;
    virtual void SetSeriesFrameAndFill(bool frameOn, bool fillOn, int32_t series) = 0;
    virtual void SetSeriesFillColor(int32_t color, int32_t series) = 0;
    virtual void SetSeriesFrameColor(int32_t color, int32_t series) = 0;
    // Deletes the series' previous picture and keeps this one, which the graph owns from now on.
    virtual void SetSeriesPicture(cIJXBuffer* picture, int32_t series) = 0;
    // Value operations: series −1 is the only series, when there is exactly one; position −1 the end.
    virtual void InsertValue(float value, int32_t series, int32_t position) = 0;
    virtual void RemoveValue(int32_t position, int32_t series) = 0;
    virtual void SetSeriesValues(const float* values, int32_t count, int32_t series) = 0;
    virtual void SetValue(float value, int32_t position, int32_t series) = 0;
    virtual void AppendValues(const float* values, int32_t count, int32_t series) = 0;
    // The edges of the bar slot of a category and series along the category axis.
    virtual int32_t GetBarStart(int32_t category, int32_t series) = 0;
    virtual int32_t GetBarEnd(int32_t category, int32_t series) = 0;
    virtual int32_t GetBarCentre(int32_t category, int32_t series) = 0;
    // The bar as it is drawn; an empty rectangle on the origin for a value of 0.
    virtual void GetBarRect(int32_t category, int32_t series, JXRect* out) = 0;
    // A point in a bar answers kJXGraphHitBar, with the scratch block holding three 32-bit words: 0,
    // the series and the category.
    virtual bool HitTest(const JXPoint& point, int32_t* code) = 0;
    virtual void DrawGraph(cIJXBuffer* buffer) = 0;
    virtual void DrawData(cIJXBuffer* buffer) = 0;
    virtual void DrawBars(cIJXBuffer* buffer) = 0;
    // One bar in the series' style; `side` (0 above, 1 below the origin) is not used.
    virtual void DrawBar(cIJXBuffer* buffer, const JXRect& bar, int32_t series, int32_t side) = 0;
    virtual float GetDataMax() = 0;
    virtual float GetDataMin() = 0;
    // The bar width and the gap between categories, from the plot and the data.
    virtual void ComputeBarLayout() = 0;
    virtual int32_t DefaultBarWidth() = 0;

protected:
    ~cIJXBarGraph() = default;
};
