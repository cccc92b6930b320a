// The options panel, options mode's panel in the control panel: save the house, go back to the
// neighbourhood (asking first), and "Level Info", which runs every object's live-mode tree and returns to
// live mode.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinGenDlg.h"

class CPState;
class cIJXWin;
class cJXBMP;

class cWinOptions : public cJXWinGenDlg {
public:
    explicit cWinOptions(CPState* state);
    ~cWinOptions() override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnNotify(uintptr_t code, uintptr_t sender) override;
    bool EndModal(int32_t result);
    // Options mode shows nothing that changes.
    void Refresh(CPState*) {}

    cIJXWin* GetSaveButton() const { return mSave; }
    cIJXWin* GetNeighborhoodButton() const { return mNeighborhood; }
    cIJXWin* GetLevelInfoButton() const { return mLevelInfo; }

private:
    CPState* mState;
    cIJXWin* mSave = nullptr;
    cIJXWin* mNeighborhood = nullptr;
    cIJXWin* mLevelInfo = nullptr;
    cJXBMP* mDecoration = nullptr;
};
