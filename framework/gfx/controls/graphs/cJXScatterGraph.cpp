/*
 * Keeps series of (x, y) points, each series with a style record, and draws the points as
 * characters of a marker font. The setters hand their work to the shared series container, which
 * applies the rules for −1 and out-of-range indexes. For the axes, GetDataMin and GetDataMax scan
 * the points, and DefaultAxisMin and DefaultAxisMax turn the results into one range for both.
 * DrawData then converts each point with ValueToPixel and passes it to DrawMarker between Begin
 * and End of the marker font.
 */
#include "framework/gfx/controls/graphs/cJXScatterGraph.h"

#include <algorithm>
#include <cfloat>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/controls/graphs/JXGraphAxisNumbers.h"

const JXScatterGraphStyle cJXScatterGraph::kDefaultStyles[kJXGraphMaxSeries]{};

cJXScatterGraph::cJXScatterGraph() {
    mAxis[0].labelsOn = true;
}

cJXScatterGraph::~cJXScatterGraph() {
    cJXScatterGraph::Destroy();
}

bool cJXScatterGraph::QueryInterface(uint32_t id, void** out) {
    // The line and bar graphs answer this id too, each with its own interface, so a caller must
    // know which kind of graph it holds before using the pointer.
    if (id != kIID_cIJXDataGraph)
        return cJXGraph::QueryInterface(id, out);
    *out = static_cast<cIJXScatterGraph*>(this);
    AddRef();
    return true;
}

cJXFont* cJXScatterGraph::SetMarkerFont(int32_t face, int32_t size, int32_t) {
    return mMarkerFont.Set(face, size);
}

void cJXScatterGraph::SetSeriesCount(int32_t count) {
    // SetCount limits the count to 0 to 8 and resets every style from the table, so styles must be
    // set after this call; points of the series that remain are kept.
    mSeries.SetCount(count, kDefaultStyles);
}

void cJXScatterGraph::SetSeriesMarker(int32_t marker, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXScatterGraphStyle& style) { style.marker = marker; });
}

void cJXScatterGraph::SetSeriesMarkerSize(int32_t size, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXScatterGraphStyle& style) { style.markerSize = size; });
}

void cJXScatterGraph::SetSeriesColor(int32_t color, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXScatterGraphStyle& style) { style.color = color; });
}

void cJXScatterGraph::SetSeriesName(const cIJXString& name, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXScatterGraphStyle& style) { style.name = cQLString(name); });
}

void cJXScatterGraph::SetSeriesStyle(const JXScatterGraphStyle& style, int32_t series) {
    // −1 means every series in the single-property setters, but a whole record is never copied to
    // all of them.
    if (series != -1)
        mSeries.ChangeStyles(series, [&](JXScatterGraphStyle& own) { own = style; });
}

void cJXScatterGraph::InsertSeriesStyle(const JXScatterGraphStyle& style, int32_t index) {
    JXGraphListInsert(mSeries.Styles(), style, index);
}

void cJXScatterGraph::RemoveSeriesStyle(int32_t index) {
    JXGraphListRemove(mSeries.Styles(), index);
}

void cJXScatterGraph::InsertPointXY(float x, float y, int32_t series, int32_t position) {
    InsertPoint(JXGraphPoint{x, y}, series, position);
}

void cJXScatterGraph::InsertPoint(const JXGraphPoint& point, int32_t series, int32_t position) {
    mSeries.InsertValue(point, series, position);
}

void cJXScatterGraph::RemovePoint(int32_t position, int32_t series) {
    mSeries.RemoveValue(position, series);
}

void cJXScatterGraph::SetSeriesPoints(const JXGraphPoint* points, int32_t count, int32_t series) {
    mSeries.SetValues(points, count, series);
}

void cJXScatterGraph::SetPointXY(float x, float y, int32_t position, int32_t series) {
    SetPoint(JXGraphPoint{x, y}, position, series);
}

void cJXScatterGraph::SetPoint(const JXGraphPoint& point, int32_t position, int32_t series) {
    mSeries.SetValue(point, position, series);
}

void cJXScatterGraph::AppendPoints(const JXGraphPoint* points, int32_t count, int32_t series) {
    mSeries.AppendValues(points, count, series);
}

void cJXScatterGraph::DefaultPlotRect(JXRect* out) {
    cJXGraph::DefaultPlotRect(out);
    const int32_t width = out->right - out->left;
    const int32_t height = out->bottom - out->top;
    // Left and top stay fixed and the longer side is cut: 300 by 200 becomes 200 by 200.
    if (height < width)
        out->right = out->left + height;
    else if (width < height)
        out->bottom = out->top + width;
}

// The axis is ignored so that both get the same end. Zero takes part in the comparison, which
// keeps it in the range and replaces the FLT_MAX of a graph without points.
void cJXScatterGraph::DefaultAxisMin(int32_t, float* out) {
    *out = std::min(std::min(GetDataMin(0), 0.0f), std::min(GetDataMin(1), 0.0f)) * kJXGraphRangeMargin;
}

void cJXScatterGraph::DefaultAxisMax(int32_t, float* out) {
    *out = std::max(std::max(GetDataMax(0), 0.0f), std::max(GetDataMax(1), 0.0f)) * kJXGraphRangeMargin;
}

float cJXScatterGraph::GetDataMax(int32_t axis) {
    float largest = -FLT_MAX;
    // For an axis other than 0 or 1 the loop never starts, and the result is −FLT_MAX, as it is
    // without points.
    for (int32_t s = 0; (axis == 0 || axis == 1) && s < mSeries.Count(); ++s) {
        for (const JXGraphPoint& point : mSeries.ValuesOf(s))
            largest = std::max(largest, axis == 0 ? point.x : point.y);
    }
    return largest;
}

float cJXScatterGraph::GetDataMin(int32_t axis) {
    float smallest = FLT_MAX;
    for (int32_t s = 0; (axis == 0 || axis == 1) && s < mSeries.Count(); ++s) {
        for (const JXGraphPoint& point : mSeries.ValuesOf(s))
            smallest = std::min(smallest, axis == 0 ? point.x : point.y);
    }
    return smallest;
}

void cJXScatterGraph::SetDefaultFonts() {
    if (mMarkerFont.Get() == nullptr)
        mMarkerFont.Set(0, JXGraphMarkerFont::kDefaultSize);
    cJXGraph::SetDefaultFonts();
}

bool cJXScatterGraph::Destroy() {
    mMarkerFont.Release();
    return cJXGraph::Destroy();
}

void cJXScatterGraph::DrawData(cIJXBuffer* buffer) {
    // Begin is tested last, so once it succeeds the code runs through to the matching End.
    if (mSeries.Count() == 0 || mSeries.ValuesOf(0).empty() || !mMarkerFont.Begin(buffer))
        return;
    for (int32_t s = 0; s < mSeries.Count(); ++s) {
        for (const JXGraphPoint& point : mSeries.ValuesOf(s))
            DrawMarker(buffer, JXPoint{ValueToPixel(0, point.x, 1), ValueToPixel(1, point.y, 1)}, s);
    }
    mMarkerFont.End(buffer);
}

void cJXScatterGraph::DrawMarker(cIJXBuffer* buffer, const JXPoint& point, int32_t series) {
    // Only the low byte selects the character: a marker of 0x1F7 draws 0xF7.
    mMarkerFont.DrawCentred(buffer, point, static_cast<uint8_t>(mSeries.StyleOf(series).marker & 0xFF));
}
