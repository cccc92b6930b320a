/*
 * Draws the values of several series as bars, stacked or side by side, on top of the base graph's
 * axes and frame. Each draw goes through PrepareLayout, which lets the base class settle ranges
 * and plot rectangle and then shares out bar width and gap. FindBar turns a category and series
 * into a rectangle from those two numbers, the axis origin and the scale; drawing, hit testing and
 * GetBarRect all use it, so they agree. The value range comes from DataExtreme, which has to
 * follow the same stacking rule as FindBar.
 */
#include "framework/gfx/controls/graphs/cJXBarGraph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/controls/graphs/JXGraphAxisNumbers.h"

namespace {

// A stacked graph without series shows this value range (before the margin).
constexpr float kEmptyStackedData = 100.0f;

}  // namespace

// Empty braces give each entry the member defaults of the style; SetSeriesCount hands this table
// to the series list.
const JXBarGraphStyle cJXBarGraph::kDefaultStyles[kJXGraphMaxSeries]{};

cJXBarGraph::cJXBarGraph() {
    SetOrientation(0);
}

// The pictures in mOwnedPictures belong to the graph and go here. A picture that came in inside a
// whole style was not entered in that list and is left alone.
cJXBarGraph::~cJXBarGraph() {
    cJXGraph::Destroy();
    for (cIJXBuffer* picture : mOwnedPictures)
        delete picture;
}

// The cast picks the bar-graph base out of two base classes, so the address can differ from
// `this`. The caller receives a reference of its own and must release it.
bool cJXBarGraph::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXDataGraph)
        return cJXGraph::QueryInterface(id, out);
    *out = static_cast<cIJXBarGraph*>(this);
    AddRef();
    return true;
}

// Ticks and grid follow the value axis: orientation 0 has upright bars and marks axis 1, every
// other number has lying bars and marks axis 0. Ticks or grid set by the caller are overwritten.
bool cJXBarGraph::SetOrientation(int32_t orientation) {
    mOrientation = orientation;
    mAxis[0].ticksOn = mAxis[0].majorGridOn = orientation != 0;
    mAxis[1].ticksOn = mAxis[1].majorGridOn = orientation == 0;
    return true;
}

void cJXBarGraph::SetSeriesCount(int32_t count) {
    mSeries.SetCount(count, kDefaultStyles);
}

void cJXBarGraph::SetSeriesName(const cIJXString& name, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXBarGraphStyle& style) { style.name = cQLString(name); });
}

// A series of −1 is turned away before it reaches ChangeStyles, unlike in the name, colour and
// frame setters.
void cJXBarGraph::SetSeriesStyle(const JXBarGraphStyle& style, int32_t series) {
    if (series != -1)
        mSeries.ChangeStyles(series, [&](JXBarGraphStyle& own) { own = style; });
}

// Works on the style list alone; the values of the series stay where they are.
void cJXBarGraph::InsertSeriesStyle(const JXBarGraphStyle& style, int32_t index) {
    JXGraphListInsert(mSeries.Styles(), style, index);
}

void cJXBarGraph::RemoveSeriesStyle(int32_t index) {
    JXGraphListRemove(mSeries.Styles(), index);
}

void cJXBarGraph::InsertCategoryLabel(const cIJXString& label, int32_t index) {
    JXGraphListInsert(mCategoryLabels, cQLString(label), index);
}

void cJXBarGraph::RemoveCategoryLabel(int32_t index) {
    JXGraphListRemove(mCategoryLabels, index);
}

// With both flags off a series without a picture draws nothing, though HitTest still finds its
// bars.
void cJXBarGraph::SetSeriesFrameAndFill(bool frameOn, bool fillOn, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXBarGraphStyle& style) {
        style.frameOn = frameOn;
        style.fillOn = fillOn;
    });
}

void cJXBarGraph::SetSeriesFillColor(int32_t color, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXBarGraphStyle& style) { style.fillColor = color; });
}

void cJXBarGraph::SetSeriesFrameColor(int32_t color, int32_t series) {
    mSeries.ChangeStyles(series, [&](JXBarGraphStyle& style) { style.frameColor = color; });
}

