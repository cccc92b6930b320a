// The graphic system as the framework and the drawing code see it.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cIJXString;
class cJXMainWindowW95;
class cJXScreenBuffer;

class cIJXGraphicSystem : public cIJXUnknown {
public:
    // The frame: the window manager's update, the overlay, then the present.
    virtual bool Update() = 0;
    // A new, empty drawing buffer owned by the caller; null when memory runs out.
    virtual cIJXBuffer* CreateBuffer() = 0;
    virtual cJXMainWindowW95* GetMainWindow() = 0;
    virtual void GetColorFormat(JXColorFormat* format) = 0;
    virtual void GetDesktopMode(JXDisplayMode* mode) = 0;
    virtual void GetDisplayMode(JXDisplayMode* mode) = 0;
    virtual bool IsFullScreen() = 0;
    virtual bool IsPalettized() = 0;
    virtual cJXScreenBuffer* GetScreenBuffer() = 0;
    virtual void GetScreenRect(JXRect* rect) = 0;
    // The framework's bitmap cursor, blitted over every frame; null switches it off.
    virtual void SetOverlay(cIJXBuffer* overlay) = 0;
    // A plain box that also shows in full screen; the button chosen.
    virtual int32_t MessageBox(const cIJXString& text, const cIJXString& caption) = 0;
    virtual uint32_t GetFreeVideoMemory(int32_t kind) = 0;
    virtual uint32_t GetTotalVideoMemory(int32_t kind) = 0;
    // Kind 0 texture, 1 depth buffer, 2 offscreen memory; other kinds 0.
    virtual uint32_t GetVideoMemory(int32_t kind, bool free) = 0;
    virtual bool GetDirectXVersionNumbers(uint32_t* major, uint32_t* minor) = 0;
    virtual bool UsesSystemCursor() = 0;
    virtual uint16_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) = 0;
    virtual bool MakeColorTo(uint16_t* pixel, uint32_t red, uint32_t green, uint32_t blue) = 0;
    virtual bool SplitColor(uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) = 0;

protected:
    ~cIJXGraphicSystem() = default;
};
