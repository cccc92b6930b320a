/*
 * Shows a list of items eight at a time as toggle buttons and reports a picked or held item's
 * value to the owner. Each button draws from its own buffer, a strip of six state frames that
 * RedrawSlots repaints from the item list starting at mPageStart, while mCellValues records the
 * value each cell stands for. Paging moves mPageStart, repaints the buffers and raises the
 * buttons; a click or a hold looks up its value in mCellValues and posts it. Create sets the
 * arrows from the items already added, and Destroy empties the list.
 */
#include "game/panels/cWinIC.h"

#include <algorithm>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"

namespace {

constexpr JXRect kBackRect{0, 130, 20, 150};
constexpr JXRect kForwardRect{255, 130, 275, 150};
constexpr JXRect kCaptionRect{27, 130, 247, 150};
constexpr int32_t kCellLeft = 10;
constexpr int32_t kCellTop = 1;
constexpr int32_t kCellPitchX = 64;
constexpr int32_t kCellPitchY = 63;
constexpr int32_t kCellFrames = 6;
constexpr int32_t kCellSize = panelbmp::kChooserCellSize;
// The state frames of a cell that show it chosen (plain, pressed, greyed).
constexpr int32_t kChosenFrames[] = {2, 4, 5};
// The ring drawn round a chosen item, inside its cell: a picture as large as the cell covers the
// cell's own chosen look.
constexpr int32_t kChosenRing = 3;
constexpr uint8_t kChosenRed = 250;
constexpr uint8_t kChosenGreen = 210;
constexpr uint8_t kChosenBlue = 40;

// Cells run left to right, then down, four to a row: cell 5 is column 1 of row 1, so its corner is
// at 10 + 64 = 74, 1 + 63 = 64.
JXRect CellRect(int32_t cell) {
    const int32_t left = kCellLeft + (cell % 4) * kCellPitchX;
    const int32_t top = kCellTop + (cell / 4) * kCellPitchY;
    return JXRect{left, top, left + kCellSize, top + kCellSize};
}

}  // namespace

// The catalogue reads its state through the panel that owns it; the owner and state arguments are the
// panel constructors' common pair.
cWinIC::cWinIC(void* owner, CPState* state) {}

cWinIC::~cWinIC() {
    Destroy();
}

// Only stores the item: one added after Create needs a RedrawSlots to appear, and the forward
// arrow is worked out again only on paging.
void cWinIC::AddItem(int32_t value, cIJXBuffer* image) {
    mItems.push_back(Item{value, image, 0});
}

// Changes the first item with this value and ignores an unknown one; the cell keeps its old
// picture until RedrawSlots runs.
void cWinIC::SetItemImage(int32_t value, cIJXBuffer* image) {
    for (Item& item : mItems) {
        if (item.value == value) {
            item.image = image;
            return;
        }
    }
}

// Keeps the first count cells, clamped to 0 to 8, so 12 gives 8. Call it after Create, which sets
// the count back to eight.
void cWinIC::SetVisibleCount(int32_t count) {
    mVisibleCount = std::clamp(count, 0, kCellCount);
    for (int32_t i = 0; i < kCellCount; ++i)
        panels::SetAttached(this, mCells[i], i < mVisibleCount);
    Invalidate();
}

// An index of -1 leaves the present choice alone. Others wrap at the visible count, so 10 with
// eight cells showing presses cell 2; a negative remainder raises the cells and presses none.
void cWinIC::SelectSlot(int32_t index) {
    if (index == -1 || mVisibleCount <= 0)
        return;
    for (int32_t i = 0; i < mVisibleCount; ++i) {
        if (mCells[i] != nullptr)
            mCells[i]->SetToggleState(cJXWinTogglePushBtn::kUp);
    }
    const int32_t cell = index % mVisibleCount;
    if (cell >= 0 && mCells[cell] != nullptr)
        mCells[cell]->SetToggleState(cJXWinTogglePushBtn::kDown);
}

