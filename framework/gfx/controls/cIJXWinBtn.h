// The interface of the game-drawn buttons: picture, caption font, caption and whether it takes presses.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cIJXBuffer;
class cJXFont;
class cQLString;

class cIJXWinBtn : public cIJXUnknown {
public:
    // The picture strip or grid; borrowed (the caller keeps it).
    virtual bool SetBitmap(cIJXBuffer* bitmap) = 0;
    // The caption font; borrowed.
    virtual bool SetFont(cJXFont* font) = 0;
    virtual void SetCaption(const cQLString& caption) = 0;
    virtual const cQLString& GetCaption() = 0;
    virtual bool IsActive() = 0;
    virtual void SetActive(bool active) = 0;

protected:
    ~cIJXWinBtn() = default;
};
