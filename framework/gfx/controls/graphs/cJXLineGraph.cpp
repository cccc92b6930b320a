/*
 * Keeps a list of values and a style for each series and draws them as joined lines with a
 * character on every value. The base graph lays out the axes from the extremes GetDataMin and
 * GetDataMax report; DrawData then maps each value through Place, which takes one coordinate from
 * the category's index and the other from the value. Orientation decides which axis carries which.
 * Most setters only pass changes to the shared series store, so they show at the next draw.
 */
#include "framework/gfx/controls/graphs/cJXLineGraph.h"

#include <algorithm>
#include <cfloat>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/controls/graphs/JXGraphAxisNumbers.h"

const JXLineGraphStyle cJXLineGraph::kDefaultStyles[kJXGraphMaxSeries]{};

cJXLineGraph::cJXLineGraph() {
    SetOrientation(0);
}

cJXLineGraph::~cJXLineGraph() {
    cJXLineGraph::Destroy();
}

bool cJXLineGraph::QueryInterface(uint32_t id, void** out) {
    // The cast matters because the class has several bases: the caller must receive the address of
    // the line-graph part, which a plain `this` stored in a void pointer would not give.
    if (id != kIID_cIJXDataGraph)
        return cJXGraph::QueryInterface(id, out);
    *out = static_cast<cIJXLineGraph*>(this);
    AddRef();
    return true;
}

// Ticks and major grid go to the value axis only: axis 1 for orientation 0, axis 0 for any other
// number. This overwrites earlier tick and grid settings, while axis ranges already worked out
// stay as they are.
bool cJXLineGraph::SetOrientation(int32_t orientation) {
    mOrientation = orientation;
    mAxis[0].ticksOn = mAxis[0].majorGridOn = orientation != 0;
    mAxis[1].ticksOn = mAxis[1].majorGridOn = orientation == 0;
    return true;
}

cJXFont* cJXLineGraph::SetMarkerFont(int32_t face, int32_t size, int32_t) {
    return mMarkerFont.Set(face, size);
}

void cJXLineGraph::SetSeriesCount(int32_t count) {
    mSeries.SetCount(count, kDefaultStyles);
}

void cJXLineGraph::SetSeriesMarkersAndLine(bool markersOn, bool lineOn, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXLineGraphStyle& style) {
        style.markersOn = markersOn;
        style.lineOn = lineOn;
    });
}

void cJXLineGraph::SetSeriesMarker(uint8_t marker, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXLineGraphStyle& style) { style.marker = marker; });
}

void cJXLineGraph::SetSeriesMarkerSize(int32_t size, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXLineGraphStyle& style) { style.markerSize = size; });
}

void cJXLineGraph::SetSeriesColor(int32_t color, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXLineGraphStyle& style) { style.lineColor = color; });
}

void cJXLineGraph::SetSeriesName(const cIJXString& name, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXLineGraphStyle& style) { style.name = cQLString(name); });
}

void cJXLineGraph::SetSeriesStyle(const JXLineGraphStyle& style, int32_t series) {
    // Here -1 changes nothing, whereas the setters of single style fields hand it on to
    // ChangeStyles.
    if (series != -1)
        mSeries.ChangeStyles(series, [&](JXLineGraphStyle& own) { own = style; });
}

void cJXLineGraph::InsertSeriesStyle(const JXLineGraphStyle& style, int32_t index) {
    JXGraphListInsert(mSeries.Styles(), style, index);
}

void cJXLineGraph::RemoveSeriesStyle(int32_t index) {
    JXGraphListRemove(mSeries.Styles(), index);
}

void cJXLineGraph::InsertCategoryLabel(const cIJXString& label, int32_t index) {
    JXGraphListInsert(mCategoryLabels, cQLString(label), index);
}

void cJXLineGraph::RemoveCategoryLabel(int32_t index) {
    JXGraphListRemove(mCategoryLabels, index);
}

void cJXLineGraph::InsertValue(float value, int32_t series, int32_t position) {
    mSeries.InsertValue(value, series, position);
}

void cJXLineGraph::RemoveValue(int32_t position, int32_t series) {
    mSeries.RemoveValue(position, series);
}

void cJXLineGraph::SetSeriesValues(const float* values, int32_t count, int32_t series) {
    mSeries.SetValues(values, count, series);
}

void cJXLineGraph::SetValue(float value, int32_t position, int32_t series) {
    mSeries.SetValue(value, position, series);
}

void cJXLineGraph::AppendValues(const float* values, int32_t count, int32_t series) {
    mSeries.AppendValues(values, count, series);
}

