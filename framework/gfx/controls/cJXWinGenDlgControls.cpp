// The generic dialog's factories of the texts, bitmaps, sliders, lists and editors.
#include "framework/gfx/controls/cJXWinGenDlg.h"

#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXSpinnerWindow.h"
#include "framework/gfx/controls/cJXTextEditWindow.h"
#include "framework/gfx/controls/cJXWinBMP.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinSlider.h"
#include "framework/gfx/controls/cJXWinText.h"

// Takes the same steps as Place, with the bitmap set before the window becomes a child.
cIJXWin* cJXWinGenDlg::CreateBitmapWindow(const JXRect& rect, cIJXBuffer* bitmap) {
    auto* window = new cJXWinBMP();
    window->SetID(NewControlId());
    window->SetRect(rect);
    window->SetBitmap(bitmap);
    AddChild(window);
    return window;
}

cIJXWin* cJXWinGenDlg::CreateText(const JXRect& rect, const cIJXString& text, int32_t alignment, bool transparent) {
    auto* label = new cJXWinText();
    label->SetID(NewControlId());
    label->SetRect(rect);
    label->SetCaption(cQLString(text));
    // The label gets the dialog font held at this moment; a later SetDialogFont does not update
    // labels already made. The same holds for the other factories that pass GetDialogFont. Before
    // Create the font is null unless one was set.
    label->SetFont(GetDialogFont());
    label->SetAlignment(alignment);
    label->SetFlag(kJXTextPassInput, true);
    label->SetWindowFlag(kJXWinRaisable, false);
    label->SetOpaque(!transparent);
    // The fill colour is set for transparent labels too, so one that is made opaque later already
    // has it.
    label->SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
    AddChild(label);
    // Sent behind its siblings, so that a control overlapping the label stays in front of it.
    SendChildToBack(label);
    return label;
}

cIJXWin* cJXWinGenDlg::PlaceSlider(cIJXWin* slider, const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                                   uint32_t id) {
    slider->SetID(id);
    slider->SetRect(rect);
    // The cast is unchecked: the window passed in must really be a cJXWinSlider. Scrollbars come
    // through here as well, so they have to be of that class too.
    auto* control = static_cast<cJXWinSlider*>(slider);
    // The range goes in before the value, so SetValue meets the slider with its final limits. The
    // slider becomes a child only once it is fully set up.
    control->SetMin(minimum);
    control->SetMax(maximum);
    control->SetValue(value);
    AddChild(slider);
    return slider;
}

cIJXWin* cJXWinGenDlg::CreateSlider(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                                    int32_t orientation) {
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    // Any orientation other than kJXVertical gives a horizontal slider. The id 0 is a placeholder
    // that PlaceSlider overwrites; the scrollbar factory works the same way.
    cIJXWin* slider = orientation == kJXVertical ? look->CreateVerticalSlider(0, cQLString("Vertical Slider"))
                                                 : look->CreateHorizontalSlider(0, cQLString("Horizontal Slider"));
    return PlaceSlider(slider, rect, minimum, maximum, value, NewControlId());
}

cIJXWin* cJXWinGenDlg::CreateScrollbar(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                                       int32_t orientation) {
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    cIJXWin* bar = orientation == kJXVertical ? look->CreateVerticalScrollbar(0, cQLString("Vertical Scrollbar"))
                                              : look->CreateHorizontalScrollbar(0, cQLString("Horizontal Scrollbar"));
    return PlaceSlider(bar, rect, minimum, maximum, value, NewControlId());
}

cIJXWin* cJXWinGenDlg::CreateSliderControl(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                                           int32_t orientation, uint32_t id, const cIJXString& name) {
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    cIJXWin* slider =
        orientation == kJXVertical ? look->CreateVerticalSlider(0, name) : look->CreateHorizontalSlider(0, name);
    // The caller's id is used unchanged, so keeping it distinct is up to the caller. With id 0, a
    // click notification from this control would end the dialog's modal run.
    return PlaceSlider(slider, rect, minimum, maximum, value, id);
}

cIJXWin* cJXWinGenDlg::CreateListBox(const JXRect& rect) {
    auto* list = new cJXListBoxWindow(false);
    // Font and fill colour are set before Place, so the list is complete when it joins the dialog.
    list->SetFont(GetDialogFont());
    list->SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
    return Place(list, rect);
}

cIJXWin* cJXWinGenDlg::CreateLineInput(const JXRect& rect) {
    auto* field = new cJXLineInputWindow(true);
    field->SetFont(GetDialogFont());
    field->SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
    return Place(field, rect);
}

cIJXWin* cJXWinGenDlg::CreateSpinner(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value) {
    // Display mode 2: the value changes with the steps and is drawn right-aligned.
    return Place(new cJXSpinnerWindow(minimum, maximum, value, 2), rect);
}

cIJXWin* cJXWinGenDlg::CreateCombo(const JXRect& rect, bool editable) {
    auto* combo = new cJXWinCombo(editable);
    combo->SetFont(GetDialogFont());
    combo->SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
    return Place(combo, rect);
}

// Same steps as CreateCombo, but the object made is a cJXWinPie.
cIJXWin* cJXWinGenDlg::CreatePie(const JXRect& rect, bool editable) {
    auto* pie = new cJXWinPie(editable);
    pie->SetFont(GetDialogFont());
    pie->SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
    return Place(pie, rect);
}

cIJXWin* cJXWinGenDlg::CreateTextEdit(const JXRect& rect, const cIJXString& text) {
    auto* editor = new cJXTextEditWindow(0);
    // The caption serves as the editor's own copy of the text, and SetText below reads its
    // characters from there. The pointer therefore does not depend on the caller's string.
    editor->SetCaption(cQLString(text));
    editor->SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
    editor->SetFont(GetDialogFont());
    const auto length = static_cast<uint32_t>(editor->GetCaption().GetLength());
    // An empty text skips SetText, leaving the editor as constructed.
    if (length > 0)
        editor->SetText(editor->GetCaption().GetCString(), length);
    return Place(editor, rect);
}
