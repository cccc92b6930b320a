/*
 * Keeps the settings of a graph with two axes, works out whatever the caller left unset, and
 * paints the result into a buffer. DrawGraph is the path through it: fonts, then PrepareLayout for
 * ranges, rectangles, steps and origins, then the layers from background to titles. Derived graphs
 * supply GetDataMin, GetDataMax and DrawData, and can replace the default rectangles and limits.
 * Positions all come from the scale and origin of an axis, so these must be settled before
 * anything is drawn. Pictures and decorations belong to the graph, while fonts are borrowed from
 * the font system and given back.
 */
#include "framework/gfx/controls/graphs/cJXGraph.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/graphs/DynamicGraphObject.h"
#include "framework/gfx/controls/graphs/JXGraphAxisNumbers.h"

namespace {

// Sizes of the default fonts, and what a missing font counts for in the layout.
constexpr int32_t kTitleFontSize = 32;
constexpr int32_t kAxisTitleFontSize = 16;
constexpr int32_t kLabelFontSize = 14;
constexpr int32_t kMissingFontHeight = 16;
// Room around the plot and the titles.
constexpr int32_t kEdge = 16;
constexpr int32_t kGap = 4;
// Distance from the plot to the tick labels, below it and to its left.
constexpr int32_t kLabelGap = 8;

// Null while there is no framework; the callers test for that.
cIJXFontSys* FontSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
}

// The caller deletes the buffer and must expect null. Without a framework or graphic system a
// plain cJXBuffer is made directly.
cIJXBuffer* NewBuffer() {
    if (GetFrameWorkInterface() != nullptr) {
        if (cIJXGraphicSystem* graphics = GetFrameWorkInterface()->GetGraphicSystem())
            return graphics->CreateBuffer();
    }
    return new (std::nothrow) cJXBuffer();
}

uint16_t MagentaKey() {
    if (GetFrameWorkInterface() != nullptr && GetFrameWorkInterface()->GetGraphicSystem() != nullptr)
        return GetFrameWorkInterface()->GetGraphicSystem()->MakeColor(255, 0, 255);
    // Magenta in 16 bits with 5-6-5 channels: all red bits (0xF800) and all blue bits (0x001F), no
    // green.
    return 0xF81F;
}

// The cast is unchecked, so each buffer that lines are drawn into has to be a cJXBuffer.
cJXBuffer* Shapes(cIJXBuffer* buffer) {
    return static_cast<cJXBuffer*>(buffer);
}

// The rotated blit writes wherever it is told: only the part of the turned picture that lands inside
// the target is handed to it. A quarter turn puts source (x, y) at (at.x + y, at.y + width − 1 − x).
void BlitQuarterTurnInside(cIJXBuffer* target, cIJXBuffer* picture, const JXPoint& at) {
    const int64_t w = picture->GetWidth();
    const int64_t h = picture->GetHeight();
    // Source rows become target columns, so rows are cut by the target's left and right edges.
    // Source columns run up the target, so its bottom edge cuts the first columns and its top edge
    // the last. A picture 100 wide placed at y −10 keeps columns 0 to 89.
    const int64_t rows0 = std::max<int64_t>(0, -int64_t{at.x});
    const int64_t rows1 = std::min<int64_t>(h, int64_t{target->GetWidth()} - at.x);
    const int64_t columns0 = std::max<int64_t>(0, int64_t{at.y} + w - target->GetHeight());
    const int64_t columns1 = std::min<int64_t>(w, int64_t{at.y} + w);
    // Nothing of the turned picture lands inside the target.
    if (rows0 >= rows1 || columns0 >= columns1)
        return;
    const JXRect source{static_cast<int32_t>(columns0), static_cast<int32_t>(rows0), static_cast<int32_t>(columns1),
                        static_cast<int32_t>(rows1)};
    // The place moves with the cut: dropping the last 10 columns lowers the top of the turned part
    // by 10, from −10 to 0 in the example above.
    const JXPoint place{static_cast<int32_t>(at.x + rows0), static_cast<int32_t>(at.y + (w - columns1))};
    target->RotatedBlit(picture, source, place, 90);
}

}  // namespace

// Value labels are switched on for axis 1; axis 0 keeps the default of its struct.
cJXGraph::cJXGraph() : mColorKey(MagentaKey()) {
    mAxis[1].labelsOn = true;
}

// Destroy is named with its class, as a derived part no longer exists at this point.
cJXGraph::~cJXGraph() {
    cJXGraph::Destroy();
    DeleteDecorations();
}

