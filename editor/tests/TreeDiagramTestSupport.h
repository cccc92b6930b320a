// Tree diagrams under test: a viewer that records what it is told and answers permissions from a set,
// trees in temporary files, a canvas to draw into, and a short text of a diagram's boxes.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/FriendlyWindow.h"
#include "editor/diagrams/TreeDiagram.h"
#include "resfile/tests/ToolboxCanvas.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/tests/TreeFixtures.h"

class RecordingViewer : public cTreeViewer {
public:
    void WillChange(TreeDiagram*) override { calls.push_back("WillChange"); }
    void TakeOldViewRect(int16_t top, int16_t left, int16_t bottom, int16_t right) override {
        viewRect = {top, left, bottom, right};
    }
    void EmptyHook() override {}
    void OpenCalledTree(Behavior*, int16_t treeId) override { opened.push_back(treeId); }
    void DiagramChanged(TreeDiagram*) override { ++changed; }
    void EndDrawing() override { calls.push_back("EndDrawing"); }
    void BeginDrawing() override { calls.push_back("BeginDrawing"); }
    void RedrawNow() override { ++redraws; }
    bool AutoScroll(int32_t, int32_t, int32_t*, int32_t*) override { return false; }
    bool EditNodeParameters(Behavior*, int16_t, int16_t operands[4], bool, bool) override {
        ++parameterEdits;
        operands[0] = 7;
        return acceptParameters;
    }
    void BreakpointToggled() override { calls.push_back("BreakpointToggled"); }
    void LinksChanged() override { calls.push_back("LinksChanged"); }
    void CommentOrLayoutChanged() override { calls.push_back("CommentOrLayoutChanged"); }
    bool IsAllowed(int16_t action) override { return refused.count(action) == 0; }

    std::vector<std::string> calls;
    std::vector<int16_t> opened;
    std::vector<int16_t> viewRect;
    std::set<int16_t> refused;
    int32_t changed = 0;
    int32_t redraws = 0;
    int32_t parameterEdits = 0;
    bool acceptParameters = true;
};

// Alerts shown while it lives.
class AlertRecorder {
public:
    AlertRecorder() {
        Messages().clear();
        Install();
    }
    void Install() {
        SetShowAlertHook([](const uint8_t* message) { Messages().push_back(TreePStrToText(message)); });
    }
    ~AlertRecorder() { SetShowAlertHook(nullptr); }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }
};

// The boxes in list order: serial, kind (N, T or F), "*" when selected, "!" when marked, the centre,
// the size and column when they differ from a new box's, and the serials the true and false links
// reach; e.g. "0N* @100,150 T1".
inline std::string DescribeDiagram(const TreeDiagram& diagram) {
    std::ostringstream out;
    for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext()) {
        if (b != diagram.FirstBox())
            out << "; ";
        out << b->serial << "NTF"[b->kind] << (b->selected != 0 ? "*" : "") << (b->mark != 0 ? "!" : "") << " @"
            << b->centre.v << "," << b->centre.h;
        const bool node = b->IsNode();
        if ((node && (b->width != kTreeBoxWidth || b->height != kTreeBoxHeight)) ||
            (!node && (b->width != kTreeEndBoxSize || b->height != kTreeEndBoxSize)))
            out << " " << b->width << "x" << b->height;
        if (node && b->columnWidth != kTreeBoxColumnWidth)
            out << " c" << b->columnWidth;
        if (b->trueSuccessor != nullptr)
            out << " T" << b->trueSuccessor->serial;
        if (b->falseSuccessor != nullptr)
            out << " F" << b->falseSuccessor->serial;
    }
    return out.str();
}

inline const int16_t* Operands(int16_t a, int16_t b, int16_t c, int16_t d) {
    static int16_t operands[4];
    operands[0] = a;
    operands[1] = b;
    operands[2] = c;
    operands[3] = d;
    return operands;
}

// Draws into a canvas of the given size through an editor window's shared buffer while it lives, so
// that text is measured and drawn in the editor's font.
class DiagramCanvas {
public:
    DiagramCanvas(int32_t width, int32_t height) : canvas(width, height) {
        window.BeginDraw(canvas.dc(), width, height);
    }
    ~DiagramCanvas() {
        window.MarkDrawn();
        window.EndDraw();
    }
    DiagramCanvas(const DiagramCanvas&) = delete;
    DiagramCanvas& operator=(const DiagramCanvas&) = delete;

    ToolboxCanvas canvas;
    FriendlyWindow window;
};
