// The control panel: the strip of game-drawn windows along the bottom of the screen through which the
// player switches between live, buy, build and options modes, watches the household and picks tools.
// It is the view of the panel state: the state owns the settings, the panel owns the windows and shows
// exactly those the state's mode needs. The panel registers with the state when it is made, and every
// CPState::Update ends in its Refresh. How it is created and destroyed: game/panels/MainWindows.h.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/panels/cWinPersonGraph.h"

class CPState;
class cIJXBuffer;
class cJXBMP;
class cJXWinNicePushBtn;
class cWinArch;
class cWinCatalog;
class cWinCatalogPopup;
class cWinOptions;
class cWinPeople;
class cWinPersonMotives;
class cWinPersonPersonality;
class cWinPersonRelationships;
class cWinPersonSkills;
class cWinViewControl;

class cWinCPanel : public cJXWinGenDlg {
public:
    // The panel's modes, numbered apart from the state's.
    static constexpr int32_t kPanelLive = 0;
    static constexpr int32_t kPanelBuy = 1;
    static constexpr int32_t kPanelBuild = 2;
    static constexpr int32_t kPanelOptions = 3;
    static constexpr int32_t kPersonPanelCount = 4;
    static constexpr int32_t kWidth = 1024;
    static constexpr int32_t kHeight = 150;

    explicit cWinCPanel(CPState* state);
    ~cWinCPanel() override;

    // Builds the panel and its children; false when a child fails to come up.
    bool Create() override;
    // Hands every child to the window manager, then destroys the panel itself.
    bool Destroy() override;
    // Only the selector's clicks are taken; always handled.
    bool OnNotify(uintptr_t code, uintptr_t sender) override;
    void SetPanelMode(int32_t panelMode, bool force);
    // Person panel 0 to 3, or none (-1).
    void ShowPersonPanel(int32_t index);
    void Refresh(CPState* state);
    void ShowCatalogPopup(const cQLString& name, const cQLString& description, int32_t price, cIJXBuffer* picture);
    void HideCatalogPopup();
    bool EndModal(int32_t result);

    cWinViewControl* GetViewControl() const { return mViewControl; }
    cWinCatalog* GetCatalog() const { return mCatalog; }
    cWinPeople* GetPeople() const { return mPeople; }
    cWinArch* GetBuildPanel() const { return mBuild; }
    cWinOptions* GetOptions() const { return mOptions; }
    cWinCatalogPopup* GetCatalogPopup() const { return mPopup; }
    cJXWinNicePushBtn* GetPersonSelector() const { return mSelector; }
    cWinPersonGraph* GetPersonPanel(int32_t index) const;
    cJXWin* GetFiller() const { return mFiller; }
    int32_t GetSelectedPersonPanel() const { return mSelectedPerson; }

private:
    // Creates the child with its rectangle (a child that is not shown yet is taken out again); false
    // when it does not come up.
    bool MakeChild(cJXWin* child, const JXRect& rect, bool attached);

    bool mPausedOrNotLive = false;
    int32_t mSelectedPerson = -1;
    cWinViewControl* mViewControl = nullptr;
    cWinCatalog* mCatalog = nullptr;
    cWinPeople* mPeople = nullptr;
    cWinArch* mBuild = nullptr;
    cWinOptions* mOptions = nullptr;
    cWinCatalogPopup* mPopup = nullptr;
    cJXWinNicePushBtn* mSelector = nullptr;
    cWinPersonMotives* mMotives = nullptr;
    cWinPersonRelationships* mRelationships = nullptr;
    cWinPersonPersonality* mPersonality = nullptr;
    cWinPersonSkills* mSkills = nullptr;
    cJXWin* mFiller = nullptr;
    CPState* mState;
};
