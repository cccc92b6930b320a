// The generic dialog as panels see it: its frame bitmap, the factories that place the standard controls
// as its children with the dialog's font and the look's colours, and the callback that receives their
// notifications.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cIJXString;
class cIJXWin;

// (notification code, the control (the notification's parameter), the callback data); the result is
// not used. The data is pointer-sized, so a panel can pass itself.
using JXWinGenDlgNotifyFn = int32_t (*)(int32_t code, uintptr_t control, uintptr_t data);

class cIJXWinGenDlg : public cIJXUnknown {
public:
    // The dialog takes the bitmap and deletes it when it is replaced or the dialog is destroyed. True.
    virtual bool SetFrameBitmap(cIJXBuffer* bitmap) = 0;
    // Each factory makes the control, gives it a window id of its own (never 0, so that its clicks
    // reach the callback), the rectangle (the dialog's local coordinates) and the dialog as parent, and
    // answers it.
    virtual cIJXWin* CreatePushButton(const JXRect& rect, const cIJXString& caption) = 0;
    virtual cIJXWin* CreateCheck(const JXRect& rect, const cIJXString& caption) = 0;
    // The margins (left, top, right, bottom) the frame takes.
    virtual void GetMargins(JXRect* margins) = 0;
    // 0 a nine-cell frame with a caption band, 1 the whole frame bitmap, 2 a plain fill.
    virtual int32_t GetFrameStyle() = 0;
    virtual void SetNotifyCallback(JXWinGenDlgNotifyFn callback, uintptr_t data) = 0;

    // Graph factories: a line, bar or scatter graph as a child of the dialog, which creates it (with
    // its own drawing buffer).
    virtual cIJXWin* CreateLineGraph(const JXRect& rect) = 0;
    virtual cIJXWin* CreateBarGraph(const JXRect& rect) = 0;
    virtual cIJXWin* CreateScatterGraph(const JXRect& rect) = 0;

    // Factories of the texts, bitmaps, sliders, lists and editors, with the dialog's font and the look's
    // colour 1 as background where the control shows text.
    // A bitmap window showing the bitmap (which it then owns), fitted to it.
    virtual cIJXWin* CreateBitmapWindow(const JXRect& rect, cIJXBuffer* bitmap) = 0;
    // A static text behind the other children that passes its input to the dialog; transparent or
    // filled with the background.
    virtual cIJXWin* CreateText(const JXRect& rect, const cIJXString& text, int32_t alignment, bool transparent) = 0;
    // Orientation 2 vertical, any other horizontal.
    virtual cIJXWin* CreateSlider(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                                  int32_t orientation) = 0;
    virtual cIJXWin* CreateScrollbar(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                                     int32_t orientation) = 0;
    // An embedded list box.
    virtual cIJXWin* CreateListBox(const JXRect& rect) = 0;
    // An editable one-line text field.
    virtual cIJXWin* CreateLineInput(const JXRect& rect) = 0;
    // A spinner that shows its value right-aligned.
    virtual cIJXWin* CreateSpinner(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value) = 0;
    // A drop-down box whose edit field is editable or not.
    virtual cIJXWin* CreateCombo(const JXRect& rect, bool editable) = 0;
    // A multi-line text editor holding the text.
    virtual cIJXWin* CreateTextEdit(const JXRect& rect, const cIJXString& text) = 0;

protected:
    ~cIJXWinGenDlg() = default;
};
