// The page geometry of one printed tree: the scales that fit the diagram to the page within the
// resolution's limits, and the tiles (one page each) a diagram too large for one page is cut into.
#pragma once

#include <cstdint>

#include "host/Gdi.h"
#include "resfile/toolbox/MacRect.h"

// The part of the diagram on one page, in diagram units; column and row from 0.
struct PrintTile {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t column = 0;
    int32_t row = 0;
};

class PrintPageLayout {
public:
    void Init(const MacRect& bounds, HDC dc, int32_t captionHeight);
    void CountPages(int32_t* columns, int32_t* rows) const;
    void FirstTile(PrintTile* tile) const;
    // Moves to the next tile, row by row; false when there is none.
    bool NextTile(PrintTile* tile) const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    RECT pageRect{0, 0, 0, 0};
    RECT printRect{0, 0, 0, 0};
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    float horizontalScale = 0;
    float verticalScale = 0;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
};