// The graph takes the picture over. An index outside the style list, −1 included, returns before
// that, so the caller keeps the picture.
void cJXBarGraph::SetSeriesPicture(cIJXBuffer* picture, int32_t series) {
    if (series < 0 || series >= static_cast<int32_t>(mSeries.Styles().size()))
        return;
    cIJXBuffer*& held = mSeries.Styles()[series].fillPicture;
    // Setting the picture already held must not delete it. For a different one, the old entry
    // leaves the list before the delete, so the destructor cannot delete it again.
    if (held != picture) {
        std::erase(mOwnedPictures, held);
        delete held;
    }
    held = picture;
    // Entered once even when it is in the list already, since the destructor deletes each entry.
    if (picture != nullptr && std::find(mOwnedPictures.begin(), mOwnedPictures.end(), picture) == mOwnedPictures.end())
        mOwnedPictures.push_back(picture);
}

void cJXBarGraph::InsertValue(float value, int32_t series, int32_t position) {
    mSeries.InsertValue(value, series, position);
}

void cJXBarGraph::RemoveValue(int32_t position, int32_t series) {
    mSeries.RemoveValue(position, series);
}

void cJXBarGraph::SetSeriesValues(const float* values, int32_t count, int32_t series) {
    mSeries.SetValues(values, count, series);
}

void cJXBarGraph::SetValue(float value, int32_t position, int32_t series) {
    mSeries.SetValueOfOnly(value, position, series);
}

void cJXBarGraph::AppendValues(const float* values, int32_t count, int32_t series) {
    mSeries.AppendValues(values, count, series);
}

// ---- data range

float cJXBarGraph::GetDataMax(int32_t) {
    return DataExtreme(true);
}

float cJXBarGraph::GetDataMin(int32_t) {
    return DataExtreme(false);
}

// In a stacked graph the values 3, −2 and 4 of one category give 7 as the largest and −2 as the
// smallest, because FindBar piles the two signs separately. Without any values the start value
// comes back, −FLT_MAX or FLT_MAX, which the default axis limits turn into 0.
float cJXBarGraph::DataExtreme(bool largest) {
    const bool stacked = mLayout == kJXBarsStacked;
    if (stacked && mSeries.Count() == 0)
        return kEmptyStackedData;
    // A value counts toward the largest when it is above 0, toward the smallest when below.
    auto beyond = [largest](float value, float than) { return largest ? value > than : value < than; };
    float extreme = largest ? -FLT_MAX : FLT_MAX;
    const int32_t categories = CategoryCount();
    for (int32_t c = 0; stacked && c < categories; ++c) {
        float sum = 0.0f;
        for (int32_t s = 0; s < mSeries.Count(); ++s) {
            const std::vector<float>& values = mSeries.ValuesOf(s);
            if (c < static_cast<int32_t>(values.size()) && beyond(values[c], 0.0f))
                sum += values[c];
        }
        if (beyond(sum, extreme))
            extreme = sum;
    }
    for (int32_t s = 0; !stacked && s < mSeries.Count(); ++s) {
        for (float v : mSeries.ValuesOf(s)) {
            if (beyond(v, extreme))
                extreme = v;
        }
    }
    return extreme;
}

// ---- layout

int32_t cJXBarGraph::CategoryCount() const {
    return static_cast<int32_t>(mSeries.ValuesOf(0).size());
}

int32_t cJXBarGraph::CategoryExtent() const {
    return mOrientation == 0 ? mPlotRect.right - mPlotRect.left : mPlotRect.bottom - mPlotRect.top;
}

// The extent is widened to 64 bits before it is multiplied by 3. 200 pixels and three series side
// by side give 150 / 3 = 50.
int32_t cJXBarGraph::DefaultBarWidth() {
    const int64_t bars = 3 * int64_t{CategoryExtent()} / 4;
    if (mLayout == kJXBarsSideBySide && mSeries.Count() >= 1)
        return JXGraphPixelSum(bars / mSeries.Count());
    return JXGraphPixelSum(bars);
}

