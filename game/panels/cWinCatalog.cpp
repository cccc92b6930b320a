/*
 * Shows one page of the buy catalogue and turns clicks into selections in the panel state. Clicks
 * only write to the state and mark it changed; Refresh then reads the list kind, category and page
 * back, filters the entries into the eight cells and sets the buttons to match. Paint draws the
 * icons of those cells and works out the picked one from its position in the filtered list. The
 * cells point into the catalogue this panel owns, so they are cleared before it is freed.
 */
#include "game/panels/cWinCatalog.h"

#include <algorithm>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "sim/object/BuyCatalog.h"
#include "sim/object/BuyCatalogEntry.h"
#include "sim/object/ObjectDefinitionRegistry.h"

namespace {

// The same size as the place the control panel gives the catalogue: 800 - 235 = 565 wide.
constexpr int32_t kWidth = 565;
constexpr int32_t kHeight = 150;
// The two values of the state's buy list. The code tests only for kByRoom, so any other value is
// treated as by function.
constexpr int32_t kByFunction = 0;
constexpr int32_t kByRoom = 1;
// The buy category shown while an object is chosen for buying.
constexpr int32_t kBuyingCategory = 3;

// The picture of a control button and its place in the panel.
struct ControlSpec {
    int32_t bitmap;
    JXRect rect;
};
// The order is the button number. The first three are passed to SetBuyCategory as they are, and
// the rest must match the k...Button constants in the header, or OnNotify would carry out the
// wrong action.
constexpr ControlSpec kControls[cWinCatalog::kControlCount] = {
    {panelbmp::kBuyCategory0, {25, 8, 75, 24}},   {panelbmp::kBuyCategory1, {80, 8, 130, 24}},
    {panelbmp::kBuyCategory2, {135, 8, 185, 24}}, {panelbmp::kSortByFunction, {32, 31, 102, 47}},
    {panelbmp::kSortByRoom, {110, 31, 180, 47}},  {panelbmp::kPreviousPage, {231, 121, 271, 141}},
    {panelbmp::kNextPage, {493, 121, 533, 141}},
};

// Category button k starts at 16 + 25 * k, so the seven stand edge to edge from 16 to 191.
constexpr int32_t kCategoryLeft = 16;
constexpr int32_t kCategoryPitch = 25;
constexpr int32_t kCategoryTop = 51;
constexpr int32_t kCategoryHeight = 80;

// The room index each category button stores (button k filters by room flag 1 << k).
constexpr int32_t kRoomIndexOfButton[cWinCatalog::kCategoryCount] = {0, 3, 5, 1, 4, 6, 2};
// Indexed by the stored room index, not by the button. The two tables together give 1 << k: button
// 2 stores index 5, and entry 5 here is 4, which is 1 << 2. Change one table only together with
// the other.
constexpr int16_t kRoomFlags[cWinCatalog::kCategoryCount] = {1, 8, 64, 2, 16, 4, 32};

// Left and top of each cell. Cells 0 to 3 form the left block of two by two and cells 4 to 7 the
// right block, so cell 4 stands at the top of the second block, not in a row below cell 3.
constexpr int32_t kCellCorners[cWinCatalog::kCellCount][2] = {{232, 9}, {311, 9}, {232, 71}, {311, 71},
                                                              {401, 9}, {481, 9}, {401, 71}, {481, 71}};

}  // namespace

cWinCatalog::cWinCatalog(CPState* state) : cJXWinGenDlg(kFrameWhole), mState(state) {}

cWinCatalog::~cWinCatalog() {
    Destroy();
}

bool cWinCatalog::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

// The cell number is not checked and must be 0 to 7. Cell 5 gives 481, 9, 531, 59.
JXRect cWinCatalog::CellRect(int32_t cell) {
    const int32_t left = kCellCorners[cell][0];
    const int32_t top = kCellCorners[cell][1];
    return JXRect{left, top, left + kCellSize, top + kCellSize};
}

// Function categories need no table: index 3 gives 1 << 3 = 8.
int16_t cWinCatalog::FunctionFlag(int32_t index) {
    return index >= 0 && index < kCategoryCount ? static_cast<int16_t>(1 << index) : 0;
}