bool cJXGraph::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXGraph)
        return cJXWin::QueryInterface(id, out);
    *out = static_cast<cIJXGraph*>(this);
    AddRef();
    return true;
}

// ---- settings

void cJXGraph::SetBackgroundPicture(cIJXBuffer* picture) {
    if (mBackgroundPicture != picture)
        delete mBackgroundPicture;
    mBackgroundPicture = picture;
}

// Same ownership as the background picture.
void cJXGraph::SetPlotPicture(cIJXBuffer* picture) {
    if (mPlotPicture != picture)
        delete mPlotPicture;
    mPlotPicture = picture;
}

void cJXGraph::SetPlotFrameAndFill(bool frameOn, bool fillOn) {
    mPlotFrameOn = frameOn;
    mPlotFillOn = fillOn;
}

void cJXGraph::SetAxisMin(int32_t axis, float value) {
    if (ValidAxis(axis))
        mAxis[axis].minimum = value;
}

void cJXGraph::SetAxisMax(int32_t axis, float value) {
    if (ValidAxis(axis))
        mAxis[axis].maximum = value;
}

// Lasts until the next draw, where ComputeAxisOrigin works the pixel out again from the range and
// the plot.
void cJXGraph::SetAxisOrigin(int32_t axis, int32_t pixel) {
    if (ValidAxis(axis))
        mAxis[axis].origin = pixel;
}

void cJXGraph::SetAxisTitle(int32_t axis, const cIJXString& title) {
    if (ValidAxis(axis))
        mAxis[axis].title = cQLString(title);
}

void cJXGraph::SetAxisTitleRect(int32_t axis, const JXRect& rect) {
    if (ValidAxis(axis))
        mAxis[axis].titleRect = rect;
}

// The last two arguments are ignored. An axis that does not exist answers null.
cJXFont* cJXGraph::SetAxisTitleFont(int32_t axis, int32_t size, int32_t, int32_t) {
    return ValidAxis(axis) ? ReplaceFont(&mAxis[axis].titleFont, size) : nullptr;
}

void cJXGraph::SetTicksOn(int32_t axis, bool on) {
    if (ValidAxis(axis))
        mAxis[axis].ticksOn = on;
}

void cJXGraph::SetMajorStep(int32_t axis, float step) {
    if (ValidAxis(axis))
        mAxis[axis].majorStep = step;
}

// The step is worked out at once, so the axis range must already be set, and for snapping the plot
// rectangle too. A count of 0 would divide by zero and is ignored.
void cJXGraph::SetMajorTickCount(int32_t axis, uint32_t count, bool snap) {
    if (!ValidAxis(axis) || count == 0)
        return;
    Axis& a = mAxis[axis];
    float step = (a.maximum - a.minimum) / static_cast<float>(count);
    // Keeps ticks at least 4 pixels apart. A range of 100 over 100 pixels with 50 ticks gives a
    // step of 2, which is 2 pixels and is raised to 4.
    if (snap)
        step = PixelLengthToValue(axis, std::max(ValueToPixelLength(axis, step), 4));
    a.majorStep = step;
}

void cJXGraph::SetMajorGridOn(int32_t axis, bool on) {
    if (ValidAxis(axis))
        mAxis[axis].majorGridOn = on;
}

cJXFont* cJXGraph::SetLabelFont(int32_t axis, int32_t size, int32_t, int32_t) {
    return ValidAxis(axis) ? ReplaceFont(&mAxis[axis].labelFont, size) : nullptr;
}

// Exactly 1 switches the ticks on; any other number switches them off.
void cJXGraph::SetMinorTicksOn(int32_t axis, int32_t value) {
    if (ValidAxis(axis))
        mAxis[axis].minorTicksOn = value == 1;
}

void cJXGraph::SetMinorStep(int32_t axis, float step) {
    if (ValidAxis(axis))
        mAxis[axis].minorStep = step;
}

// Divides the major step as it stands now, so that one has to be set first: a major step of 20 and
// a count of 5 give 4. Snapping keeps at least 2 pixels between minor ticks.
void cJXGraph::SetMinorTickCount(int32_t axis, uint32_t count, bool snap) {
    if (!ValidAxis(axis) || count == 0)
        return;
    Axis& a = mAxis[axis];
    float step = a.majorStep / static_cast<float>(count);
    // A snapped step wider than half the major step stays as it is and turns nothing off.
    if (snap && ValueToPixelLength(axis, step) < 2)
        step = PixelLengthToValue(axis, 2);
    a.minorStep = step;
}

