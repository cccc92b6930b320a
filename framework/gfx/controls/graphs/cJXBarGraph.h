// A graph that draws the values of its series as bars from the value axis' origin: the series of one
// category stacked on each other (positive values upward, negative ones downward) or standing side by
// side. The bars together take three quarters of the plot along the category axis; the rest is shared
// out between the gaps. A series shorter than series 0 has no bars where its values end.
#pragma once

#include <vector>

#include "framework/gfx/controls/graphs/cIJXBarGraph.h"
#include "framework/gfx/controls/graphs/cJXGraph.h"
#include "framework/gfx/controls/graphs/tJXGraphSeries.h"

class cJXBarGraph : public cJXGraph, public cIJXBarGraph {
public:
    // With no series a bar is a square of this many pixels at the plot's bottom-left corner.
    static constexpr int32_t kEmptyBarSize = 16;
    // Words of the scratch record HitTest fills.
    static constexpr uint32_t kHitRecordSize = 12;

    cJXBarGraph();
    ~cJXBarGraph() override;

    // Answers 0xA133A364 with the bar-graph interface; every other id as a graph.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    void SetBarLayout(int32_t layout) override { mLayout = layout; }
    bool SetOrientation(int32_t orientation) override;
    void SetSeriesCount(int32_t count) override;
    void InsertSeries(int32_t index) override { mSeries.Insert(index); }
    void RemoveSeries(int32_t index) override { mSeries.Remove(index); }
    void SetSeriesName(const cIJXString& name, int32_t series) override;
    void SetSeriesStyle(const JXBarGraphStyle& style, int32_t series) override;
    void InsertSeriesStyle(const JXBarGraphStyle& style, int32_t index) override;
    void RemoveSeriesStyle(int32_t index) override;
    void InsertCategoryLabel(const cIJXString& label, int32_t index) override;
    void RemoveCategoryLabel(int32_t index) override;
    void SetSeriesFrameAndFill(bool frameOn, bool fillOn, int32_t series) override;
    void SetSeriesFillColor(int32_t color, int32_t series) override;
    void SetSeriesFrameColor(int32_t color, int32_t series) override;
    void SetSeriesPicture(cIJXBuffer* picture, int32_t series) override;
    void InsertValue(float value, int32_t series, int32_t position) override;
    void RemoveValue(int32_t position, int32_t series) override;
    void SetSeriesValues(const float* values, int32_t count, int32_t series) override;
    void SetValue(float value, int32_t position, int32_t series) override;
    void AppendValues(const float* values, int32_t count, int32_t series) override;
    int32_t GetBarStart(int32_t category, int32_t series) override;
    int32_t GetBarEnd(int32_t category, int32_t series) override;
    int32_t GetBarCentre(int32_t category, int32_t series) override;
    void GetBarRect(int32_t category, int32_t series, JXRect* out) override;
    bool HitTest(const JXPoint& point, int32_t* code) override;
    void DrawGraph(cIJXBuffer* buffer) override { cJXGraph::DrawGraph(buffer); }
    void DrawData(cIJXBuffer* buffer) override { DrawBars(buffer); }
    void DrawBars(cIJXBuffer* buffer) override;
    void DrawBar(cIJXBuffer* buffer, const JXRect& bar, int32_t series, int32_t side) override;
    float GetDataMax() override { return GetDataMax(1); }
    float GetDataMin() override { return GetDataMin(1); }
    void ComputeBarLayout() override;
    int32_t DefaultBarWidth() override;

    // Stacked: the extremes of the sums of the positive (negative) values of each category, 100 with no
    // series; side by side: the extremes of all values. The same for either axis.
    float GetDataMax(int32_t axis) override;
    float GetDataMin(int32_t axis) override;
    // Lays the bars out at every draw, once the plot rectangle is known: before it, as at the first
    // draw, there would be no room to share out.
    void PrepareLayout() override;

    int32_t GetBarLayout() const { return mLayout; }
    int32_t GetOrientation() const { return mOrientation; }
    int32_t GetBarWidth() const { return mBarWidth; }
    int32_t GetBarGap() const { return mBarGap; }
    int32_t GetSeriesCount() const { return mSeries.Count(); }
    const std::vector<float>& GetSeries(int32_t series) const { return mSeries.ValuesOf(series); }
    const std::vector<JXBarGraphStyle>& GetStyles() const { return mSeries.Styles(); }
    const std::vector<cQLString>& GetCategoryLabels() const { return mCategoryLabels; }

    static const JXBarGraphStyle kDefaultStyles[kJXGraphMaxSeries];

private:
    // GetDataMax (largest) or GetDataMin.
    float DataExtreme(bool largest);
    // The number of categories: the values of series 0.
    int32_t CategoryCount() const;
    // The axis the values run along.
    int32_t ValueAxis() const { return mOrientation == 0 ? 1 : 0; }
    // The plot's extent along the categories.
    int32_t CategoryExtent() const;
    // How far the slot of a category and series lies from the plot's left (bottom) edge.
    int64_t SlotOffset(int32_t category, int32_t series) const;
    // The bar of a slot between two pixels of the value axis.
    JXRect BarBox(int64_t offset, int32_t valueFrom, int32_t valueTo) const;
    // The bar of a category and series as DrawBars draws it; false where no bar is drawn.
    bool FindBar(int32_t category, int32_t series, JXRect* out);

    int32_t mLayout = kJXBarsStacked;
    int32_t mOrientation = 0;
    tJXGraphSeries<float, JXBarGraphStyle> mSeries;
    std::vector<cQLString> mCategoryLabels;
    int32_t mBarWidth = 1;
    int32_t mBarGap = 1;
    // The pictures SetSeriesPicture handed over and the graph still holds.
    std::vector<cIJXBuffer*> mOwnedPictures;
};
