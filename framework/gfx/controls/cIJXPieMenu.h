// The radial pop-up menu as its users see it: items around a centre picture, chosen by the direction of
// the mouse from the centre.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cIJXBuffer;
class cIJXWin;
class cJXFont;
class cQLString;

class cIJXPieMenu : public cIJXUnknown {
public:
    // Frees every label and forgets the items; nothing selected.
    virtual void RemoveAllItems() = 0;
    // A copy of the label; with a window (a push button, the caller's) the item shows the window.
    virtual bool AddItem(const cQLString& label, cIJXWin* window) = 0;
    // Places the items around the centre and sizes the menu.
    virtual bool Layout() = 0;
    // Highlights the item (clamped; -1 none); with `commit` it is chosen and the modal run ends.
    virtual bool Select(int32_t index, bool commit) = 0;
    virtual int32_t GetSelection() = 0;
    virtual int32_t GetItemCount() = 0;
    // The item toward a point of the menu's local coordinates; -1 inside the dead zone, beyond the outer
    // radius, toward no item or toward a disabled one. Notes the point's distance and angle.
    virtual int32_t ItemFromPoint(int32_t x, int32_t y) = 0;
    virtual void SetItemEnabled(int32_t index, bool on) = 0;
    virtual float GetLastDistance() = 0;
    // Radians clockwise from straight up; 0 inside the dead zone.
    virtual float GetLastAngle() = 0;
    virtual int32_t GetInnerRadius() = 0;
    virtual void SetInnerRadius(int32_t radius) = 0;
    virtual int32_t GetSelectionIndex() = 0;
    virtual uint32_t GetOuterRadius() = 0;
    virtual void SetOuterRadius(uint32_t radius) = 0;
    virtual uint32_t GetCancelOutside() = 0;
    virtual void SetCancelOutside(uint32_t on) = 0;
    // The centre in root coordinates, from the last Popup.
    virtual int32_t GetCentreX() = 0;
    virtual int32_t GetCentreY() = 0;
    // The menu takes the picture.
    virtual void SetCentrePicture(cIJXBuffer* picture) = 0;
    // Borrowed.
    virtual void SetFont(cJXFont* font) = 0;
    virtual void MakeFont(int32_t face, int32_t size, uint32_t style) = 0;
    virtual void SetHighlightColor(uint32_t pixel) = 0;
    // 0 to 7: turns the item positions clockwise in eighths.
    virtual void SetStartDirection(int32_t direction) = 0;
    virtual void SetMargin(int32_t margin) = 0;
    // 1: once armed, a press chooses; 0: only a release does.
    virtual void SetSelectOnPress(uint32_t on) = 0;
    // Runs the menu modally centred at (x, y) in root coordinates; the chosen item or -1. Without
    // `armed` the first release near the centre only arms it.
    virtual int32_t Popup(int32_t x, int32_t y, bool armed) = 0;

protected:
    ~cIJXPieMenu() = default;
};