void cJXGraph::SetMinorGridOn(int32_t axis, int32_t value) {
    if (ValidAxis(axis))
        mAxis[axis].minorGridOn = value == 1;
}

void cJXGraph::SetTitle(const cIJXString& title) {
    mTitle = cQLString(title);
}

cJXFont* cJXGraph::SetTitleFont(int32_t size, int32_t, int32_t) {
    return ReplaceFont(&mTitleFont, size);
}

// The plain graph has nothing to hit and leaves the code untouched; derived graphs fall back to
// this answer.
bool cJXGraph::HitTest(const JXPoint&, int32_t*) {
    return false;
}

// The block starts out zeroed and replaces the earlier one, so pointers taken from GetScratch
// before this call are no longer valid.
bool cJXGraph::AllocScratch(uint32_t size) {
    mScratch.reset(new uint8_t[size]());
    mScratchSize = size;
    return true;
}

// The graph deletes the decoration later, so it must be a real object added once. The answer is
// the length of the list after adding.
int32_t cJXGraph::AddDecoration(DynamicGraphObject* decoration) {
    mDecorations.push_back(decoration);
    return static_cast<int32_t>(mDecorations.size());
}

// Takes the decoration off the list without deleting it; from then on the graph no longer owns it.
void cJXGraph::RemoveDecoration(DynamicGraphObject* decoration) {
    std::erase(mDecorations, decoration);
}

// The old font goes back first. Without a font system the slot is left null, and so is the answer.
cJXFont* cJXGraph::ReplaceFont(cJXFont** slot, int32_t size) {
    ReleaseFont(slot);
    if (FontSystem() != nullptr)
        *slot = FontSystem()->GetFont(0, size, 0, 0);
    return *slot;
}

