// The bitmap window: one bitmap at its top-left corner, plain or blended with a factor. The window owns
// the bitmap it holds when it is destroyed.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXWinBMP.h"

class cJXWinBMP : public cJXWin, public cIJXWinBMP {
public:
    cJXWinBMP();
    ~cJXWinBMP() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    void FitToBitmap() override;
    void SetBitmap(cIJXBuffer* bitmap) override;
    void SetBlend(bool on, float factor) override;
    void NoOp(int32_t) override {}

    bool Create() override;
    // Deletes the bitmap.
    bool Destroy() override;
    bool Paint() override;

    cIJXBuffer* GetBitmap() const { return mBitmap; }
    bool IsBlended() const { return mBlend; }
    float GetBlendFactor() const { return mBlendFactor; }

private:
    cIJXBuffer* mBitmap = nullptr;
    bool mBlend = false;
    float mBlendFactor = 0.5f;
};
