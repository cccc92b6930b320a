// The common form of the panels that are still empty: a plain generic dialog in the panel's colour with
// the panels' habits (never moved or raised by a click), and a refresh that shows nothing.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/panels/PanelSupport.h"

class CPState;

class cWinPanelStandIn : public cJXWinGenDlg {
public:
    cWinPanelStandIn(CPState* state, uint8_t red, uint8_t green, uint8_t blue)
        : cJXWinGenDlg(kFramePlain), mState(state), mRed(red), mGreen(green), mBlue(blue) {}
    ~cWinPanelStandIn() override { Destroy(); }

    bool Create() override {
        if (IsCreated())
            return cJXWinGenDlg::Create();
        panels::PreparePanel(*this);
        SetUserValue(MakeColor(mRed, mGreen, mBlue));
        return cJXWinGenDlg::Create();
    }
    bool Destroy() override {
        if (IsCreated())
            panels::ReleasePanelBuffer(*this);
        return cJXWinGenDlg::Destroy();
    }
    bool EndModal(int32_t result) { return panels::EndPanelModal(this, result); }
    void Refresh(CPState*) {}

protected:
    CPState* mState;

private:
    uint8_t mRed;
    uint8_t mGreen;
    uint8_t mBlue;
};