// The slot is cleared even when there is no font system to give the font to, so a second release
// does nothing.
void cJXGraph::ReleaseFont(cJXFont** slot) {
    if (*slot != nullptr && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(*slot);
    *slot = nullptr;
}

void cJXGraph::DeleteDecorations() {
    // A decoration's destructor cannot reach the list: it is emptied first.
    std::vector<DynamicGraphObject*> decorations;
    decorations.swap(mDecorations);
    for (DynamicGraphObject* decoration : decorations)
        delete decoration;
}

// ---- scale

int32_t cJXGraph::Extent(int32_t axis) const {
    return axis == 0 ? mPlotRect.right - mPlotRect.left : mPlotRect.bottom - mPlotRect.top;
}

// Value units per pixel: 0 to 50 over 100 pixels is 0.5. Callers check the axis. The conversions
// divide by this, which is why PrepareLayout widens a range whose ends are equal.
float cJXGraph::Scale(int32_t axis) const {
    return (mAxis[axis].maximum - mAxis[axis].minimum) / static_cast<float>(Extent(axis));
}

// Measures from the origin, the pixel where the value 0 lies. Screen y grows downward, so axis 1
// subtracts: with a scale of 0.5 and the origin at 300, the value 25 is 50 pixels long and lands
// at 250.
int32_t cJXGraph::ValueToPixel(int32_t axis, float value, int32_t clamp) {
    if (!ValidAxis(axis))
        return clamp;
    const int32_t length = JXGraphTruncate(value / Scale(axis));
    const int64_t origin = mAxis[axis].origin;
    int32_t pixel = JXGraphPixelSum(axis == 0 ? origin + length : origin - length);
    if (clamp) {
        // std::clamp needs its lower bound not above the upper one; taking the smaller edge
        // ensures that even when the plot is turned inside out.
        pixel = axis == 0 ? std::clamp(pixel, std::min(mPlotRect.left, mPlotRect.right), mPlotRect.right)
                          : std::clamp(pixel, std::min(mPlotRect.top, mPlotRect.bottom), mPlotRect.bottom);
    }
    return pixel;
}

// The way back from ValueToPixel, apart from the fraction lost there. Clamping limits the value to
// the axis range, and the minimum wins if the two limits are swapped.
float cJXGraph::PixelToValue(int32_t axis, int32_t pixel, int32_t clamp) {
    if (!ValidAxis(axis))
        return static_cast<float>(clamp);
    const int64_t origin = mAxis[axis].origin;
    const auto pixels = static_cast<float>(axis == 0 ? pixel - origin : origin - pixel);
    float value = Scale(axis) * pixels;
    if (clamp) {
        const Axis& a = mAxis[axis];
        value = std::max(std::min(value, a.maximum), a.minimum);
    }
    return value;
}

// A length does not depend on the origin, and it keeps its sign.
int32_t cJXGraph::ValueToPixelLength(int32_t axis, float length) {
    return ValidAxis(axis) ? JXGraphTruncate(length / Scale(axis)) : 0;
}

float cJXGraph::PixelLengthToValue(int32_t axis, int32_t pixels) {
    return ValidAxis(axis) ? Scale(axis) * static_cast<float>(pixels) : 0.0f;
}

// Stands in for data in a graph that has none of its own, together with the 0 from GetDataMin.
float cJXGraph::GetDataMax(int32_t) {
    return 90.0f;
}

float cJXGraph::GetDataMin(int32_t) {
    return 0.0f;
}

// Finds the pixel of the value 0. When an end of the range is 0 the plot's edge is taken exactly,
// with no rounding.
void cJXGraph::ComputeAxisOrigin(int32_t axis) {
    if (!ValidAxis(axis))
        return;
    Axis& a = mAxis[axis];
    if (a.minimum == 0.0f) {
        a.origin = axis == 0 ? mPlotRect.left : mPlotRect.bottom;
    } else if (a.maximum == 0.0f) {
        a.origin = axis == 0 ? mPlotRect.right : mPlotRect.top;
    } else {
        // Otherwise 0 is measured back from the maximum: for −50 to 150 on a plot from y 100 to
        // 300 it lies at 100 + 150 = 250. It may fall outside the plot: 10 to 20 over x 0 to 100
        // puts it at 100 − 200 = −100, and the value 10 still lands at 0.
        const int64_t n = ValueToPixelLength(axis, a.maximum);
        a.origin = JXGraphPixelSum(axis == 0 ? mPlotRect.right - n : mPlotRect.top + n);
    }
}

// Shifts the pixel to the plot's top-left corner; y still grows downward.
int32_t cJXGraph::ToPlotLocal(int32_t axis, int32_t pixel) {
    if (axis == 0)
        return pixel - mPlotRect.left;
    return axis == 1 ? pixel - mPlotRect.top : 0;
}

int32_t cJXGraph::FromPlotLocal(int32_t axis, int32_t pixel) {
    if (axis == 0)
        return pixel + mPlotRect.left;
    return axis == 1 ? pixel + mPlotRect.top : 0;
}

cQLString cJXGraph::TickLabel(int32_t axis, float value) const {
    return cQLString(JXGraphTickLabel(value, mAxis[axis].labelPrecision));
}

// ---- layout

void cJXGraph::SetDefaultFonts() {
    SetTitleFont(kTitleFontSize, 0, 0);
    for (int32_t axis = 0; axis < 2; ++axis) {
        SetAxisTitleFont(axis, kAxisTitleFontSize, 0, 0);
        SetLabelFont(axis, kLabelFontSize, 0, 0);
    }
    // Tells DrawGraph not to fetch the fonts again. A font chosen before this runs is replaced by
    // it, so a caller's own fonts have to be set afterwards.
    mLayoutReady = true;
}

// Each step feeds the next: ranges and label precision decide the label width, that decides the
// plot, and the plot decides titles and origins. Values filled in here are stored like a caller's
// own, so later draws keep them.
void cJXGraph::PrepareLayout() {
    for (int32_t axis = 0; axis < 2; ++axis) {
        Axis& a = mAxis[axis];
        const bool minimumUnset = IsUnset(a.minimum);
        const bool maximumUnset = IsUnset(a.maximum);
        if (minimumUnset)
            DefaultAxisMin(axis, &a.minimum);
        if (maximumUnset)
            DefaultAxisMax(axis, &a.maximum);
        // Happens when all data is 0, for instance: both defaults are then 0 and the axis runs
        // from 0 to 1.
        if (minimumUnset && maximumUnset && a.minimum == a.maximum)
            a.maximum = a.maximum == 0.0f ? 1.0f : a.maximum * kJXGraphRangeMargin;
        // An empty range has no scale: a caller's equal ends are widened the same way.
        if (a.minimum == a.maximum) {
            // The absolute value makes the maximum grow for negative ends too.
            float widened = a.maximum == 0.0f ? 1.0f : a.maximum + std::fabs(a.maximum) * (kJXGraphRangeMargin - 1.0f);
            // With extremely small numbers the addition can round back to the same float; the next
            // larger float then still leaves a range that is not empty.
            if (!(widened > a.minimum))
                widened = std::nextafter(a.minimum, FLT_MAX * 2.0f);
            a.maximum = widened;
        }
        const int32_t precision = JXGraphPrecisionForRange(a.maximum - a.minimum);
        // A negative answer leaves the label precision as it was.
        if (precision >= 0)
            a.labelPrecision = static_cast<uint8_t>(precision);
    }
    // Must come before the title rectangles are filled in, because DefaultPlotRect reserves room
    // just for those that are still unset.
    if (IsUnset(mPlotRect))
        DefaultPlotRect(&mPlotRect);
    if (IsUnset(mTitleRect))
        DefaultTitleRect(&mTitleRect);
    for (int32_t axis = 0; axis < 2; ++axis) {
        Axis& a = mAxis[axis];
        if (IsUnset(a.titleRect))
            DefaultAxisTitleRect(axis, &a.titleRect);
        // The major step goes first, as the default minor step is half of it.
        if (IsUnset(a.majorStep))
            DefaultMajorStep(axis, &a.majorStep);
        if (IsUnset(a.minorStep))
            DefaultMinorStep(axis, &a.minorStep);
        ComputeAxisOrigin(axis);
    }
}

void cJXGraph::DefaultTitleRect(JXRect* out) {
    *out = JXRect{kGap, kGap, GetWidth() - kGap, mTitleHeight + kGap};
}

// Height of the labels on axis 0, width on axis 1, where the label of the maximum is the one
// measured. So the maximum and the precision have to be settled before this is called.
int32_t cJXGraph::LabelExtent(int32_t axis) const {
    const Axis& a = mAxis[axis];
    if (!a.labelsOn)
        return 0;
    if (a.labelFont == nullptr)
        return kMissingFontHeight;
    if (axis == 0)
        return a.labelFont->GetLineHeight();
    const cQLString text = TickLabel(axis, a.maximum);
    return a.labelFont->MeasureText(text.GetData(), static_cast<int32_t>(text.GetLength()));
}

// Starts from an even margin and then moves the sides whose title has no rectangle of its own. In
// a window 300 high with labels of 14, a title of 16 and no ticks, the bottom is 300 − 14 − 16 − 4
// = 266.
void cJXGraph::DefaultPlotRect(JXRect* out) {
    int32_t tick[2];
    int32_t label[2];
    int32_t title[2];
    for (int32_t axis = 0; axis < 2; ++axis) {
        const Axis& a = mAxis[axis];
        tick[axis] = a.ticksOn ? kTickLength : 0;
        label[axis] = LabelExtent(axis);
        if (a.title.GetLength() == 0)
            title[axis] = 0;
        else
            title[axis] = a.titleFont != nullptr ? a.titleFont->GetLineHeight() : kMissingFontHeight;
    }
    *out = JXRect{kEdge, kEdge, GetWidth() - kEdge, GetHeight() - kEdge};
    if (IsUnset(mTitleRect))
        out->top = mTitleHeight + kGap;
    if (IsUnset(mAxis[0].titleRect))
        out->bottom = GetHeight() - label[0] - title[0] - tick[0] - kGap;
    if (IsUnset(mAxis[1].titleRect))
        out->left = label[1] + title[1] + tick[1] + kGap;
}

// Depends on the finished plot rectangle and centres the title on it. For axis 1 the text length
// runs vertically, as the title is drawn turned.
void cJXGraph::DefaultAxisTitleRect(int32_t axis, JXRect* out) {
    if (!ValidAxis(axis))
        return;
    const Axis& a = mAxis[axis];
    // The room the default plot leaves for the labels, so that the y title stands clear of them.
    const int32_t l = LabelExtent(axis);
    const int32_t t = a.ticksOn ? kTickLength : 0;
    int32_t s = 0;
    int32_t h = 0;
    if (a.title.GetLength() != 0) {
        if (a.titleFont != nullptr) {
            s = a.titleFont->MeasureText(a.title.GetData(), static_cast<int32_t>(a.title.GetLength()));
            h = a.titleFont->GetLineHeight();
        } else {
            // Without a font the text cannot be measured, so the plot's width is taken.
            s = mPlotRect.right - mPlotRect.left;
            h = kMissingFontHeight;
        }
    }
    // The extra pixel in the rectangles makes up for the halving: a text of 51 around 200 gets 175
    // to 226, which is 51 again.
    const int32_t d = s / 2;
    if (axis == 0) {
        const int32_t m = mPlotRect.left + (mPlotRect.right - mPlotRect.left) / 2;
        *out = JXRect{m - d, mPlotRect.bottom + l + t, m + d + 1, mPlotRect.bottom + l + h + t};
    } else {
        const int32_t x = mPlotRect.left - l;
        const int32_t m = mPlotRect.top + (mPlotRect.bottom - mPlotRect.top) / 2;
        *out = JXRect{x - h - t, m - d, x - t, m + d + 1};
    }
}

// The margin is added on the negative side if there are negative values; otherwise the axis starts
// at 0. With DefaultAxisMax this keeps 0 inside a default range.
void cJXGraph::DefaultAxisMin(int32_t axis, float* out) {
    const float data = GetDataMin(axis);
    *out = data < 0.0f ? data * kJXGraphRangeMargin : 0.0f;
}

void cJXGraph::DefaultAxisMax(int32_t axis, float* out) {
    const float data = GetDataMax(axis);
    *out = data > 0.0f ? data * kJXGraphRangeMargin : 0.0f;
}

// Eight steps over the range: 0 to 80 gives 10, and DefaultMinorStep makes 5 of that.
void cJXGraph::DefaultMajorStep(int32_t axis, float* out) {
    if (ValidAxis(axis))
        *out = (mAxis[axis].maximum - mAxis[axis].minimum) * 0.125f;
}

void cJXGraph::DefaultMinorStep(int32_t axis, float* out) {
    if (ValidAxis(axis))
        *out = mAxis[axis].majorStep * 0.5f;
}

// ---- drawing

void cJXGraph::DrawGraph(cIJXBuffer* buffer) {
    if (buffer == nullptr)
        buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return;
    // Fonts come before the layout, which measures text with them.
    if (!mLayoutReady)
        SetDefaultFonts();
    PrepareLayout();
    // Repeated so that changes an overriding PrepareLayout makes to range or plot after the base
    // call still reach the origins.
    ComputeAxisOrigin(0);
    ComputeAxisOrigin(1);
    // From here on the order is the stacking order: data covers the grid, decorations cover the
    // data, and titles lie on top.
    DrawBackground(buffer);
    DrawPlotArea(buffer);
    DrawAxisLines(buffer);
    DrawTicks(buffer);
    DrawTickLabels(buffer);
    DrawData(buffer);
    DrawDecorations(buffer);
    DrawTitles(buffer);
}

void cJXGraph::DrawBackground(cIJXBuffer* buffer) {
    const JXRect window{0, 0, GetWidth(), GetHeight()};
    // A picture takes the place of both fill and frame. Source and target are the same rectangle,
    // so it is copied at its own size.
    if (mBackgroundPicture != nullptr) {
        buffer->Blit(mBackgroundPicture, window, window, nullptr);
        return;
    }
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillAll(static_cast<uint32_t>(mBackgroundColor), &window);
        buffer->UnlockColor(kJXLockFill);
    }
    if (mFrameOn && buffer->LockColor(kJXLockFrame)) {
        buffer->FrameRect(window, static_cast<uint32_t>(mFrameColor), 1);
        buffer->UnlockColor(kJXLockFrame);
    }
}