void cWinIC::RedrawSlots() {
    size_t walk = mPageStart;
    for (int32_t cell = 0; cell < kCellCount; ++cell) {
        // Cleared before the buffer checks, so a cell that is skipped or has no item reports -1
        // and not a value from an earlier page.
        mCellValues[cell] = -1;
        cJXBuffer* buffer = mCellBuffers[cell].get();
        if (buffer == nullptr || !buffer->LockColor(kJXLockBlit))
            continue;
        if (mCellBitmap != nullptr)
            buffer->Blit(mCellBitmap.get(), *mCellBitmap->GetBoundsRef(), *buffer->GetBoundsRef(), nullptr);
        if (walk < mItems.size()) {
            const Item& item = mItems[walk];
            // An item without an image still gives the cell its value; only the picture and the
            // ring are left out.
            if (item.image != nullptr) {
                // Narrow images sit in from the corner; full-size ones fill the cell.
                const int32_t inset = item.image->GetWidth() == panelbmp::kNarrowChoice ? 2 : 0;
                const JXRect source = *item.image->GetBoundsRef();
                // The image goes into each state frame, so it stays visible whichever one the
                // button shows: a narrow one in frame 2 starts at x = 2 * kCellSize + 2.
                for (int32_t frame = 0; frame < kCellFrames; ++frame) {
                    const int32_t x = kCellSize * frame + inset;
                    buffer->Blit(item.image, source,
                                 JXRect{x, inset, x + item.image->GetWidth(), inset + item.image->GetHeight()},
                                 nullptr);
                }
                const uint32_t ring = gFrameWork != nullptr ? gFrameWork->GetGraphicSystemObject().MakeColor(
                                                                  kChosenRed, kChosenGreen, kChosenBlue)
                                                            : 0;
                for (const int32_t frame : kChosenFrames) {
                    const int32_t l = kCellSize * frame;
                    const int32_t r = l + kCellSize;
                    // Four strips, each kChosenRing thick and inside the frame, drawn after the
                    // image so that it cannot cover them.
                    buffer->FillRectCoordsUnclipped(ring, l, 0, r, kChosenRing);
                    buffer->FillRectCoordsUnclipped(ring, l, kCellSize - kChosenRing, r, kCellSize);
                    buffer->FillRectCoordsUnclipped(ring, l, 0, l + kChosenRing, kCellSize);
                    buffer->FillRectCoordsUnclipped(ring, r - kChosenRing, 0, r, kCellSize);
                }
            }
            mCellValues[cell] = item.value;
            // Moves on only for a cell that was drawn, so a cell without a usable buffer does not
            // swallow an item.
            ++walk;
        }
        buffer->UnlockColor(kJXLockBlit);
        // Null on the first run, which Create makes before it adds the buttons.
        if (mCells[cell] != nullptr)
            mCells[cell]->Invalidate();
    }
}

void cWinIC::SetShown(cJXWin* arrow, bool shown) {
    if (arrow != nullptr)
        arrow->SetFlag(kJXWinVisible, shown);
}

bool cWinIC::Create() {
    if (IsCreated())
        return cJXWin::Create();
    panels::PreparePanel(*this);
    mPageStart = 0;
    mBackBitmap.reset(panels::LoadPanelBitmap(panelbmp::kChooserBack, true));
    mForwardBitmap.reset(panels::LoadPanelBitmap(panelbmp::kChooserForward, true));
    mCaptionBitmap.reset(panels::LoadPanelBitmap(panelbmp::kChooserCaption, true));
    mBack = new cJXWinPushBtn();
    mBack->SetBitmap(mBackBitmap.get());
    mForward = new cJXWinPushBtn();
    mForward->SetBitmap(mForwardBitmap.get());
    mBack->SetRect(kBackRect);
    mForward->SetRect(kForwardRect);
    if (!AddChild(mBack) || !AddChild(mForward))
        return false;
    SetShown(mBack, false);
    SetShown(mForward, mItems.size() >= kCellCount + 1);
    if (!mCaptionText.empty()) {
        mCaptionButton = new cJXWinPushBtn();
        mCaptionButton->SetFont(mCaptionFont);
        mCaptionButton->SetCaption(mCaptionText);
        mCaptionButton->SetBitmap(mCaptionBitmap.get());
        mCaptionButton->SetRect(kCaptionRect);
        if (!AddChild(mCaptionButton))
            return false;
    }
    mCellBitmap.reset(panels::LoadPanelBitmap(panelbmp::kChooserCell, false));
    for (int32_t cell = 0; cell < kCellCount; ++cell) {
        auto buffer = std::make_unique<cJXBuffer>();
        const int32_t width = mCellBitmap != nullptr ? mCellBitmap->GetWidth() : kCellSize * kCellFrames;
        const int32_t height = mCellBitmap != nullptr ? mCellBitmap->GetHeight() : kCellSize;
        if (buffer->Init(width, height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false))
            mCellBuffers[cell] = std::move(buffer);
    }
    RedrawSlots();
    for (int32_t cell = 0; cell < kCellCount; ++cell) {
        auto* button = new cJXWinHoldPushBtn();
        mCells[cell] = button;
        // Ids run from 1 to 8; OnNotify subtracts 1 from a held cell's id to find its index.
        button->SetID(static_cast<uint32_t>(cell + 1));
        button->SetBitmap(mCellBuffers[cell].get());
        button->SetRect(CellRect(cell));
        if (!AddChild(button))
            return false;
    }
    mVisibleCount = kCellCount;
    return cJXWin::Create();
}