int16_t cWinCatalog::RoomFlag(int32_t index) {
    return index >= 0 && index < kCategoryCount ? kRoomFlags[index] : 0;
}

bool cWinCatalog::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    // May find no objects yet; Refresh builds the catalogue again in that case.
    mCatalog = std::make_unique<BuyCatalog>();
    mCatalog->Build();
    SetFrameBitmap(panels::LoadPanelBitmap(panelbmp::kCatalogFrame, false));
    panels::PreparePanel(*this);
    SetUserValue(MakeColor(31, 124, 31));
    SetSize(kWidth, kHeight);
    if (!cJXWinGenDlg::Create())
        return false;
    for (int32_t n = 0; n < kControlCount; ++n) {
        mControls[n] = new cJXWinTogglePushBtn();
        mControls[n]->SetBitmap(panels::LoadPanelBitmap(kControls[n].bitmap, true));
        mControls[n]->SetBitmapOwned(true);
        mControls[n]->SetRect(kControls[n].rect);
        AddChild(mControls[n]);
    }
    // The buy category that chooses no tool has nothing to do: its button is shown disabled.
    mControls[CPState::kBuyCategoryNone]->SetFlag(kJXWinEnabled, false);
    for (int32_t k = 0; k < kCategoryCount; ++k) {
        // Both picture sets belong to the panel, not to the buttons, because SetCategoryBitmaps
        // swaps them on the same seven buttons. That is why these buttons are not told to own
        // their bitmap, unlike the control buttons above.
        mFunctionBitmaps[k].reset(panels::LoadPanelBitmap(panelbmp::kFirstFunctionCategory + k, true));
        mRoomBitmaps[k].reset(panels::LoadPanelBitmap(panelbmp::kFirstRoomCategory + k, true));
        mCategories[k] = new cJXWinTogglePushBtn();
        const int32_t left = kCategoryLeft + kCategoryPitch * k;
        mCategories[k]->SetBitmap(mFunctionBitmaps[k].get());
        mCategories[k]->SetRect(JXRect{left, kCategoryTop, left + kCategoryPitch, kCategoryTop + kCategoryHeight});
        AddChild(mCategories[k]);
    }
    // Replaces the function pictures set in the loop when the list is by room, which is also the
    // choice without a state.
    SetCategoryBitmaps(mState != nullptr ? mState->GetBuyList() : kByRoom);
    for (BuyCatalogEntry*& entry : mShown)
        entry = nullptr;
    return true;
}

bool cWinCatalog::Destroy() {
    if (!IsCreated())
        return cJXWinGenDlg::Destroy();
    // The buttons go before the pictures they point to, and the shown entries are cleared before
    // the catalogue that holds them.
    for (cJXWinTogglePushBtn*& button : mControls)
        panels::Discard(this, button);
    for (cJXWinTogglePushBtn*& button : mCategories)
        panels::Discard(this, button);
    for (int32_t k = 0; k < kCategoryCount; ++k) {
        mFunctionBitmaps[k].reset();
        mRoomBitmaps[k].reset();
    }
    for (BuyCatalogEntry*& entry : mShown)
        entry = nullptr;
    mCatalog.reset();
    panels::ReleasePanelBuffer(*this);
    return cJXWinGenDlg::Destroy();
}

// Does nothing for buttons that do not exist yet, so it can be called before Create.
void cWinCatalog::SetCategoryBitmaps(int32_t buyList) {
    for (int32_t k = 0; k < kCategoryCount; ++k) {
        if (mCategories[k] == nullptr)
            continue;
        // The rectangle is saved and put back around SetBitmap, so the button keeps its place
        // whatever the new picture's size.
        const JXRect rect = *mCategories[k]->GetRectPtr();
        mCategories[k]->SetBitmap(buyList == kByRoom ? mRoomBitmaps[k].get() : mFunctionBitmaps[k].get());
        mCategories[k]->SetRect(rect);
        mCategories[k]->Invalidate();
    }
}