// Needs the final plot rectangle. The gaps number one more than the categories, as there is one at
// either end. With 400 pixels and 3 categories, stacked bars are 300 / 3 = 100 wide with gaps of
// (400 − 300) / 4 = 25; two series side by side get 50 each and the same gaps.
void cJXBarGraph::ComputeBarLayout() {
    const int64_t e = CategoryExtent();
    const int64_t n = CategoryCount();
    const int64_t s = mSeries.Count();
    int64_t w = 0;
    int64_t g = 0;
    if (mLayout == kJXBarsStacked) {
        if (s >= 1 && n >= 1) {
            w = (3 * e / 4) / n;
            g = (e - n * w) / (n + 1);
        } else {
            // Nothing to share out yet: one default bar is centred, 300 wide with 50 on either
            // side in a plot of 400.
            w = DefaultBarWidth();
            g = (e - w) / 2;
        }
    } else if (mLayout == kJXBarsSideBySide) {
        if (s >= 1 && n >= 1) {
            w = ((3 * e / 4) / n) / s;
            g = (e - s * n * w) / (n + 1);
        } else {
            w = DefaultBarWidth();
            g = (e - s * w) / 2;
        }
    } else {
        // An unknown layout keeps the width and gap of before.
        return;
    }
    mBarWidth = JXGraphPixelSum(w);
    mBarGap = JXGraphPixelSum(g);
}

// With width 50, gap 25 and two series side by side, category 1 of series 1 starts at 25 + (100 +
// 25) + 50 = 200. Stacked series share one slot, so the series plays no part there.
int64_t cJXBarGraph::SlotOffset(int32_t category, int32_t series) const {
    const int64_t w = mBarWidth;
    const int64_t g = mBarGap;
    if (mLayout == kJXBarsSideBySide)
        return g + category * (mSeries.Count() * w + g) + series * w;
    return g + category * (w + g);
}

// The two value pixels may come in either order; sorting them keeps the rectangle upright, which
// the comparisons in HitTest rely on. Lying bars count their categories from the bottom edge
// upward.
JXRect cJXBarGraph::BarBox(int64_t offset, int32_t valueFrom, int32_t valueTo) const {
    const int32_t low = std::min(valueFrom, valueTo);
    const int32_t high = std::max(valueFrom, valueTo);
    if (mOrientation == 0) {
        const int32_t left = JXGraphPixelSum(mPlotRect.left + offset);
        return JXRect{left, low, JXGraphPixelSum(int64_t{left} + mBarWidth), high};
    }
    const int32_t bottom = JXGraphPixelSum(mPlotRect.bottom - offset);
    return JXRect{low, JXGraphPixelSum(int64_t{bottom} - mBarWidth), high, bottom};
}

int32_t cJXBarGraph::GetBarStart(int32_t category, int32_t series) {
    if (mSeries.Count() == 0)
        return mBarGap;
    const int64_t offset = SlotOffset(category, series);
    if (mOrientation == 0)
        return JXGraphPixelSum(mPlotRect.left + offset);
    // The offset leads to the bottom edge of a lying bar, so the width is taken off as well to
    // answer the smaller coordinate, as in BarBox.
    return JXGraphPixelSum(int64_t{mPlotRect.bottom} - offset - mBarWidth);
}

int32_t cJXBarGraph::GetBarEnd(int32_t category, int32_t series) {
    return JXGraphPixelSum(int64_t{GetBarStart(category, series)} + mBarWidth);
}

int32_t cJXBarGraph::GetBarCentre(int32_t category, int32_t series) {
    return JXGraphPixelSum(int64_t{GetBarStart(category, series)} + mBarWidth / 2);
}

bool cJXBarGraph::FindBar(int32_t category, int32_t series, JXRect* out) {
    const std::vector<float>& values = mSeries.ValuesOf(series);
    if (category < 0 || category >= CategoryCount() || category >= static_cast<int32_t>(values.size()) ||
        values[category] == 0.0f)
        return false;
    const int32_t axis = ValueAxis();
    const int32_t origin = mAxis[axis].origin;
    // Pixels of growing values run up the screen on the vertical axis and right on the horizontal one.
    const int64_t outward = axis == 1 ? -1 : 1;
    const int64_t offset = SlotOffset(category, series);
    // The value pixel is clamped to the plot, so a bar beyond the axis range ends at the plot's
    // edge.
    if (mLayout == kJXBarsSideBySide) {
        *out = BarBox(offset, ValueToPixel(axis, values[category], 1), origin);
        return true;
    }
    if (mLayout != kJXBarsStacked)
        return false;
    // Positive and negative values grow from the origin in two separate piles. With the origin at
    // 300 and one pixel per unit, 30, −20 and 40 on the vertical axis span 300 to 270, 300 to 320
    // and 270 to 230. Adding whole pixels makes each bar start exactly where the one below it
    // ended.
    int64_t up = origin;
    int64_t down = origin;
    for (int32_t s = 0; s <= series; ++s) {
        const std::vector<float>& own = mSeries.ValuesOf(s);
        const float v = category < static_cast<int32_t>(own.size()) ? own[category] : 0.0f;
        if (v == 0.0f)
            continue;
        int64_t& end = v > 0.0f ? up : down;
        const int64_t next =
            JXGraphPixelSum(end + (v > 0.0f ? outward : -outward) * ValueToPixelLength(axis, std::fabs(v)));
        if (s == series)
            *out = BarBox(offset, static_cast<int32_t>(end), static_cast<int32_t>(next));
        end = next;
    }
    // The value of the asked series is not 0, as checked at the top, so the loop has filled the
    // rectangle.
    return true;
}

