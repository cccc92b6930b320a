// The common base of the person panels: a panel that draws value bars over its frame picture, which
// carries the labels.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinGenDlg.h"

class CPState;
class cIJXBuffer;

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
    // The control panel's refresh of the shown panel: it only redraws.
    void Refresh(CPState*) { Invalidate(); }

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
    // The panel's bars, over the frame, in the locked draw buffer's coordinates of the panel.
    virtual void PaintBars(cIJXBuffer* buffer, int32_t left, int32_t top) = 0;

    CPState* mState;

private:
    int32_t mFrame;
};
