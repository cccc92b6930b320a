// The control panel as the panel state sees it. How a panel is created, added to its window, destroyed and
// released: game/panels/MainWindows.h.
// Stand-in: counts its refreshes and remembers whether its catalogue pop-up is shown; the control
// panel's windows replace it.
#pragma once

#include <cstdint>

class BuyCatalogEntry;

class cWinCPanel {
public:
    virtual ~cWinCPanel() = default;
    virtual void Refresh() { ++refreshes_; }
    virtual void ShowPickInfo(const BuyCatalogEntry* entry) { shownEntry_ = entry; }
    virtual void HidePickInfo() { shownEntry_ = nullptr; }

    int32_t GetRefreshCount() const { return refreshes_; }
    const BuyCatalogEntry* GetShownEntry() const { return shownEntry_; }

private:
    int32_t refreshes_ = 0;
    const BuyCatalogEntry* shownEntry_ = nullptr;
};