void cJXGraph::DrawPlotArea(cIJXBuffer* buffer) {
    if (mPlotPicture != nullptr) {
        // Takes as much of the picture's top-left part as the plot is large.
        const JXRect source{0, 0, mPlotRect.right - mPlotRect.left, mPlotRect.bottom - mPlotRect.top};
        buffer->Blit(mPlotPicture, source, mPlotRect, nullptr);
        return;
    }
    if (mPlotFillOn && buffer->LockColor(kJXLockFill)) {
        buffer->FillAll(static_cast<uint32_t>(mPlotFillColor), &mPlotRect);
        buffer->UnlockColor(kJXLockFill);
    }
    if (mPlotFrameOn && buffer->LockColor(kJXLockFrame)) {
        buffer->FrameRect(mPlotRect, static_cast<uint32_t>(mPlotFrameColor), 1);
        buffer->UnlockColor(kJXLockFrame);
    }
}

// The lines follow the plot's left and bottom edges, not the origin, so they stay there when
// values go below 0.
void cJXGraph::DrawAxisLines(cIJXBuffer* buffer) {
    if (!mAxisLinesOn || !buffer->LockColor(kJXLockLine))
        return;
    const auto color = static_cast<uint32_t>(mTickColor);
    const JXRect& p = mPlotRect;
    Shapes(buffer)->DrawLine(p.left, p.top, p.left, p.bottom, color, 1);
    Shapes(buffer)->DrawLine(p.left, p.bottom, p.right, p.bottom, color, 1);
    buffer->UnlockColor(kJXLockLine);
}

