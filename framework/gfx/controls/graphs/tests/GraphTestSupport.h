// Graphs drawn into buffers of a headless display, without a framework: no font system, so the layout
// counts every font as missing (16 pixels) and draws no text.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/gfx/controls/graphs/cJXGraph.h"
#include "framework/gfx/tests/GfxTestSupport.h"

// A graph whose data extremes the test chooses.
class DataGraph : public cJXGraph {
public:
    float GetDataMax(int32_t) override { return dataMax; }
    float GetDataMin(int32_t) override { return dataMin; }
    float dataMax = 90.0f;
    float dataMin = 0.0f;
};

class GraphTest : public GfxTest {
protected:
    static constexpr uint16_t kWhite = 0xFFFF;
    static constexpr uint16_t kBlack = 0x0000;

    // Sizes the graph and draws it into a new buffer of its size, which is answered.
    std::unique_ptr<cJXBuffer> Draw(cJXGraph& graph, int32_t width = 400, int32_t height = 300) {
        graph.SetRect(JXRect{0, 0, width, height});
        std::unique_ptr<cJXBuffer> buffer = Make(width, height);
        graph.DrawGraph(buffer.get());
        return buffer;
    }
};
