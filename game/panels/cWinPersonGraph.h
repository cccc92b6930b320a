// The common base of the person panels: a panel that draws value bars over its frame picture.
#pragma once

#include <cstdint>

#include "game/panels/cWinPanelStandIn.h"

class cIJXBuffer;

class cWinPersonGraph : public cWinPanelStandIn {
public:
    cWinPersonGraph(CPState* state, uint8_t red, uint8_t green, uint8_t blue)
        : cWinPanelStandIn(state, red, green, blue) {}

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
};