void cJXGraph::DrawTicks(cIJXBuffer* buffer) {
    if ((!mAxis[0].ticksOn && !mAxis[1].ticksOn) || !buffer->LockColor(kJXLockLine))
        return;
    cJXBuffer* shapes = Shapes(buffer);
    const auto color = static_cast<uint32_t>(mTickColor);
    const JXRect& p = mPlotRect;
    for (int32_t axis = 0; axis < 2; ++axis) {
        const Axis& a = mAxis[axis];
        if (!a.ticksOn)
            continue;
        // One allowance per axis, passed by pointer so that all major steps draw on the same one.
        int32_t minorBudget = kJXGraphMaxTicks;
        for (float v : JXGraphTickValues(a.minimum, a.maximum, a.majorStep)) {
            // Not clamped, as a tick outside the plot would otherwise be drawn on its edge.
            const int32_t at = ValueToPixel(axis, v, 0);
            // A single line serves as grid and tick: with the grid on it starts at the far side of
            // the plot, otherwise at the near edge, and it ends outside either way.
            if (axis == 0)
                shapes->DrawLine(at, a.majorGridOn ? p.top : p.bottom, at, p.bottom + kTickLength, color, 1);
            else
                shapes->DrawLine(p.left - kTickLength, at, a.majorGridOn ? p.right : p.left, at, color, 1);
            if (!a.minorTicksOn)
                continue;
            for (float m : JXGraphMinorTickValues(v, a.majorStep, a.minorStep, &minorBudget)) {
                const int32_t minorAt = ValueToPixel(axis, m, 0);
                if (axis == 0)
                    shapes->DrawLine(minorAt, a.minorGridOn ? p.top : p.bottom, minorAt, p.bottom + kMinorTickLength,
                                     color, 1);
                else
                    shapes->DrawLine(p.left - kMinorTickLength, minorAt, a.minorGridOn ? p.right : p.left, minorAt,
                                     color, 1);
            }
        }
    }
    buffer->UnlockColor(kJXLockLine);
}

