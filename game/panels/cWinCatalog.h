// The buy catalogue: a page of eight buyable objects filtered by a category, by function or by room,
// with buttons for the buy category, the kind of sorting, the category and the page. A click on an
// object chooses it for buying: the panel state then selects the object tool for it and the control
// panel opens the item pop-up beside the catalogue. Every selection lives in the panel state; a refresh
// rebuilds the page from it.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/gfx/controls/cJXWinGenDlg.h"

class BuyCatalog;
class BuyCatalogEntry;
class CPState;
class cJXBMP;
class cJXWinTogglePushBtn;

class cWinCatalog : public cJXWinGenDlg {
public:
    static constexpr int32_t kControlCount = 7;
    static constexpr int32_t kCategoryCount = 7;
    static constexpr int32_t kCellCount = 8;
    static constexpr int32_t kCellSize = 50;
    // The control buttons by number.
    static constexpr int32_t kSortByFunctionButton = 3;
    static constexpr int32_t kSortByRoomButton = 4;
    static constexpr int32_t kPreviousPageButton = 5;
    static constexpr int32_t kNextPageButton = 6;

    explicit cWinCatalog(CPState* state);
    ~cWinCatalog() override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnNotify(uintptr_t code, uintptr_t sender) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    void Refresh(CPState* state);
    void SelectCategory(cJXWinTogglePushBtn* button);
    void SetCategoryBitmaps(int32_t buyList);
    bool EndModal(int32_t result);

    // The top-left corner of a cell in panel coordinates.
    static JXRect CellRect(int32_t cell);
    // The flag a category index filters by; 0 for an index outside 0 to 6.
    static int16_t FunctionFlag(int32_t index);
    static int16_t RoomFlag(int32_t index);

    cJXWinTogglePushBtn* GetControlButton(int32_t n) const { return mControls[n]; }
    cJXWinTogglePushBtn* GetCategoryButton(int32_t k) const { return mCategories[k]; }
    BuyCatalogEntry* GetShownEntry(int32_t cell) const { return mShown[cell]; }
    BuyCatalog* GetCatalog() const { return mCatalog.get(); }

private:
    CPState* mState;
    std::unique_ptr<BuyCatalog> mCatalog;
    cJXWinTogglePushBtn* mControls[kControlCount] = {};
    std::unique_ptr<cJXBMP> mFunctionBitmaps[kCategoryCount];
    std::unique_ptr<cJXBMP> mRoomBitmaps[kCategoryCount];
    cJXWinTogglePushBtn* mCategories[kCategoryCount] = {};
    BuyCatalogEntry* mShown[kCellCount] = {};
};