void cJXBarGraph::GetBarRect(int32_t category, int32_t series, JXRect* out) {
    if (mSeries.Count() == 0) {
        *out =
            JXRect{mPlotRect.left, mPlotRect.bottom - kEmptyBarSize, mPlotRect.left + kEmptyBarSize, mPlotRect.bottom};
        return;
    }
    // Where no bar is drawn the caller gets a box of bar width and no length, lying on the origin.
    if (!FindBar(category, series, out)) {
        const int32_t origin = mAxis[ValueAxis()].origin;
        *out = BarBox(SlotOffset(category, series), origin, origin);
    }
}

// Edges count as inside, so on an edge shared by two series the lower series wins. The record
// holds 0, series and category, and replaces whatever the scratch block held.
bool cJXBarGraph::HitTest(const JXPoint& point, int32_t* code) {
    for (int32_t s = 0; s < mSeries.Count(); ++s) {
        const auto count = static_cast<int32_t>(mSeries.ValuesOf(s).size());
        for (int32_t c = 0; c < count; ++c) {
            JXRect bar{};
            if (!FindBar(c, s, &bar) || point.x < bar.left || point.x > bar.right || point.y < bar.top ||
                point.y > bar.bottom)
                continue;
            AllocScratch(kHitRecordSize);
            const int32_t record[3] = {0, s, c};
            std::memcpy(GetScratch(), record, sizeof record);
            *code = kJXGraphHitBar;
            return true;
        }
    }
    return cJXGraph::HitTest(point, code);
}

// ---- drawing

void cJXBarGraph::PrepareLayout() {
    // The base call comes first, since it settles the plot rectangle that ComputeBarLayout
    // divides.
    cJXGraph::PrepareLayout();
    ComputeBarLayout();
}

void cJXBarGraph::DrawBars(cIJXBuffer* buffer) {
    const int32_t categories = CategoryCount();
    for (int32_t c = 0; c < categories; ++c) {
        for (int32_t s = 0; s < mSeries.Count(); ++s) {
            JXRect bar{};
            if (!FindBar(c, s, &bar))
                continue;
            const std::vector<float>& values = mSeries.ValuesOf(s);
            // FindBar refuses values of 0, so side 1 means a negative value. This class's DrawBar
            // does not use the side.
            DrawBar(buffer, bar, s, values[c] > 0.0f ? 0 : 1);
        }
    }
}

void cJXBarGraph::DrawBar(cIJXBuffer* buffer, const JXRect& bar, int32_t series, int32_t) {
    const JXBarGraphStyle& style = mSeries.StyleOf(series);
    // A picture stands in for both fill and frame, even when the lock fails.
    if (style.fillPicture != nullptr) {
        if (buffer->LockColor(kJXLockFill)) {
            const JXRect tile{0, 0, style.fillPicture->GetWidth(), style.fillPicture->GetHeight()};
            buffer->TileBlit(style.fillPicture, tile, bar, 0, 0);
            buffer->UnlockColor(kJXLockFill);
        }
        return;
    }
    if (style.fillOn && buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(static_cast<uint32_t>(style.fillColor), bar, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    // Drawn after the fill, which would otherwise cover it.
    if (style.frameOn && buffer->LockColor(kJXLockFrame)) {
        buffer->FrameRect(bar, static_cast<uint32_t>(style.frameColor), 1);
        buffer->UnlockColor(kJXLockFrame);
    }
}