void cJXGraph::DrawTickLabels(cIJXBuffer* buffer) {
    for (int32_t axis = 0; axis < 2; ++axis) {
        const Axis& a = mAxis[axis];
        // Without a font no labels are drawn, although the layout reserves room for them.
        if (!a.labelsOn || a.labelFont == nullptr)
            continue;
        const int32_t h = a.labelFont->GetLineHeight();
        for (float v : JXGraphTickValues(a.minimum, a.maximum, a.majorStep)) {
            const cQLString text = TickLabel(axis, v);
            const auto length = static_cast<int32_t>(text.GetLength());
            const int32_t w = a.labelFont->MeasureText(text.GetData(), length);
            const int32_t at = ValueToPixel(axis, v, 0);
            JXRect rect{};
            int32_t alignment = 0;
            if (axis == 0) {
                alignment = mXLabelAlignment;
                rect.top = mPlotRect.bottom + kLabelGap;
                rect.bottom = mPlotRect.bottom + h + kLabelGap + 2;
                // The alignment decides which part of the label meets the tick. A text 20 wide at
                // tick 100 gets 100 to 122 for 0, 89 to 111 for 1 and 78 to 100 for 2.
                if (alignment == 0) {
                    rect.left = at;
                    rect.right = at + w + 2;
                } else if (alignment == 1) {
                    rect.left = at - w / 2 - 1;
                    rect.right = at + w / 2 + 1;
                } else if (alignment == 2) {
                    rect.left = at - w - 2;
                    rect.right = at;
                }
            } else {
                alignment = mYLabelAlignment;
                const int32_t right = mPlotRect.left - kLabelGap;
                // Labels of axis 1 end at a fixed distance from the plot and are centred on their
                // tick in height.
                rect = JXRect{right - w, at - h / 2, right, at + h / 2 + 2};
            }
            a.labelFont->DrawTextAligned(buffer, rect, text.GetData(), length, alignment);
        }
    }
}

// Left empty for derived graphs, whose data is drawn between the labels and the decorations.
void cJXGraph::DrawData(cIJXBuffer*) {}

