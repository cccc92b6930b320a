// The item chooser: a strip of up to eight picture cells (four by two) from which the player picks one
// item of a list, paging through longer lists with a back and a forward arrow, with an optional caption
// between the arrows. It tells its owner which item was picked: notification 1 with the item's value
// (-1 for an empty cell), and 2 with the value of a cell held down.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWin.h"

class CPState;
class cIJXBuffer;
class cJXBMP;
class cJXBuffer;
class cJXFont;
class cJXWinHoldPushBtn;
class cJXWinPushBtn;

class cWinIC : public cJXWin {
public:
    static constexpr int32_t kCellCount = 8;
    static constexpr int32_t kWidth = 275;
    static constexpr int32_t kHeight = 150;

    cWinIC(void* owner, CPState* state);
    ~cWinIC() override;

    // Has effect only before Create.
    void SetCaption(const cQLString& caption) override { mCaptionText = caption; }
    void SetCaptionFont(cJXFont* font) { mCaptionFont = font; }
    // The image stays the caller's.
    void AddItem(int32_t value, cIJXBuffer* image);
    void SetItemImage(int32_t value, cIJXBuffer* image);
    void SetVisibleCount(int32_t count);
    void SelectSlot(int32_t index);
    void RedrawSlots();

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    // Code 1 from an arrow pages, from a cell picks; code 2 is a cell held down. Always handled.
    bool OnNotify(uintptr_t code, uintptr_t value) override;
    bool OnFocusGained(cIJXWin* window) override;

    int32_t GetVisibleCount() const { return mVisibleCount; }
    int32_t GetCellValue(int32_t cell) const { return mCellValues[cell]; }
    cJXWinHoldPushBtn* GetCellButton(int32_t cell) const { return mCells[cell]; }
    cJXWinPushBtn* GetBackArrow() const { return mBack; }
    cJXWinPushBtn* GetForwardArrow() const { return mForward; }
    cJXBuffer* GetCellBuffer(int32_t cell) const { return mCellBuffers[cell].get(); }
    int32_t GetPageStart() const { return static_cast<int32_t>(mPageStart); }

private:
    struct Item {
        int32_t value;
        cIJXBuffer* image;
        int32_t spare;
    };

    void ScrollBack();
    void ScrollForward();
    void AllCellsUp();
    void Notify(uint32_t code, int32_t value);
    static void SetShown(cJXWin* arrow, bool shown);

    std::unique_ptr<cJXBMP> mBackBitmap;
    std::unique_ptr<cJXBMP> mForwardBitmap;
    std::unique_ptr<cJXBMP> mCaptionBitmap;
    std::unique_ptr<cJXBMP> mCellBitmap;
    cIJXBuffer* mBackground = nullptr;  // no picture: Paint fills
    std::unique_ptr<cJXBuffer> mCellBuffers[kCellCount];
    cJXWinHoldPushBtn* mCells[kCellCount] = {};
    int32_t mCellValues[kCellCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
    cJXWinPushBtn* mBack = nullptr;
    cJXWinPushBtn* mForward = nullptr;
    cJXWinPushBtn* mCaptionButton = nullptr;
    std::vector<Item> mItems;
    size_t mPageStart = 0;
    cQLString mCaptionText;
    cJXFont* mCaptionFont = nullptr;
    int32_t mVisibleCount = 0;
};