// Does its work in buy mode only; in other modes the cells keep their last entries.
void cWinCatalog::Refresh(CPState* state) {
    if (state == nullptr || !IsCreated() || state->GetMode() != CPState::kModeBuy)
        return;
    for (BuyCatalogEntry*& entry : mShown)
        entry = nullptr;
    // The panel comes up before the house loads the object definitions: an empty catalogue is built
    // again once there are some. One with entries stays, since the state keeps picks that point into it.
    if (mCatalog != nullptr && mCatalog->GetCount() == 0 && ObjectDefinitionRegistry::GetCount() > 0)
        mCatalog->Build();
    const int32_t list = state->GetBuyList();
    // Each list kind keeps its own category in the state, so switching between function and room
    // does not lose the other choice.
    const int16_t flag = list == kByRoom ? RoomFlag(state->GetPickIndex1()) : FunctionFlag(state->GetPickIndex0());
    const int32_t page = state->GetPickValue();
    bool nextPage = false;
    // Counts the entries that pass the filter, which gives each its position in the filtered list.
    // For page 1, positions 0 to 7 are skipped, 8 to 15 fill cells 0 to 7, and position 16 only
    // proves that a next page exists and ends the loop.
    int32_t matching = 0;
    for (int32_t i = 0; mCatalog != nullptr && i < mCatalog->GetCount(); ++i) {
        BuyCatalogEntry* entry = mCatalog->GetEntry(i);
        if (!(list == kByRoom ? entry->MatchesRoomSort(flag) : entry->MatchesFunctionSort(flag)))
            continue;
        const int32_t n = matching++;
        if (n < kCellCount * page)
            continue;
        if (n >= kCellCount * (page + 1)) {
            nextPage = true;
            break;
        }
        mShown[n - kCellCount * page] = entry;
    }
    Invalidate();
    for (int32_t n = 0; n < 3; ++n) {
        mControls[n]->SetToggleState(state->GetBuyCategory() == n ? cJXWinTogglePushBtn::kDown
                                                                  : cJXWinTogglePushBtn::kUp);
    }
    for (cJXWinTogglePushBtn* button : mCategories)
        button->SetToggleState(cJXWinTogglePushBtn::kUp);
    const bool byRoom = list == kByRoom;
    mControls[kSortByFunctionButton]->SetToggleState(byRoom ? cJXWinTogglePushBtn::kUp : cJXWinTogglePushBtn::kDown);
    mControls[kSortByRoomButton]->SetToggleState(byRoom ? cJXWinTogglePushBtn::kDown : cJXWinTogglePushBtn::kUp);
    for (int32_t k = 0; k < kCategoryCount; ++k) {
        // By room the state holds a room index, so the button's number has to be translated first;
        // by function it is the button number itself.
        const bool chosen = byRoom ? kRoomIndexOfButton[k] == state->GetPickIndex1() : k == state->GetPickIndex0();
        if (chosen)
            mCategories[k]->SetToggleState(cJXWinTogglePushBtn::kDown);
    }
    SetCategoryBitmaps(list);
    // The page buttons are attached only when there is a page to go to. OnNotify relies on this,
    // as it changes the page number without a range check.
    panels::SetAttached(this, mControls[kPreviousPageButton], page > 0);
    if (page > 0)
        mControls[kPreviousPageButton]->SetToggleState(cJXWinTogglePushBtn::kDown);
    panels::SetAttached(this, mControls[kNextPageButton], nextPage);
    if (nextPage)
        mControls[kNextPageButton]->SetToggleState(cJXWinTogglePushBtn::kDown);
}

