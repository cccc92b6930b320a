// A window that plots numbers: a title, a plot rectangle with two axes, tick marks, grid lines,
// numeric tick labels, axis titles, the data a subclass draws, and decorations laid over it. It draws
// itself whole into a buffer of its own at every paint. Settings left unset (ranges, steps and
// rectangles) are worked out at the first draw and kept until a caller sets them again.
#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/graphs/cIJXGraph.h"

class cJXGraph : public cJXWin, public cIJXGraph {
public:
    // The value of an axis setting still to be worked out: the smallest normalised float.
    static constexpr float kUnsetValue = FLT_MIN;
    // A rectangle still to be worked out has this left edge.
    static constexpr int32_t kUnsetEdge = INT_MAX;
    static constexpr JXRect kUnsetRect{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    static constexpr int32_t kDefaultTitleHeight = 32;
    static constexpr int32_t kTickLength = 6;
    static constexpr int32_t kMinorTickLength = 3;

    cJXGraph();
    ~cJXGraph() override;

    // Answers 0x4133A34B with the graph interface; every other id as a window.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    void SetFrameOn(bool on) override { mFrameOn = on; }
    void SetBackgroundColor(int32_t color) override { mBackgroundColor = color; }
    void SetFrameColor(int32_t color) override { mFrameColor = color; }
    void SetBackgroundPicture(cIJXBuffer* picture) override;
    void SetPlotFrameAndFill(bool frameOn, bool fillOn) override;
    void SetPlotFrameColor(int32_t color) override { mPlotFrameColor = color; }
    void SetPlotFillColor(int32_t color) override { mPlotFillColor = color; }
    void SetPlotPicture(cIJXBuffer* picture) override;
    void SetPlotRect(const JXRect& rect) override { mPlotRect = rect; }
    void SetAxisMin(int32_t axis, float value) override;
    void SetAxisMax(int32_t axis, float value) override;
    void SetAxisOrigin(int32_t axis, int32_t pixel) override;
    void SetAxisTitle(int32_t axis, const cIJXString& title) override;
    void SetAxisTitleRect(int32_t axis, const JXRect& rect) override;
    cJXFont* SetAxisTitleFont(int32_t axis, int32_t size, int32_t unused1, int32_t unused2) override;
    void SetTicksOn(int32_t axis, bool on) override;
    void SetMajorStep(int32_t axis, float step) override;
    void SetMajorTickCount(int32_t axis, uint32_t count, bool snap) override;
    void SetMajorGridOn(int32_t axis, bool on) override;
    cJXFont* SetLabelFont(int32_t axis, int32_t size, int32_t unused1, int32_t unused2) override;
    void SetMinorTicksOn(int32_t axis, int32_t value) override;
    void SetMinorStep(int32_t axis, float step) override;
    void SetMinorTickCount(int32_t axis, uint32_t count, bool snap) override;
    void SetMinorGridOn(int32_t axis, int32_t value) override;
    void SetTitle(const cIJXString& title) override;
    void SetTitleRect(const JXRect& rect) override { mTitleRect = rect; }
    cJXFont* SetTitleFont(int32_t size, int32_t unused1, int32_t unused2) override;
    bool HitTest(const JXPoint& point, int32_t* code) override;
    bool AllocScratch(uint32_t size) override;
    void* GetScratch() override { return mScratch.get(); }
    int32_t AddDecoration(DynamicGraphObject* decoration) override;
    void RemoveDecoration(DynamicGraphObject* decoration) override;

    // The whole drawing, into `buffer` or, for null, the window's draw buffer (nothing without one).
    virtual void DrawGraph(cIJXBuffer* buffer);
    // Title 32, axis titles 16, labels 14; the layout is then ready.
    virtual void SetDefaultFonts();
    virtual void DrawBackground(cIJXBuffer* buffer);
    virtual void DrawPlotArea(cIJXBuffer* buffer);
    virtual void DrawAxisLines(cIJXBuffer* buffer);
    virtual void DrawTicks(cIJXBuffer* buffer);
    virtual void DrawTickLabels(cIJXBuffer* buffer);
    // Nothing; the subclasses draw their data here.
    virtual void DrawData(cIJXBuffer* buffer);
    virtual void DrawDecorations(cIJXBuffer* buffer);
    virtual void DrawTitles(cIJXBuffer* buffer);
    // The pixel of a value: x for axis 0, y for axis 1 (growing downward); with `clamp` held to the
    // plot rectangle. Another axis answers `clamp`.
    virtual int32_t ValueToPixel(int32_t axis, float value, int32_t clamp);
    // The inverse of ValueToPixel; with `clamp` held to the axis range. Another axis answers `clamp`.
    virtual float PixelToValue(int32_t axis, int32_t pixel, int32_t clamp);
    virtual int32_t ValueToPixelLength(int32_t axis, float length);
    virtual float PixelLengthToValue(int32_t axis, int32_t pixels);
    // The data's extremes on an axis; a plain graph answers 90 and 0.
    virtual float GetDataMax(int32_t axis);
    virtual float GetDataMin(int32_t axis);
    // The pixel of the value 0 on the axis (it may lie outside the plot).
    virtual void ComputeAxisOrigin(int32_t axis);
    virtual int32_t ToPlotLocal(int32_t axis, int32_t pixel);
    virtual int32_t FromPlotLocal(int32_t axis, int32_t pixel);
    // Works out every unset range, step and rectangle and the label precision, and the axis origins.
    virtual void PrepareLayout();
    virtual void DefaultTitleRect(JXRect* out);
    virtual void DefaultPlotRect(JXRect* out);
    virtual void DefaultAxisTitleRect(int32_t axis, JXRect* out);
    virtual void DefaultAxisMin(int32_t axis, float* out);
    virtual void DefaultAxisMax(int32_t axis, float* out);
    virtual void DefaultMajorStep(int32_t axis, float* out);
    virtual void DefaultMinorStep(int32_t axis, float* out);

    // Makes the graph's own buffer: a graph always draws into a buffer of its own. True.
    bool Create() override;
    // Deletes the decorations and the pictures and gives back the fonts and the scratch block; the other
    // settings stay for a later Create.
    bool Destroy() override;
    // Redraws at once into the draw buffer.
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;

    const JXRect& GetPlotRect() const { return mPlotRect; }
    const JXRect& GetTitleRect() const { return mTitleRect; }
    const JXRect& GetAxisTitleRect(int32_t axis) const { return mAxis[Index(axis)].titleRect; }
    float GetAxisMin(int32_t axis) const { return mAxis[Index(axis)].minimum; }
    float GetAxisMax(int32_t axis) const { return mAxis[Index(axis)].maximum; }
    float GetMajorStep(int32_t axis) const { return mAxis[Index(axis)].majorStep; }
    float GetMinorStep(int32_t axis) const { return mAxis[Index(axis)].minorStep; }
    int32_t GetAxisOrigin(int32_t axis) const { return mAxis[Index(axis)].origin; }
    int32_t GetLabelPrecision(int32_t axis) const { return mAxis[Index(axis)].labelPrecision; }
    bool GetTicksOn(int32_t axis) const { return mAxis[Index(axis)].ticksOn; }
    bool GetMajorGridOn(int32_t axis) const { return mAxis[Index(axis)].majorGridOn; }
    bool GetMinorTicksOn(int32_t axis) const { return mAxis[Index(axis)].minorTicksOn; }
    bool GetLabelsOn(int32_t axis) const { return mAxis[Index(axis)].labelsOn; }
    cJXFont* GetTitleFont() const { return mTitleFont; }
    cJXFont* GetLabelFont(int32_t axis) const { return mAxis[Index(axis)].labelFont; }
    cJXFont* GetAxisTitleFont(int32_t axis) const { return mAxis[Index(axis)].titleFont; }
    int32_t GetDecorationCount() const { return static_cast<int32_t>(mDecorations.size()); }
    bool IsLayoutReady() const { return mLayoutReady; }
    uint32_t GetScratchSize() const { return mScratchSize; }

    static bool IsUnset(float value) { return value == kUnsetValue; }
    static bool IsUnset(const JXRect& rect) { return rect.left == kUnsetEdge; }

protected:
    struct Axis {
        bool ticksOn = true;
        bool minorTicksOn = false;
        bool majorGridOn = true;
        bool minorGridOn = false;
        bool labelsOn = false;
        float minimum = kUnsetValue;
        float maximum = kUnsetValue;
        float majorStep = kUnsetValue;
        float minorStep = kUnsetValue;
        uint8_t labelPrecision = 0;
        int32_t origin = INT_MAX;
        cQLString title;
        JXRect titleRect = kUnsetRect;
        cJXFont* titleFont = nullptr;
        cJXFont* labelFont = nullptr;
    };

    static bool ValidAxis(int32_t axis) { return axis == 0 || axis == 1; }
    // Axis 1 for anything but 0, for the getters.
    static int32_t Index(int32_t axis) { return axis == 0 ? 0 : 1; }
    // The plot's extent along the axis.
    int32_t Extent(int32_t axis) const;
    // Units per pixel along the axis.
    float Scale(int32_t axis) const;
    // The tick label of a value on the axis.
    cQLString TickLabel(int32_t axis, float value) const;
    // What the labels take beside the plot: the line height under the x axis, the width of the
    // maximum's label left of the y axis; 16 without a font, 0 when the labels are off.
    int32_t LabelExtent(int32_t axis) const;

    JXRect mPlotRect = kUnsetRect;
    bool mLayoutReady = false;
    cQLString mTitle;
    JXRect mTitleRect = kUnsetRect;
    cJXFont* mTitleFont = nullptr;
    int32_t mTitleHeight = kDefaultTitleHeight;
    int32_t mTitleAlignment = 1;
    int32_t mBackgroundColor = -1;
    bool mFrameOn = true;
    int32_t mFrameColor = 0;
    bool mPlotFillOn = false;
    int32_t mPlotFillColor = 0x12345678;
    bool mPlotFrameOn = true;
    int32_t mPlotFrameColor = 0;
    cIJXBuffer* mBackgroundPicture = nullptr;
    cIJXBuffer* mPlotPicture = nullptr;
    bool mAxisLinesOn = false;
    int32_t mTickColor = 0;
    Axis mAxis[2];
    int32_t mXLabelAlignment = 1;
    int32_t mYLabelAlignment = 2;
    int32_t mXTitleAlignment = 1;
    int32_t mYTitleAlignment = 0;
    uint32_t mColorKey = 0;
    std::unique_ptr<uint8_t[]> mScratch;
    uint32_t mScratchSize = 0;
    std::vector<DynamicGraphObject*> mDecorations;

private:
    // Gives back a font of the font system and takes the black face-0 font of the size in its place.
    static cJXFont* ReplaceFont(cJXFont** slot, int32_t size);
    static void ReleaseFont(cJXFont** slot);
    void DeleteDecorations();
};
