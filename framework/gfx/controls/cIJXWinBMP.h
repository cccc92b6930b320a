// A bitmap window as its creators see it: one bitmap at its top-left corner, plain or blended.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cIJXBuffer;

class cIJXWinBMP : public cIJXUnknown {
public:
    // Size := the bitmap's width and height.
    virtual void FitToBitmap() = 0;
    // Stores the bitmap without deleting the previous one; a created window fits itself to it.
    virtual void SetBitmap(cIJXBuffer* bitmap) = 0;
    virtual void SetBlend(bool on, float factor) = 0;
    virtual void NoOp(int32_t) = 0;

protected:
    ~cIJXWinBMP() = default;
};