bool cWinCatalog::Paint() {
    cJXWinGenDlg::Paint();
    cIJXBuffer* buffer = GetDrawBuffer();
    // The lock is held until after the loop, so a return added inside the loop would have to
    // unlock first.
    if (buffer == nullptr || mState == nullptr || !buffer->LockColor(kJXLockBlit))
        return true;
    const JXRect& draw = GetDrawRect();
    const int32_t page = mState->GetPickValue();
    for (int32_t cell = 0; cell < kCellCount; ++cell) {
        if (mShown[cell] == nullptr)
            continue;
        cJXBMP* icon = mShown[cell]->GetIcon();
        if (icon == nullptr)
            continue;
        // The pick is kept as a position in the filtered list, not as a cell: on page 2, cell 3 is
        // position 19. OnMouseDownL stores it by the same formula.
        const bool picked =
            mState->GetBuyCategory() == kBuyingCategory && kCellCount * page + cell == mState->GetPickId();
        // An icon holds two frames side by side, the plain one at 0 to 50 and the picked one at 50
        // to 100.
        JXRect source = picked ? JXRect{kCellSize, 0, 2 * kCellSize, kCellSize} : JXRect{0, 0, kCellSize, kCellSize};
        // An icon smaller than its two frames shows what it has (a one-frame icon shows it picked or not).
        if (source.left >= icon->GetWidth())
            source = JXRect{0, 0, kCellSize, kCellSize};
        // Cutting the source to the icon also shrinks the target below, so nothing is stretched. A
        // picked icon 80 wide gives a source of 50 to 80, drawn 30 wide at the cell's left edge.
        source.right = std::min(source.right, icon->GetWidth());
        source.bottom = std::min(source.bottom, icon->GetHeight());
        const JXRect cellRect = CellRect(cell);
        const int32_t left = draw.left + cellRect.left;
        const int32_t top = draw.top + cellRect.top;
        buffer->Blit(icon, source,
                     JXRect{left, top, left + source.right - source.left, top + source.bottom - source.top}, nullptr);
    }
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

bool cWinCatalog::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    bool onCell = false;
    for (int32_t cell = 0; cell < kCellCount && mState != nullptr; ++cell) {
        const JXRect rect = CellRect(cell);
        // Both edges count as inside. The cells lie far enough apart (the first ends at 282, the
        // next starts at 311) that no point belongs to two.
        if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom)
            continue;
        mState->SetPick(kCellCount * mState->GetPickValue() + cell, mShown[cell]);
        mState->ShowPickInfo();
        mState->MarkChanged(CPState::kChangeCatalogPick);
        onCell = true;
        break;
    }
    // A click on the panel beside the cells closes the item card, giving back the controls it covers.
    if (!onCell && mState != nullptr)
        mState->HidePickInfo();
    return cJXWinGenDlg::OnMouseDownL(x, y, flags);
}

bool cWinCatalog::OnNotify(uintptr_t code, uintptr_t sender) {
    if (code != kJXNotifyClicked || mState == nullptr)
        return true;
    auto* window = reinterpret_cast<cIJXWin*>(sender);
    for (int32_t n = 0; n < kControlCount; ++n) {
        if (mControls[n] == nullptr || window != static_cast<cIJXWin*>(mControls[n]))
            continue;
        const int32_t page = mState->GetPickValue();
        mState->HidePickInfo();
        // Numbers below 3 are the buy categories themselves. The last branch is the next-page
        // button, the only number left.
        if (n < 3)
            mState->SetBuyCategory(n);
        else if (n == kSortByFunctionButton)
            mState->SetBuyList(kByFunction);
        else if (n == kSortByRoomButton)
            mState->SetBuyList(kByRoom);
        else if (n == kPreviousPageButton)
            mState->SetPickValue(page - 1);
        else
            mState->SetPickValue(page + 1);
        mState->MarkChanged(CPState::kChangeCatalogView);
        return true;
    }
    for (cJXWinTogglePushBtn* button : mCategories) {
        if (button != nullptr && window == static_cast<cIJXWin*>(button)) {
            SelectCategory(button);
            return true;
        }
    }
    return true;
}

// Needs a created panel and a state; OnNotify has checked the state. Every button is set up and
// only the given one down, and its category goes into the index of the current list kind. By room,
// button 1 stores index 3.
void cWinCatalog::SelectCategory(cJXWinTogglePushBtn* button) {
    for (int32_t k = 0; k < kCategoryCount; ++k) {
        mCategories[k]->SetToggleState(cJXWinTogglePushBtn::kUp);
        if (mCategories[k] != button)
            continue;
        button->SetToggleState(cJXWinTogglePushBtn::kDown);
        if (mState->GetBuyList() == kByRoom)
            mState->SetPickIndex1(kRoomIndexOfButton[k]);
        else
            mState->SetPickIndex0(k);
    }
    mState->MarkChanged(CPState::kChangeCatalogView);
}
