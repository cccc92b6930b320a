// The scatter graph as its users see it: its series of (x, y) points, one style per series, and the
// operations of the graph it draws with. Series and positions take −1 as the comments say; an index
// out of range changes nothing.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cIJXString;
class cJXFont;

struct JXGraphPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// How the points of a series are marked: the low byte of `marker` is the character. Size, colour and
// name are kept for callers only.
struct JXScatterGraphStyle {
    int32_t marker = 'A';
    int32_t markerSize = 12;
    int32_t color = 0;
    cQLString name;
};

class cIJXScatterGraph : public cIJXUnknown {
public:
    // Gives back the marker font and takes the font system's font of the face and size; answers it.
    virtual cJXFont* SetMarkerFont(int32_t face, int32_t size, int32_t unused) = 0;
    // `count` empty series (at most 8), every style as new.
    virtual void SetSeriesCount(int32_t count) = 0;
    virtual void InsertSeries(int32_t index) = 0;
    virtual void RemoveSeries(int32_t index) = 0;
    // Style setters: series −1 changes every series.
    virtual void SetSeriesMarker(int32_t marker, int32_t series) = 0;
    virtual void SetSeriesMarkerSize(int32_t size, int32_t series) = 0;
    virtual void SetSeriesColor(int32_t color, int32_t series) = 0;
    virtual void SetSeriesName(const cIJXString& name, int32_t series) = 0;
    virtual void SetSeriesStyle(const JXScatterGraphStyle& style, int32_t series) = 0;
    virtual void InsertSeriesStyle(const JXScatterGraphStyle& style, int32_t index) = 0;
    virtual void RemoveSeriesStyle(int32_t index) = 0;
    // Point operations: series −1 is the only series, when there is exactly one; position −1 the end.
    virtual void InsertPointXY(float x, float y, int32_t series, int32_t position) = 0;
    virtual void InsertPoint(const JXGraphPoint& point, int32_t series, int32_t position) = 0;
    virtual void RemovePoint(int32_t position, int32_t series) = 0;
    virtual void SetSeriesPoints(const JXGraphPoint* points, int32_t count, int32_t series) = 0;
    // The series must be a real index here.
    virtual void SetPointXY(float x, float y, int32_t position, int32_t series) = 0;
    virtual void SetPoint(const JXGraphPoint& point, int32_t position, int32_t series) = 0;
    virtual void AppendPoints(const JXGraphPoint* points, int32_t count, int32_t series) = 0;
    // A square plot: the longer side is cut to the shorter.
    virtual void DefaultPlotRect(JXRect* out) = 0;
    // Both axes get the one range that holds every point and 0.
    virtual void DefaultAxisMin(int32_t axis, float* out) = 0;
    virtual void DefaultAxisMax(int32_t axis, float* out) = 0;
    // The extremes of the x (axis 0) or y (axis 1) values.
    virtual float GetDataMax(int32_t axis) = 0;
    virtual float GetDataMin(int32_t axis) = 0;
    virtual void DrawGraph(cIJXBuffer* buffer) = 0;
    virtual void DrawData(cIJXBuffer* buffer) = 0;
    virtual void SetDefaultFonts() = 0;
    virtual void DrawMarker(cIJXBuffer* buffer, const JXPoint& point, int32_t series) = 0;

protected:
    ~cIJXScatterGraph() = default;
};
