#include "editor/printing/PrintPageLayout.h"

#include <algorithm>

#include "host/Printer.h"

namespace {

// A diagram unit covers between 1/171.4 and 1/100 of an inch.
constexpr double kLargestDotsPerInchShare = 0.01;
constexpr double kSmallestDotsPerInchShare = 0.005833333333333334;
constexpr double kScaleMargin = 0.1;

// Dots per unit that fit `extent` units into `dots`, within the resolution's limits. An empty extent
// (a tree with nothing in it) would divide by zero: it takes the largest scale.
float FitScale(int32_t dots, int32_t extent, int32_t dotsPerInch) {
    float scale = extent > 0 ? static_cast<float>(static_cast<double>(dots) / extent - kScaleMargin)
                             : static_cast<float>(dotsPerInch * kLargestDotsPerInchShare);
    scale = std::min(scale, static_cast<float>(dotsPerInch * kLargestDotsPerInchShare));
    return std::max(scale, static_cast<float>(dotsPerInch * kSmallestDotsPerInchShare));
}

// How many tiles of `tile` units cover `extent` units; at least one, also for a tile of no size.
int32_t TilesOver(int32_t extent, int32_t tile) {
    return tile > 0 ? std::max<int32_t>(1, (extent + tile - 1) / tile) : 1;
}

}  // namespace

void PrintPageLayout::Init(const MacRect& bounds, HDC dc, int32_t captionHeight) {
    left = bounds.left;
    top = bounds.top;
    right = bounds.right;
    bottom = bounds.bottom;
    pageWidth = GetDeviceCaps(dc, HORZRES);
    pageHeight = GetDeviceCaps(dc, VERTRES);
    horizontalScale = FitScale(pageWidth, right - left, GetDeviceCaps(dc, LOGPIXELSX));
    verticalScale = FitScale(pageHeight, bottom - top, GetDeviceCaps(dc, LOGPIXELSY));
    tileWidth = static_cast<int32_t>(static_cast<float>(pageWidth) / horizontalScale);
    tileHeight =
        static_cast<int32_t>(static_cast<float>(pageHeight) / verticalScale - static_cast<float>(captionHeight));
    pageRect = RECT{0, 0, pageWidth, pageHeight};
    printRect = RECT{0, captionHeight, pageWidth, pageHeight};
}

void PrintPageLayout::CountPages(int32_t* columns, int32_t* rows) const {
    *columns = TilesOver(right - left, tileWidth);
    *rows = TilesOver(bottom - top, tileHeight);
}

void PrintPageLayout::FirstTile(PrintTile* tile) const {
    *tile = PrintTile{left, top, std::min(right, left + tileWidth), std::min(bottom, top + tileHeight), 0, 0};
}

bool PrintPageLayout::NextTile(PrintTile* tile) const {
    // A tile of no size (a caption taller than the page's share of the diagram) would never leave the
    // bounds: that tree prints on one page.
    if (tileWidth <= 0 || tileHeight <= 0)
        return false;
    tile->left += tileWidth;
    tile->right += tileWidth;
    tile->column++;
    if (tile->left < right)
        return true;
    tile->right -= tile->left - left;
    tile->left = left;
    tile->top += tileHeight;
    tile->bottom += tileHeight;
    tile->column = 0;
    tile->row++;
    return tile->top < bottom;
}
