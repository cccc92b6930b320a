// A window in the plain look of the editor's windows: a grey face with raised bevels, a caption band
// with the title and a close box, an optional resize grip at the bottom right, and controls placed at
// the template's size. Its owner learns of the close box, of its controls' notices and of the dialog
// keys (Enter, Escape); Tab moves the focus to the next control in the order they were made, selecting
// the whole text of a line edit. A button, check box, drop-down list or list reached by Tab is framed
// while the dialog keeps the keys for it: Space presses the button or ticks the box, Up and Down choose
// in the drop-down list or the list.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"

class cJXFont;

class cIJXPlainDialogOwner {
public:
    // A control of the dialog sent a notice (code from JXControlNotify.h).
    virtual void OnControlNotice(cIJXWin* control, uint32_t code) = 0;
    // Enter (VK_RETURN) or Escape (VK_ESCAPE) reached the dialog.
    virtual void OnDialogKey(uint32_t key) = 0;
    // The close box was clicked.
    virtual void OnCloseBox() = 0;
    // The resize grip changed the dialog's size.
    virtual void OnResized() {}
    // A menu bar or toolbar of the dialog chose a command.
    virtual void OnMenuCommand(uint32_t command) {}
    // A pop-up of the dialog's menu bar is about to open.
    virtual void OnMenuOpening() {}

protected:
    ~cIJXPlainDialogOwner() = default;
};

class cJXPlainDialog : public cJXWin {
public:
    static constexpr int32_t kBorder = 3;
    static constexpr int32_t kCaptionHeight = 18;
    static constexpr int32_t kCloseBoxSize = 14;
    static constexpr int32_t kGripSize = 12;
    // The font of the caption and of every control the owner makes (face index and size).
    static constexpr int32_t kPlainFontFace = 1;
    static constexpr int32_t kPlainFontSize = 12;

    explicit cJXPlainDialog(cIJXPlainDialogOwner* owner);
    ~cJXPlainDialog() override;

    // Sizes the window around a client area of this size.
    void SetClientSize(int32_t width, int32_t height);
    // The offset of the client area inside the window.
    static int32_t ClientLeft() { return kBorder; }
    static int32_t ClientTop() { return kBorder + kCaptionHeight; }
    void SetResizable(bool on) { mResizable = on; }
    bool IsResizable() const { return mResizable; }
    // The owner is gone: notices are dropped.
    void ForgetOwner() { mOwner = nullptr; }
    // The text font of the plain look (black); null without a font system.
    cJXFont* GetPlainFont() const { return mFont; }

    // The close box and the grip, in window coordinates.
    JXRect CloseBoxRect();
    JXRect GripRect();
    // Moves the focus to the next (or previous) control, a line edit's text all selected; false when
    // there is none.
    bool FocusNextControl(bool backwards);
    // The button, check box or list that Tab reached and the keys now go to; null when none (or a field
    // holds the keys).
    cIJXWin* GetTabbedControl() const;

    // The control that takes the keys first (a line input), once the dialog has the focus.
    void SetInitialFocus(cIJXWin* control) { mInitialFocus = control; }

    bool Paint() override;
    // A press on a greyed control (or a move over one) changes nothing but bringing this window to the
    // front; anything else is routed as in any window.
    bool RouteInputEvent(JXMessage* event) override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnChar(uint32_t character) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnNotify(uintptr_t code, uintptr_t parameter) override;

private:
    enum class Drag { None, Move, Resize, Close };

    bool ForwardToInitialFocus(const JXMessage& event);
    // A key for the control Tab reached; false when none holds the keys or the key is not its.
    bool KeyForTabbedControl(uint32_t key, uint32_t modifiers);

    cIJXPlainDialogOwner* mOwner;
    cJXFont* mFont = nullptr;
    cIJXWin* mInitialFocus = nullptr;
    // The control Tab reached that cannot hold the focus itself (checked against the children when used).
    cIJXWin* mTabbed = nullptr;
    bool mResizable = false;
    Drag mDrag = Drag::None;
    int32_t mDragX = 0;
    int32_t mDragY = 0;
};

// Plain-look drawing shared by the editor's windows and controls.
namespace jxplain {
// A raised (or sunken) bevel around `rect`, its face filled grey.
void DrawBevel(cIJXBuffer* buffer, const JXRect& rect, bool sunken, bool fillFace);
uint32_t Grey(cIJXBuffer* buffer);
// A check box's square: white (grey while pressed or disabled), sunken twice, with a tick when ticked.
void DrawCheckBox(cIJXBuffer* buffer, const JXRect& rect, bool ticked, bool greyFace, bool enabled);
}  // namespace jxplain
