// A viewer that answers every question of a diagram and does nothing: for diagrams built, changed and
// saved with no window showing them (tests, benchmarks, batch work).
#pragma once

#include "editor/diagrams/TreeViewer.h"

class QuietTreeViewer : public cTreeViewer {
public:
    void WillChange(TreeDiagram*) override {}
    void TakeOldViewRect(int16_t, int16_t, int16_t, int16_t) override {}
    void EmptyHook() override {}
    void OpenCalledTree(Behavior*, int16_t) override {}
    void DiagramChanged(TreeDiagram*) override {}
    void EndDrawing() override {}
    void BeginDrawing() override {}
    void RedrawNow() override {}
    bool AutoScroll(int32_t, int32_t, int32_t*, int32_t*) override { return false; }
    bool EditNodeParameters(Behavior*, int16_t, int16_t*, bool, bool) override { return false; }
    void BreakpointToggled() override {}
};