bool cWinIC::Destroy() {
    if (!IsCreated())
        return cJXWin::Destroy();
    // The buttons show the bitmaps and buffers: they go first.
    panels::Discard(this, mBack);
    panels::Discard(this, mForward);
    panels::Discard(this, mCaptionButton);
    for (cJXWinHoldPushBtn*& cell : mCells)
        panels::Discard(this, cell);
    mBackBitmap.reset();
    mForwardBitmap.reset();
    mCaptionBitmap.reset();
    mCellBitmap.reset();
    for (std::unique_ptr<cJXBuffer>& buffer : mCellBuffers)
        buffer.reset();
    // The items must be added again before the next Create; the caption text stays.
    mItems.clear();
    mPageStart = 0;
    panels::ReleasePanelBuffer(*this);
    return cJXWin::Destroy();
}

bool cWinIC::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (mBackground == nullptr && buffer != nullptr && buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(GetUserValue(), GetDrawRect(), nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    return true;
}

void cWinIC::AllCellsUp() {
    for (cJXWinHoldPushBtn* cell : mCells) {
        if (cell != nullptr)
            cell->SetToggleState(cJXWinTogglePushBtn::kUp);
    }
}

void cWinIC::ScrollBack() {
    if (mPageStart == 0)
        return;
    // Taking the smaller keeps the unsigned start from wrapping below zero; 16 goes to 8, then to
    // 0.
    mPageStart -= std::min<size_t>(mPageStart, kCellCount);
    SetShown(mBack, mPageStart != 0);
    SetShown(mForward, mItems.size() > mPageStart + kCellCount);
    RedrawSlots();
    // The toggle state belongs to the button, which now stands for another item.
    AllCellsUp();
    Invalidate();
}

void cWinIC::ScrollForward() {
    // Pages only if an item lies past this page: from start 8, 17 items go on to 16, while 16
    // items stay.
    if (mItems.size() < mPageStart + kCellCount + 1)
        return;
    mPageStart += kCellCount;
    SetShown(mForward, mItems.size() > mPageStart + kCellCount);
    SetShown(mBack, true);
    RedrawSlots();
    AllCellsUp();
    Invalidate();
}

void cWinIC::Notify(uint32_t code, int32_t value) {
    cIJXWin* target = GetOwner();
    // Widening through intptr_t keeps the sign, so an empty cell's -1 is -1 again when narrowed to
    // int32_t.
    if (target != nullptr && gWinMgr != nullptr)
        gWinMgr->PostWinMessage(target, kJXEventNotify, code, static_cast<uintptr_t>(static_cast<intptr_t>(value)), 0);
}

// For a click, value is the sending window's address; for a hold, it is the cell's id. The pointer
// is only compared, never followed.
bool cWinIC::OnNotify(uintptr_t code, uintptr_t value) {
    auto* sender = reinterpret_cast<cIJXWin*>(value);
    if (code == kJXNotifyClicked) {
        // The null test keeps a null sender from matching an arrow that was not made.
        if (sender == mBack && mBack != nullptr) {
            ScrollBack();
        } else if (sender == mForward && mForward != nullptr) {
            ScrollForward();
        } else {
            for (int32_t cell = 0; cell < kCellCount; ++cell) {
                if (mCells[cell] == nullptr || sender != static_cast<cIJXWin*>(mCells[cell]))
                    continue;
                AllCellsUp();
                mCells[cell]->SetToggleState(cJXWinTogglePushBtn::kDown);
                Notify(kJXNotifyClicked, mCellValues[cell]);
            }
        }
    } else if (code == kJXNotifyHeld && value >= 1 && value <= kCellCount) {
        Notify(kJXNotifyHeld, mCellValues[value - 1]);
    }
    return true;
}

bool cWinIC::OnFocusGained(cIJXWin* window) {
    // Passes the focus up, so the chooser does not keep the keyboard from its parent.
    if (GetParent() != nullptr && gWinMgr != nullptr)
        gWinMgr->SetFocusWindow(GetParent());
    return cJXWin::OnFocusGained(window);
}