void cJXGraph::DrawDecorations(cIJXBuffer* buffer) {
    // Later additions are drawn over earlier ones. The loop walks the list itself, so a decoration
    // must not add or remove entries while it draws.
    for (DynamicGraphObject* decoration : mDecorations)
        decoration->Draw(this, buffer);
}

void cJXGraph::DrawTitles(cIJXBuffer* buffer) {
    const Axis& x = mAxis[0];
    if (x.title.GetLength() != 0 && x.titleFont != nullptr)
        x.titleFont->DrawTextAligned(buffer, x.titleRect, x.title.GetData(), static_cast<int32_t>(x.title.GetLength()),
                                     mXTitleAlignment);
    const Axis& y = mAxis[1];
    if (y.title.GetLength() != 0 && y.titleFont != nullptr) {
        // Drawn level into a keyed buffer of its own, then turned a quarter so that it reads upward.
        const auto length = static_cast<int32_t>(y.title.GetLength());
        int32_t kept = 0;
        const int32_t width = y.titleFont->MeasureTrimmed(y.title.GetData(), length, &kept);
        const int32_t height = y.titleFont->GetLineHeight();
        // An empty size makes no buffer, and the delete at the end accepts null.
        cIJXBuffer* level = width > 0 && height > 0 ? NewBuffer() : nullptr;
        if (level != nullptr &&
            level->Init(width, height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false)) {
            if (level->LockColor(kJXLockFill)) {
                // Every pixel starts as the key colour, so those the text leaves untouched are
                // skipped by the blit once the key is set.
                level->FillRectUnclipped(mColorKey, *level->GetBoundsRef());
                level->UnlockColor(kJXLockFill);
            }
            y.titleFont->DrawTextAligned(level, *level->GetBoundsRef(), y.title.GetData(), length, mYTitleAlignment);
            level->SetColorKey(mColorKey);
            if (buffer->LockColor(kJXLockRotatedBlit)) {
                // The top-left corner of the title rectangle places the turned text; its other two
                // sides play no part.
                BlitQuarterTurnInside(buffer, level, JXPoint{y.titleRect.left, y.titleRect.top});
                buffer->UnlockColor(kJXLockRotatedBlit);
            }
        }
        // Reached on every path, including a failed Init or lock.
        delete level;
    }
    if (mTitle.GetLength() != 0 && mTitleFont != nullptr)
        mTitleFont->DrawTextAligned(buffer, mTitleRect, mTitle.GetData(), static_cast<int32_t>(mTitle.GetLength()),
                                    mTitleAlignment);
}

// ---- window

bool cJXGraph::Create() {
    // A second call finds the window created and changes nothing.
    if (!IsCreated()) {
        cJXWin::Create();
        UseOwnBuffer(true);
    }
    return true;
}

// Resources are released even if no window was ever created, which the destructor relies on.
// Pointers are cleared as they go, so calling it twice does no harm.
bool cJXGraph::Destroy() {
    DeleteDecorations();
    ReleaseFont(&mTitleFont);
    delete mBackgroundPicture;
    mBackgroundPicture = nullptr;
    delete mPlotPicture;
    mPlotPicture = nullptr;
    for (Axis& a : mAxis) {
        ReleaseFont(&a.titleFont);
        ReleaseFont(&a.labelFont);
    }
    mScratch.reset();
    mScratchSize = 0;
    // The fonts are gone, so the next draw has to fetch them again.
    mLayoutReady = false;
    if (!IsCreated())
        return true;
    // The buffer is given up while the window still exists.
    UseOwnBuffer(false);
    return cJXWin::Destroy();
}

void cJXGraph::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    cJXWin::SetRectCoords(left, top, right, bottom);
    // Drawn after the base call, so the graph is painted with the new size.
    DrawGraph(nullptr);
}

bool cJXGraph::Paint() {
    DrawGraph(nullptr);
    return true;
}

// Capturing the mouse lets the graph see the button come up even when the pointer has left it.
bool cJXGraph::OnMouseDownL(int32_t, int32_t, uint32_t) {
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    return true;
}

bool cJXGraph::OnMouseUpL(int32_t, int32_t, uint32_t) {
    // Capture may have passed to another window in the meantime; that one must not lose it here.
    if (gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this)
        gWinMgr->ReleaseCaptureWindow(this);
    return true;
}

bool cJXGraph::OnMouseMove(int32_t, int32_t, uint32_t) {
    return true;
}
