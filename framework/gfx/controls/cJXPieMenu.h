// A radial pop-up menu: up to eight items at compass positions around a centre picture (more stack
// above the top item and below the bottom one), run modally at a point. The item is chosen by the
// direction of the mouse from the centre; the owner window hears of every change at once. Escape closes
// it; a key the owner does not take closes it too and goes on to the windows under it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXPieMenu.h"

class cJXPieMenu : public cJXWin, public cIJXPieMenu {
public:
    struct Item {
        cQLString label;
        cIJXWin* window = nullptr;  // shown instead of the label when set; the caller's
        int32_t enabled = 1;
        float angle = 0.0f;
        int32_t x = 0;  // the item's box in the menu's local coordinates
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    struct Box {
        int32_t x, y, width, height;
    };

    cJXPieMenu() = default;
    ~cJXPieMenu() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    void RemoveAllItems() override;
    bool AddItem(const cQLString& label, cIJXWin* window) override;
    bool Layout() override;
    bool Select(int32_t index, bool commit) override;
    int32_t GetSelection() override { return mSelection; }
    int32_t GetItemCount() override { return static_cast<int32_t>(mItems.size()); }
    int32_t ItemFromPoint(int32_t x, int32_t y) override;
    void SetItemEnabled(int32_t index, bool on) override;
    float GetLastDistance() override { return mLastDistance; }
    float GetLastAngle() override { return mLastAngle; }
    int32_t GetInnerRadius() override { return mInnerRadius; }
    void SetInnerRadius(int32_t radius) override { mInnerRadius = radius; }
    int32_t GetSelectionIndex() override { return mSelection; }
    uint32_t GetOuterRadius() override { return mOuterRadius; }
    void SetOuterRadius(uint32_t radius) override { mOuterRadius = radius; }
    uint32_t GetCancelOutside() override { return mCancelOutside; }
    void SetCancelOutside(uint32_t on) override { mCancelOutside = on; }
    int32_t GetCentreX() override { return mCentreX; }
    int32_t GetCentreY() override { return mCentreY; }
    void SetCentrePicture(cIJXBuffer* picture) override;
    void SetFont(cJXFont* font) override;
    void MakeFont(int32_t face, int32_t size, uint32_t style) override;
    void SetHighlightColor(uint32_t pixel) override { mHighlightColor = pixel; }
    void SetStartDirection(int32_t direction) override { mStartDirection = direction; }
    void SetMargin(int32_t margin) override { mMargin = static_cast<uint32_t>(margin); }
    void SetSelectOnPress(uint32_t on) override { mSelectOnPress = on; }
    int32_t Popup(int32_t x, int32_t y, bool armed) override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnChar(uint32_t character) override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override { return OnPress(x, y, flags); }
    bool OnMouseDownR(int32_t x, int32_t y, uint32_t flags) override { return OnPress(x, y, flags); }
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override { return OnRelease(x, y, flags); }
    bool OnMouseUpR(int32_t x, int32_t y, uint32_t flags) override { return OnRelease(x, y, flags); }
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;

    const Item& GetItem(int32_t index) const { return mItems[static_cast<size_t>(index)]; }
    int32_t GetDirectionCount() const { return mDirectionCount; }
    bool IsArmed() const { return mArmed != 0; }
    bool IsRunning() const { return mRunning != 0; }
    // The centre picture's box and the size from the last Layout.
    const Box& GetCentreBox() const { return mCentreBox; }
    int32_t GetLayoutWidth() const { return mLayoutWidth; }
    int32_t GetLayoutHeight() const { return mLayoutHeight; }

private:
    bool OnPress(int32_t x, int32_t y, uint32_t flags);
    bool OnRelease(int32_t x, int32_t y, uint32_t flags);
    // The selection follows the pointer to (x, y); `moved` when a move of the pointer brought it there.
    void Follow(int32_t x, int32_t y, bool moved);
    // A notify event to the owner, at once, when it is live; whether the owner took it.
    bool NotifyOwner(uint32_t code, uintptr_t parameter);
    // The item windows at their boxes on the root; shown in state 0 (5 when disabled) or taken off.
    void PlaceItemWindows(bool add);
    void SetItemLook(int32_t index, int32_t state);

    int32_t mSelection = -1;
    uint32_t mHighlightColor = 0;
    cJXFont* mFont = nullptr;
    bool mFontOwned = false;
    cIJXBuffer* mCentrePicture = nullptr;
    bool mCentreOwned = false;
    Box mCentreBox{0, 0, 0, 0};
    int32_t mCentreX = 0;
    int32_t mCentreY = 0;
    int32_t mOriginX = 0;
    int32_t mOriginY = 0;
    int32_t mWindowX = 0;
    int32_t mWindowY = 0;
    int32_t mLayoutWidth = 0;
    int32_t mLayoutHeight = 0;
    int32_t mRunning = 0;
    int32_t mArmed = 0;
    // Since the menu opened: a move of the pointer changed the selection; the selection is an item the
    // pointer was moved onto.
    bool mMovedOff = false;
    bool mReachedByMove = false;
    int32_t mDirectionCount = 1;
    int32_t mStartDirection = 0;
    int32_t mInnerRadius = 0;
    float mLastDistance = 0.0f;
    float mLastAngle = 0.0f;
    uint32_t mMargin = 8;
    uint32_t mSelectOnPress = 1;
    uint32_t mOuterRadius = 0;
    uint32_t mCancelOutside = 0;
    std::vector<Item> mItems;
};