// Without any values the answer is -FLT_MAX, and GetDataMin gives FLT_MAX, so the minimum then
// exceeds the maximum. A NaN loses the comparison and is skipped.
float cJXLineGraph::GetDataMax(int32_t) {
    float largest = -FLT_MAX;
    for (int32_t s = 0; s < mSeries.Count(); ++s) {
        for (float v : mSeries.ValuesOf(s))
            largest = std::max(largest, v);
    }
    return largest;
}

float cJXLineGraph::GetDataMin(int32_t) {
    float smallest = FLT_MAX;
    for (int32_t s = 0; s < mSeries.Count(); ++s) {
        for (float v : mSeries.ValuesOf(s))
            smallest = std::min(smallest, v);
    }
    return smallest;
}

void cJXLineGraph::SetDefaultFonts() {
    // A marker font chosen earlier by the caller is kept.
    if (mMarkerFont.Get() == nullptr)
        mMarkerFont.Set(0, JXGraphMarkerFont::kDefaultSize);
    cJXGraph::SetDefaultFonts();
}

bool cJXLineGraph::Destroy() {
    mMarkerFont.Release();
    return cJXGraph::Destroy();
}

// Series 0 alone sets the spacing. With five values and a plot from x 100 to 500, category 2 lands
// at 100 + 2 * 400 / 4 = 300. Counting at least two categories avoids division by zero and puts a
// lone value at the starting edge. Other orientations run upward from the bottom. The product is
// 64-bit so that it can't overflow.
int32_t cJXLineGraph::CategoryToPixel(int32_t category) {
    int64_t n = mSeries.Count() == 0 ? 2 : static_cast<int64_t>(mSeries.ValuesOf(0).size());
    n = std::max<int64_t>(n, 2);
    const JXRect& p = mPlotRect;
    if (mOrientation == 0)
        return JXGraphPixelSum(p.left + int64_t{category} * (p.right - p.left) / (n - 1));
    return JXGraphPixelSum(p.bottom - int64_t{category} * (p.bottom - p.top) / (n - 1));
}

// The last argument of ValueToPixel holds values outside the axis range to the plot's edge.
JXPoint cJXLineGraph::Place(int32_t category, float value) {
    const int32_t along = CategoryToPixel(category);
    if (mOrientation == 0)
        return JXPoint{along, ValueToPixel(1, value, 1)};
    return JXPoint{ValueToPixel(0, value, 1), along};
}

void cJXLineGraph::DrawData(cIJXBuffer* buffer) {
    // An empty series 0 suppresses the whole drawing, even if others have values.
    if (mSeries.Count() == 0 || mSeries.ValuesOf(0).empty())
        return;
    // Lines of all series come first, so markers end up on top of them. If the lock fails, only
    // the lines are left out.
    if (buffer->LockColor(kJXLockLine)) {
        for (int32_t s = 0; s < mSeries.Count(); ++s) {
            const std::vector<float>& values = mSeries.ValuesOf(s);
            if (!mSeries.StyleOf(s).lineOn || values.size() < 2)
                continue;
            // Writing j + 1 < size keeps the unsigned arithmetic from wrapping; n values give n -
            // 1 segments.
            for (size_t j = 0; j + 1 < values.size(); ++j) {
                const auto c = static_cast<int32_t>(j);
                const JXPoint from = Place(c, values[j]);
                const JXPoint to = Place(c + 1, values[j + 1]);
                DrawSegment(buffer, JXRect{from.x, from.y, to.x, to.y}, s);
            }
        }
        buffer->UnlockColor(kJXLockLine);
    }
    if (!mMarkerFont.Begin(buffer))
        return;
    for (int32_t s = 0; s < mSeries.Count(); ++s) {
        if (!mSeries.StyleOf(s).markersOn)
            continue;
        const std::vector<float>& values = mSeries.ValuesOf(s);
        for (size_t j = 0; j < values.size(); ++j)
            DrawMarker(buffer, Place(static_cast<int32_t>(j), values[j]), s);
    }
    mMarkerFont.End(buffer);
}

void cJXLineGraph::DrawMarker(cIJXBuffer* buffer, const JXPoint& point, int32_t series) {
    mMarkerFont.DrawCentred(buffer, point, mSeries.StyleOf(series).marker);
}

// The rectangle merely carries two end points, so left may exceed right and top may exceed bottom.
// DrawData calls this with the line lock held.
void cJXLineGraph::DrawSegment(cIJXBuffer* buffer, const JXRect& line, int32_t series) {
    const JXLineGraphStyle& style = mSeries.StyleOf(series);
    static_cast<cJXBuffer*>(buffer)->DrawLine(line.left, line.top, line.right, line.bottom,
                                              static_cast<uint32_t>(style.lineColor), style.lineThickness);
}
