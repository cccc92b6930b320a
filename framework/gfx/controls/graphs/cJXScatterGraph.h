// A graph of (x, y) points, each marked with its series' character. Both axes show values and share
// one range over a square plot, so a unit has the same length on both.
#pragma once

#include <vector>

#include "framework/gfx/controls/graphs/JXGraphMarkerFont.h"
#include "framework/gfx/controls/graphs/cIJXScatterGraph.h"
#include "framework/gfx/controls/graphs/cJXGraph.h"
#include "framework/gfx/controls/graphs/tJXGraphSeries.h"

// Window, axes and plot come from cJXGraph, while cIJXScatterGraph is the part that QueryInterface
// hands out for the data graph id.
class cJXScatterGraph : public cJXGraph, public cIJXScatterGraph {
public:
    cJXScatterGraph();
    ~cJXScatterGraph() override;

    // Answers 0xA133A364 with the scatter-graph interface; every other id as a graph.
    bool QueryInterface(uint32_t id, void** out) override;
    // The qualified call goes to the one count kept by the window; a plain AddRef() here would
    // call itself without end.
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    cJXFont* SetMarkerFont(int32_t face, int32_t size, int32_t unused) override;
    void SetSeriesCount(int32_t count) override;
    // Adds an empty series and a new style before `index`, or at the end for −1. The limit that
    // SetSeriesCount applies is not checked here.
    void InsertSeries(int32_t index) override { mSeries.Insert(index); }
    void RemoveSeries(int32_t index) override { mSeries.Remove(index); }
    void SetSeriesMarker(int32_t marker, int32_t series) override;
    void SetSeriesMarkerSize(int32_t size, int32_t series) override;
    void SetSeriesColor(int32_t color, int32_t series) override;
    void SetSeriesName(const cIJXString& name, int32_t series) override;
    void SetSeriesStyle(const JXScatterGraphStyle& style, int32_t series) override;
    void InsertSeriesStyle(const JXScatterGraphStyle& style, int32_t index) override;
    void RemoveSeriesStyle(int32_t index) override;
    // Series comes before position when inserting, but position comes before series in
    // RemovePoint, SetPointXY and SetPoint. Both are int32_t, so swapped arguments still compile.
    void InsertPointXY(float x, float y, int32_t series, int32_t position) override;
    void InsertPoint(const JXGraphPoint& point, int32_t series, int32_t position) override;
    void RemovePoint(int32_t position, int32_t series) override;
    void SetSeriesPoints(const JXGraphPoint* points, int32_t count, int32_t series) override;
    void SetPointXY(float x, float y, int32_t position, int32_t series) override;
    // Position −1 appends the point, but series −1 changes nothing here, unlike in the insert,
    // remove and append calls, where it names the only series.
    void SetPoint(const JXGraphPoint& point, int32_t position, int32_t series) override;
    void AppendPoints(const JXGraphPoint* points, int32_t count, int32_t series) override;
    void DefaultPlotRect(JXRect* out) override;
    void DefaultAxisMin(int32_t axis, float* out) override;
    void DefaultAxisMax(int32_t axis, float* out) override;
    float GetDataMax(int32_t axis) override;
    float GetDataMin(int32_t axis) override;
    void DrawGraph(cIJXBuffer* buffer) override { cJXGraph::DrawGraph(buffer); }
    void DrawData(cIJXBuffer* buffer) override;
    void SetDefaultFonts() override;
    void DrawMarker(cIJXBuffer* buffer, const JXPoint& point, int32_t series) override;

    bool Destroy() override;

    bool HasSharedRange() const { return mSharedRange; }
    int32_t GetSeriesCount() const { return mSeries.Count(); }
    // The reference leads into the stored list, so adding or removing points or series can
    // invalidate it. An index out of range gives an empty list.
    const std::vector<JXGraphPoint>& GetSeries(int32_t series) const { return mSeries.ValuesOf(series); }
    const std::vector<JXScatterGraphStyle>& GetStyles() const { return mSeries.Styles(); }
    cJXFont* GetMarkerFont() const { return mMarkerFont.Get(); }

    static const JXScatterGraphStyle kDefaultStyles[kJXGraphMaxSeries];

private:
    // Only reported by HasSharedRange; the range is common because DefaultAxisMin and
    // DefaultAxisMax ignore their axis.
    bool mSharedRange = true;
    tJXGraphSeries<JXGraphPoint, JXScatterGraphStyle> mSeries;
    JXGraphMarkerFont mMarkerFont;
};
