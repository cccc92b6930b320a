// A graph that joins the values of each series with lines and marks every value with a character.
// Value j of every series belongs to category j; the categories are spread evenly over the plot.
#pragma once

#include <vector>

#include "framework/gfx/controls/graphs/JXGraphMarkerFont.h"
#include "framework/gfx/controls/graphs/cIJXLineGraph.h"
#include "framework/gfx/controls/graphs/cJXGraph.h"
#include "framework/gfx/controls/graphs/tJXGraphSeries.h"

class cJXLineGraph : public cJXGraph, public cIJXLineGraph {
public:
    cJXLineGraph();
    ~cJXLineGraph() override;

    // Answers 0xA133A364 with the line-graph interface; every other id as a graph.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    bool SetOrientation(int32_t orientation) override;
    cJXFont* SetMarkerFont(int32_t face, int32_t size, int32_t unused) override;
    void SetSeriesCount(int32_t count) override;
    void InsertSeries(int32_t index) override { mSeries.Insert(index); }
    void RemoveSeries(int32_t index) override { mSeries.Remove(index); }
    void RemoveAllSeries() override { mSeries.RemoveAll(); }
    void SetSeriesMarkersAndLine(bool markersOn, bool lineOn, int32_t series) override;
    void SetSeriesMarker(uint8_t marker, int32_t series) override;
    void SetSeriesMarkerSize(int32_t size, int32_t series) override;
    void SetSeriesColor(int32_t color, int32_t series) override;
    void SetSeriesName(const cIJXString& name, int32_t series) override;
    void SetSeriesStyle(const JXLineGraphStyle& style, int32_t series) override;
    void InsertSeriesStyle(const JXLineGraphStyle& style, int32_t index) override;
    void RemoveSeriesStyle(int32_t index) override;
    void InsertCategoryLabel(const cIJXString& label, int32_t index) override;
    void RemoveCategoryLabel(int32_t index) override;
    void InsertValue(float value, int32_t series, int32_t position) override;
    void RemoveValue(int32_t position, int32_t series) override;
    void SetSeriesValues(const float* values, int32_t count, int32_t series) override;
    void SetValue(float value, int32_t position, int32_t series) override;
    void AppendValues(const float* values, int32_t count, int32_t series) override;
    float GetDataMax() override { return GetDataMax(1); }
    float GetDataMin() override { return GetDataMin(1); }
    void DrawGraph(cIJXBuffer* buffer) override { cJXGraph::DrawGraph(buffer); }
    void DrawData(cIJXBuffer* buffer) override;
    void SetDefaultFonts() override;
    int32_t CategoryToPixel(int32_t category) override;
    void DrawMarker(cIJXBuffer* buffer, const JXPoint& point, int32_t series) override;
    void DrawSegment(cIJXBuffer* buffer, const JXRect& line, int32_t series) override;

    // The largest and smallest value of all series, whatever the axis.
    float GetDataMax(int32_t axis) override;
    float GetDataMin(int32_t axis) override;
    bool Destroy() override;

    int32_t GetOrientation() const { return mOrientation; }
    int32_t GetSeriesCount() const { return mSeries.Count(); }
    const std::vector<float>& GetSeries(int32_t series) const { return mSeries.ValuesOf(series); }
    const std::vector<JXLineGraphStyle>& GetStyles() const { return mSeries.Styles(); }
    const std::vector<cQLString>& GetCategoryLabels() const { return mCategoryLabels; }
    cJXFont* GetMarkerFont() const { return mMarkerFont.Get(); }

    // The style every new series starts with, one entry per possible series.
    static const JXLineGraphStyle kDefaultStyles[kJXGraphMaxSeries];

private:
    // The place of value `value` of category `category`.
    JXPoint Place(int32_t category, float value);

    int32_t mOrientation = 0;
    tJXGraphSeries<float, JXLineGraphStyle> mSeries;
    std::vector<cQLString> mCategoryLabels;
    JXGraphMarkerFont mMarkerFont;
};
