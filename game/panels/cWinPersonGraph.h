// The common base of the person panels: a panel that draws value bars over its frame picture, which
// carries the labels.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/gfx/controls/cJXWinGenDlg.h"

class CPState;
class cIJXBuffer;
class cJXBMP;

// One thing a person panel draws over its frame, in the panel's own coordinates: a level or signed
// bar of a value, or frame `value` of a strip of faces.
struct GraphMark {
    enum class Kind : uint8_t { kLevelBar, kSignedBar, kFace };
    Kind kind = Kind::kLevelBar;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t value = 0;
    cJXBMP* faces = nullptr;
    bool operator==(const GraphMark&) const = default;
};

class cWinPersonGraph : public cJXWinGenDlg {
public:
    static constexpr int32_t kWidth = 192;
    static constexpr int32_t kHeight = 150;

    cWinPersonGraph(CPState* state, int32_t frameBitmap)
        : cJXWinGenDlg(kFrameWhole), mState(state), mFrame(frameBitmap) {}
    ~cWinPersonGraph() override { Destroy(); }

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnNotify(uintptr_t, uintptr_t) override { return false; }
    bool EndModal(int32_t result);
    // The control panel's refresh of the shown panel, on every change of its state (each tick while the
    // simulation runs): the panel is painted again only when a mark it shows changed.
    void Refresh(CPState*);

    // A green bar of |value| tenths of the cell from its left edge. Values beyond 10 are held to the
    // cell: a large or corrupt data word would otherwise draw over the neighbouring labels.
    static void DrawLevelBar(cIJXBuffer* buffer, int32_t left, int32_t top, int32_t right, int32_t bottom,
                             int32_t value);
    // A bar from the cell's centre on the scale -100..100: red to the left for negative values, green to
    // the right for positive ones. Values beyond 100 are held to the cell for the same reason.
    static void DrawSignedBar(cIJXBuffer* buffer, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t value);
    // The relationship face frame (0..4) for relationship value `value`; 2 (neutral) without a value.
    static int32_t FaceFrame(bool hasValue, int32_t value);

protected:
    // What the panel shows over its frame now.
    virtual void ListMarks(std::vector<GraphMark>& marks) const = 0;
    // The panel's marks, over the frame, with the panel's corner at (left, top) of the buffer.
    void PaintBars(cIJXBuffer* buffer, int32_t left, int32_t top);

    CPState* mState;

private:
    int32_t mFrame;
    // The marks of the last paint, and whether there was one since the panel was created.
    std::vector<GraphMark> mPainted;
    bool mPaintedKnown = false;
};
