// The static text: the window's caption drawn with one bitmap font, wrapped or on one line, aligned
// left, centred or right and optionally centred vertically, on an opaque or transparent background.
// It handles no input itself; with flag 1 it passes every event on to its parent.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXWinText.h"

class cJXWinText : public cJXWin, public cIJXWinText {
public:
    cJXWinText() = default;
    ~cJXWinText() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    void FitToText() override;
    void FitHeightToLines() override;
    bool TestFlags(int32_t bits) override { return (mTextFlags & bits) != 0; }
    // The text interface's SetFlag takes text flags and hides the window's on purpose (see SetWindowFlag).
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    void SetFlag(int32_t bits, bool on) override;
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    void SetAuxValue(int32_t value) override;
    void SetOpaque(bool on) override;
    void SetFont(cJXFont* font) override;
    void SetAlignment(int32_t alignment) override;
    void SetMargins(int32_t horizontal, int32_t vertical) override;

    // Window flags stay reachable under their own name (the text's SetFlag takes text flags).
    uint32_t SetWindowFlag(uint32_t mask, bool on) {
        return cJXWin::SetFlag(mask, on);
    }

    bool DoMessage(const JXMessage& message) override;
    bool Create() override;
    bool Destroy() override;
    void SetCaption(const cQLString& caption) override;
    void SetCaptionChars(const char* chars);
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // False without a font (nothing drawn).
    bool Paint() override;
    void SetUserValue(uint32_t value) override;
    bool UseOwnBuffer(bool on) override;

    cJXFont* GetFont() const {
        return mFont;
    }
    int32_t GetAlignment() const {
        return mAlignment;
    }
    int32_t GetTextFlags() const {
        return mTextFlags;
    }
    int32_t GetAuxValue() const {
        return mAuxValue;
    }
    const JXRect& GetTextRect() const {
        return mTextRect;
    }
    // The caption's extent: wrapped at the width less the margins, or on one line; all 0 without a font.
    JXRect TextExtent();

private:
    void Layout();

    cJXFont* mFont = nullptr;
    int32_t mMarginX = 2;
    int32_t mMarginY = 2;
    JXRect mTextRect{0, 0, 8, 8};
    int32_t mTextFlags = kJXTextWrap | kJXTextOpaque;
    uint32_t mKeyColor = 0;
    int32_t mAuxValue = 0;
    int32_t mAlignment = 0;
    int32_t mHorizontalAlignment = 0;
};
