// The item pop-up beside the buy catalogue: the chosen object's picture, name, price and description.
// A press on it, or the mouse entering it, closes it; the press that closes it goes no further, nor does
// one that came with the pointer's move onto it (the controls it covered get only a later click).
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"

class CPState;
class cIJXBuffer;
class cJXFont;

class cWinCatalogPopup : public cJXWinGenDlg {
public:
    explicit cWinCatalogPopup(CPState* state);
    ~cWinCatalogPopup() override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    // The picture stays the caller's.
    void SetContents(const cQLString& name, const cQLString& description, int32_t price, cIJXBuffer* picture);
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseEnter(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t, int32_t, uint32_t) override { return false; }
    bool OnNotify(uintptr_t code, uintptr_t parameter) override;
    bool EndModal(int32_t result);

    // Whether the name and the description shown wrap into the whole lines of their boxes, so that the
    // card shows them whole (false before the fonts are made).
    bool TextsFit() const;

    // "$999", "$1,000", "$1,000,000": thousands set off by commas.
    static std::string PriceText(int32_t price);

    // Where each part is drawn, in the pop-up's own coordinates: the parts never overlap one another
    // nor the card's frame. A picture larger than its box is cut at the box; a text shows the whole
    // lines that fit its box.
    static constexpr JXRect kPictureBox{14, 15, 84, 80};
    static constexpr JXRect kNameBox{88, 15, 188, 60};
    static constexpr JXRect kPriceBox{88, 60, 188, 80};
    static constexpr JXRect kDescriptionBox{14, 84, 188, 142};
    // The rectangle to give a text drawing that starts a line while its top is above the rectangle's
    // bottom, so that only the lines that fit `box` whole are drawn (always at least the first).
    static JXRect WholeLines(const JXRect& box, int32_t lineHeight);

    const cQLString& GetName() const { return mName; }
    const cQLString& GetDescription() const { return mDescription; }
    const cQLString& GetPriceText() const { return mPrice; }
    cIJXBuffer* GetPicture() const { return mPicture; }

private:
    // The notify the card posts itself when pointed at; past the controls' codes (JXControlNotify.h).
    static constexpr uintptr_t kPointedAtNotify = 0x100;

    void Close();

    CPState* mState;
    cQLString mPrice;
    cQLString mName;
    cQLString mDescription;
    cIJXBuffer* mPicture = nullptr;
    cJXFont* mNameFont = nullptr;
    cJXFont* mDescriptionFont = nullptr;
    // Counts the showings, so that a close posted while one showed does not close the next.
    uintptr_t mShowing = 0;
};
