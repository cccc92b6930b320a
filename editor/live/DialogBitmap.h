// A picture of the editor's resources drawn into a dialog: loaded once, copied whole to a point of the
// target with its raster operation (a plain copy, the one the framework's buffers offer).
#pragma once

#include <cstdint>

#include "editor/base/CBitmap.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "host/Win32Types.h"

class cIJXBuffer;

class DialogBitmap {
public:
    ~DialogBitmap();

    // Loads bitmap `resourceId` the first time: 1; later calls, and a bitmap that cannot be read, 0.
    int32_t Load(uint32_t resourceId);
    // Nothing until a bitmap is loaded.
    void Draw(cIJXBuffer* target, int32_t x, int32_t y);
    // The same, only the part inside `clip` (target coordinates).
    void DrawClipped(cIJXBuffer* target, int32_t x, int32_t y, const JXRect& clip);
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    bool IsLoaded() const { return mLoaded; }
    DWORD GetRasterOp() const { return mRasterOp; }

private:
    CBitmap mBitmap;
    DWORD mRasterOp = SRCCOPY;
    bool mLoaded = false;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};
