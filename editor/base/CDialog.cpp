/*
 * Turns a dialog template into a window with child controls, runs it modally or modelessly, and
 * carries texts, check states and list items between the controls and the derived dialog. Create
 * and DoModal both go through BuildWindow and then OnInitDialog. What the user does comes back
 * through OnControlNotice, OnDialogKey and OnCloseBox, which pass it to the virtual handlers.
 * mWindow is set just while a window is attached, and the paths that destroy the window detach it
 * with ForgetWindow first. The dialog objects share one list, which CloseAll and
 * PreTranslateForFocus search.
 */
#include "editor/base/CDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/app/EditorGameHost.h"
#include "editor/base/CMultiLineEdit.h"
#include "editor/base/DialogParent.h"
#include "editor/base/DialogTemplate.h"
#include "editor/base/EditorListBox.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cIJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinText.h"
#include "host/MessageBox.h"
#include "host/VirtualKeys.h"

namespace {

// A drop-down list's items written in its template, one a line.
void AddTemplateItems(cJXWinCombo* combo, const char* text) {
    // "A\nB" gives the items A and B. A break at the very end adds no empty item, because the loop
    // stops at the terminator, but two breaks in a row do. A null text adds nothing.
    for (const char* start = text; start != nullptr && *start != '\0';) {
        const char* end = std::strchr(start, '\n');
        const std::string item = end != nullptr ? std::string(start, end) : std::string(start);
        combo->InsertItem(cQLString(item.c_str()), kJXListEnd);
        start = end != nullptr ? end + 1 : nullptr;
    }
}

constexpr int32_t kCheckBoxSize = 13;

// Every dialog object alive, for CloseAll.
std::vector<CDialog*>& LiveDialogs() {
    // Made at the first call, so a dialog constructed during static initialisation can already
    // enter itself.
    static std::vector<CDialog*> dialogs;
    return dialogs;
}

CDialog::ModalStartHook& StartHook() {
    static CDialog::ModalStartHook hook;
    return hook;
}

CDialog::ModalStartHook& EndHook() {
    static CDialog::ModalStartHook hook;
    return hook;
}

// The game holds for a modal run and runs again after it, also when the run ends by an exception.
class GameHold {
public:
    // The host is fetched once and kept, so the release goes to the same host that was held.
    GameHold() : mHost(GetEditorGameHost()) {
        if (mHost != nullptr)
            mHost->HoldGame();
    }
    ~GameHold() {
        if (mHost != nullptr)
            mHost->ReleaseGame();
    }
    // A copy would release the game a second time for one hold.
    GameHold(const GameHold&) = delete;
    GameHold& operator=(const GameHold&) = delete;

private:
    IEditorGameHost* mHost;
};

// Acts on the items of a list box or of a combo box (both keep them alike); `otherwise` for any other
// control.
template <typename Result, typename Action>
Result WithItems(cIJXWin* control, Result otherwise, Action action) {
    // The action is a generic lambda compiled once for each of the two classes, so it may use only
    // members that both have under the same names. A null control fails both casts and ends at
    // `otherwise`, which lets callers pass GetDlgItem's answer unchecked.
    if (auto* list = dynamic_cast<cJXListBoxWindow*>(control))
        return action(list);
    if (auto* combo = dynamic_cast<cJXWinCombo*>(control))
        return action(combo);
    return otherwise;
}

}  // namespace

// One call in DoDataExchange serves both directions. When saving, an id without a control empties
// `value`, because GetDlgItemText answers an empty string for it.
void DDX_Text(CDataExchange* dx, uint32_t id, std::string& value) {
    if (dx->saveAndValidate)
        value = dx->dialog->GetDlgItemText(id);
    else
        dx->dialog->SetDlgItemText(id, value);
}

// A saved flag is 0 or 1 whatever it was before: 5 checks the box and comes back as 1.
void DDX_Check(CDataExchange* dx, uint32_t id, int32_t& value) {
    if (dx->saveAndValidate)
        value = dx->dialog->IsDlgButtonChecked(id) ? 1 : 0;
    else
        dx->dialog->CheckDlgButton(id, value != 0);
}

// A dialog is listed from construction to destruction, with or without a window, so code that
// walks the list has to test mWindow.
CDialog::CDialog(uint32_t templateId) : mTemplateId(templateId) {
    LiveDialogs().push_back(this);
}

// Unlike DestroyWindow, this also removes the window of a modal dialog and does not call
// PostNcDestroy. The pointer is copied first because ForgetWindow clears mWindow.
CDialog::~CDialog() {
    std::erase(LiveDialogs(), this);
    if (mWindow != nullptr) {
        cJXPlainDialog* window = mWindow;
        ForgetWindow();
        if (gWinMgr != nullptr && gWinMgr->IsLiveWindow(window))
            gWinMgr->DestroyWindow(window);
    }
}

void CDialog::SetModalStartHook(ModalStartHook hook) {
    StartHook() = std::move(hook);
}

void CDialog::SetModalEndHook(ModalStartHook hook) {
    EndHook() = std::move(hook);
}

// Each pass closes one dialog and then searches again from the start. The guard allows one pass
// more than there were dialogs at the beginning, four for three, so dialogs that open others while
// closing cannot keep the loop running for ever.
void CDialog::CloseAll() {
    // Closing one may delete others (a window that owns dialogs): each is looked up again.
    for (size_t guard = LiveDialogs().size() + 1; guard > 0; --guard) {
        const std::vector<CDialog*> dialogs = LiveDialogs();
        CDialog* open = nullptr;
        for (CDialog* dialog : dialogs) {
            // A modal dialog whose end is already posted keeps its window until its run returns.
            // It is passed over here; otherwise each pass would pick it again and the dialogs
            // after it would stay open.
            if (dialog->mWindow != nullptr && !(dialog->mModal && dialog->mEnding)) {
                open = dialog;
                break;
            }
        }
        if (open == nullptr)
            return;
        if (open->mModal)
            open->EndDialog(IDCANCEL);
        else
            open->DestroyWindow();
    }
}

// Makes the window and its controls but does not put them on the desktop: Create adds the window
// itself and DoModal hands it to RunModal. It fails before anything is made, so a false answer
// leaves nothing to clean up. mWindow is set only at the end, so CreateCustomControl runs while
// GetWindow is still null and GetDlgItem finds just the controls that come earlier in the
// template.
bool CDialog::BuildWindow() {
    mTemplate = FindDialogTemplate(mTemplateId);
    mParent = EditorWindowParent();
    if (mTemplate == nullptr || mParent == nullptr || gWinMgr == nullptr)
        return false;
    auto* window = new cJXPlainDialog(this);
    window->SetCaption(cQLString(mTemplate->caption));
    // The size is set before the place, since the centring reads the window's own width and
    // height. On a desktop 800 wide, a window 300 wide lands at 250, while one 1000 wide would
    // land at -100 and is held at 0.
    window->SetClientSize(mTemplate->width, mTemplate->height);
    // Centred on the desktop, never above or left of it.
    window->MoveTo(std::max(0, (mParent->GetWidth() - window->GetWidth()) / 2),
                   std::max(0, (mParent->GetHeight() - window->GetHeight()) / 2));
    cJXFont* font = window->GetPlainFont();
    // SetUserValue carries these colours to the controls: white for fields and combo boxes, grey
    // for texts.
    const uint32_t white = window->MakeColor(255, 255, 255);
    const uint32_t grey = window->MakeColor(192, 192, 192);
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    cIJXWin* firstField = nullptr;
    // Both are reset for each build, because the same dialog object can be shown again after its
    // window has gone.
    mControls.clear();
    mDefaultButton = 0;
    for (const DialogControlTemplate& c : mTemplate->controls) {
        // Template places count from the corner of the client area, so the client offsets are
        // added to all four edges; the control's size stays the same.
        const JXRect rect{c.rect.left + cJXPlainDialog::ClientLeft(), c.rect.top + cJXPlainDialog::ClientTop(),
                          c.rect.right + cJXPlainDialog::ClientLeft(), c.rect.bottom + cJXPlainDialog::ClientTop()};
        cIJXWin* control = nullptr;
        if (c.kind == DialogControlKind::Custom)
            control = CreateCustomControl(c, font);
        // A custom control the dialog did not make stands as a text.
        const DialogControlKind kind = control != nullptr                    ? DialogControlKind::Custom
                                       : c.kind == DialogControlKind::Custom ? DialogControlKind::Static
                                                                             : c.kind;
        switch (kind) {
            // Already made above; it still gets its id, place and parent after the switch like the
            // other kinds.
            case DialogControlKind::Custom:
                break;
            case DialogControlKind::Static: {
                auto* text = new cJXWinText();
                text->SetCaption(cQLString(c.text));
                text->SetFont(font);
                text->SetAlignment(kJXTextAlignLeft);
                text->SetFlag(kJXTextWrap, true);
                text->SetFlag(kJXTextPassInput, true);
                text->SetOpaque(true);
                text->SetUserValue(grey);
                control = text;
                break;
            }
            case DialogControlKind::Edit: {
                auto* field = new cJXLineInputWindow(true);
                field->SetFont(font);
                field->SetUserValue(white);
                field->SetTextChars(c.text);
                control = field;
                // The first editable field in template order gets the initial focus, be it of one
                // line or several. Read-only fields, lists and buttons do not count, and without
                // an editable field this stays null.
                if (firstField == nullptr)
                    firstField = field;
                break;
            }
            case DialogControlKind::MultiLineEdit: {
                auto* box = new CMultiLineEdit();
                box->SetFont(font);
                box->SetUserValue(white);
                box->SetDialogText(c.text);
                control = box;
                if (firstField == nullptr)
                    firstField = box;
                break;
            }
            case DialogControlKind::ReadOnlyEdit: {
                auto* field = new cJXLineInputWindow(false);
                field->SetFont(font);
                field->SetUserValue(white);
                field->SetTextChars(c.text);
                control = field;
                break;
            }
            case DialogControlKind::Button:
            case DialogControlKind::DefaultButton: {
                // The cast is not checked at run time, so the look's CreatePushButton has to
                // return a cJXWinBtn; the same holds for CreateCheck below.
                auto* button = static_cast<cJXWinBtn*>(look->CreatePushButton(c.id, cQLString(c.text)));
                button->SetBitmap(nullptr);
                button->SetPlainLook(true);
                button->SetFont(font);
                // The font comes from the window and is shared by the controls, so no button may
                // own it.
                button->SetFontOwned(false);
                control = button;
                // This is the id that Return sends in OnDialogKey. If a template has several
                // default buttons, the last one counts.
                if (c.kind == DialogControlKind::DefaultButton)
                    mDefaultButton = c.id;
                break;
            }
            case DialogControlKind::Check: {
                auto* check = static_cast<cJXWinCheck*>(look->CreateCheck(c.id, cQLString(c.text)));
                check->SetFont(font);
                control = check;
                break;
            }
            case DialogControlKind::ListBox: {
                auto* list = new cJXListBoxWindow(false);
                SetUpEditorListBox(list, font);
                control = list;
                break;
            }
            case DialogControlKind::ComboBox:
            case DialogControlKind::DropDownList: {
                auto* combo = new cJXWinCombo(c.kind == DialogControlKind::ComboBox);
                // A dialog's combo box tells it of a choice naming its control id, as a Windows one
                // does with CBN_SELCHANGE through WM_COMMAND; the game's own boxes tell with no control,
                // and a dialog with two lists could not tell which one was chosen in.
                combo->NameSelfInNotices();
                // A dialog's drop-down opens as a Windows one does: a dozen items and a scroll bar for the
                // rest, rather than every item the screen can hold (the catalogue's primitives ran 650
                // pixels down the screen).
                combo->SetDropRows(kDialogDropRows);
                combo->SetFont(font);
                combo->SetUserValue(white);
                control = combo;
                // Only a drop-down list takes its items from the template's text; a combo box gets
                // none here.
                if (c.kind == DialogControlKind::DropDownList)
                    AddTemplateItems(combo, c.text);
                break;
            }
        }
        control->SetID(c.id);
        // The controls keep the template's order: a press brings the dialog to the front, never one
        // control over the others (a backdrop laid behind them would cover them all).
        control->SetFlag(kJXWinRaisable, false);
        control->SetRect(rect);
        window->AddChild(control);
        if (auto* box = dynamic_cast<CMultiLineEdit*>(control))
            box->AttachScrollBar();
        if (auto* check = dynamic_cast<cJXWinCheck*>(control); check != nullptr && check->GetButton() != nullptr) {
            // The check box sizes itself at creation from its box's bitmap, which the plain look has not:
            // left at no size it took no clicks, so it gets the template's place back.
            check->SetRect(rect);
            // The plain look's box: a small bevel at the left, centred on the line.
            cJXWinTogglePushBtn* box = check->GetButton();
            box->SetBitmap(nullptr);
            box->SetPlainLook(true);
            box->SetCheckMarkLook(true);
            // The place is relative to the check control, not to the window. In a control 20 high
            // the top is (20 - 13) / 2 = 3, so the box covers rows 3 up to 16.
            const int32_t top = (rect.bottom - rect.top - kCheckBoxSize) / 2;
            box->SetRect(JXRect{0, top, kCheckBoxSize, top + kCheckBoxSize});
        }
        // Controls with id 0 or 0xFFFF are left out, so GetDlgItem cannot find them. Of two
        // controls with the same other id, the later one is found.
        if (c.id != 0 && c.id != 0xFFFF)
            mControls[c.id] = control;
    }
    window->SetInitialFocus(firstField);
    mWindow = window;
    return true;
}

// Cuts the tie on both sides but destroys nothing. Callers that still have to destroy the window
// copy mWindow before calling this. The control pointers go as well, since the controls are
// children of that window.
void CDialog::ForgetWindow() {
    // The window may be gone already, with the desktop's tree.
    if (mWindow != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(mWindow))
        mWindow->ForgetOwner();
    mWindow = nullptr;
    mControls.clear();
}

// With a window already open this is a success that changes nothing; ShowOnTop is the call that
// raises it.
bool CDialog::Create() {
    if (mWindow != nullptr)
        return true;
    if (!BuildWindow())
        return false;
    mModal = false;
    // A window the desktop did not take has no parent to destroy it, so it is destroyed here.
    // PostNcDestroy is not called on this path, so a dialog that deletes itself there is still
    // alive when its caller gets false.
    if (!mParent->AddChild(mWindow)) {
        cJXPlainDialog* window = mWindow;
        ForgetWindow();
        gWinMgr->DestroyWindow(window);
        return false;
    }
    OnInitDialog();
    gWinMgr->SetFocusWindow(mWindow);
    return true;
}

// Returns only when the run has ended. A dialog that already has a window also answers -1, so a
// derived dialog that ends with -1 itself cannot be told from one that did not start.
int32_t CDialog::DoModal() {
    if (mWindow != nullptr || !BuildWindow())
        return -1;
    mModal = true;
    // Stays true after a run, so it is cleared for each new one; otherwise EndDialog would return
    // at once and a second run could not be ended through it.
    mEnding = false;
    OnInitDialog();
    if (StartHook())
        StartHook()(*this);
    int32_t result = -1;
    {
        // The hold ends with this block, so the game is released before the end hook runs and
        // before the window goes.
        GameHold hold;
        result = gWinMgr->RunModal(mParent, mWindow);
    }
    if (EndHook())
        EndHook()(*this);
    // After this the controls can no longer be read, so a caller of DoModal takes the results from
    // the dialog's fields, which OnOK filled while the window was there.
    cJXPlainDialog* window = mWindow;
    ForgetWindow();
    mModal = false;
    if (gWinMgr->IsLiveWindow(window))
        gWinMgr->DestroyWindow(window);
    return result;
}

// For a modal dialog this only posts the end: the window and its controls stay until RunModal
// returns. A modeless window goes at once, `result` is dropped, and PostNcDestroy may delete the
// dialog, so the caller must not touch it afterwards.
void CDialog::EndDialog(int32_t result) {
    if (mWindow == nullptr)
        return;
    if (mModal) {
        // Once: a second end before the run sees the first would be seen by nobody.
        if (mEnding)
            return;
        mEnding = true;
        // Cast to cIJXWin* before it becomes a plain number, so that reading it back as a cIJXWin*
        // gives the right address even if that base lies at an offset in the window's class.
        gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(mWindow)),
                           static_cast<LPARAM>(result));
        return;
    }
    DestroyWindow();
}

// A modal dialog is left alone, as its window is in use by the run and DoModal destroys it
// afterwards.
void CDialog::DestroyWindow() {
    if (mWindow == nullptr || mModal)
        return;
    cJXPlainDialog* window = mWindow;
    ForgetWindow();
    if (gWinMgr->IsLiveWindow(window))
        gWinMgr->DestroyWindow(window);
    // Must stay last: an override may delete this object, so no member may be used after it.
    PostNcDestroy();
}

void CDialog::ShowOnTop() {
    if (mWindow == nullptr)
        return;
    mWindow->Show();
    mWindow->BringToFront();
    if (gWinMgr != nullptr)
        gWinMgr->SetFocusWindow(mWindow);
    mWindow->InvalidateWithAncestors();
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

// The fields are filled before the end is posted, so they hold the new values when DoModal returns
// IDOK. OnCancel skips the exchange and leaves the fields as they were.
void CDialog::OnOK() {
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Button clicks, Escape and Return all arrive here. An override that does not pass IDOK and
// IDCANCEL on to this version takes over what those keys and buttons do.
bool CDialog::OnCommand(uint32_t id) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

// A modeless dialog goes without OnCancel, so work put in an OnCancel override is not done when
// its close box is used.
void CDialog::OnClose() {
    if (mModal)
        OnCancel();
    else
        DestroyWindow();
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx{this, saveAndValidate};
    DoDataExchange(&dx);
    return true;
}

// Also null once the window has gone, because ForgetWindow empties the map; the item and text
// methods rely on this to do nothing then.
cIJXWin* CDialog::GetDlgItem(uint32_t id) const {
    const auto it = mControls.find(id);
    return it != mControls.end() ? it->second : nullptr;
}

// The two kinds of edit control keep their text apart from the caption, so each has its own
// setter; any other control shows its caption. GetDlgItemText has to make the same distinction, or
// a text would not come back as it was set.
void CDialog::SetDlgItemText(uint32_t id, const std::string& text) {
    cIJXWin* control = GetDlgItem(id);
    if (control == nullptr)
        return;
    if (auto* field = dynamic_cast<cJXLineInputWindow*>(control))
        field->SetTextChars(text.c_str());
    else if (auto* box = dynamic_cast<CMultiLineEdit*>(control))
        box->SetDialogText(text);
    else
        control->SetCaption(cQLString(text.c_str()));
    control->Invalidate();
}

std::string CDialog::GetDlgItemText(uint32_t id) const {
    cIJXWin* control = GetDlgItem(id);
    if (control == nullptr)
        return std::string();
    if (auto* box = dynamic_cast<CMultiLineEdit*>(control))
        return box->GetDialogText();
    const cQLString& text = dynamic_cast<cJXLineInputWindow*>(control) != nullptr
                                ? static_cast<cJXLineInputWindow*>(control)->GetTextRef()
                                : control->GetCaption();
    return std::string(text.GetData(), text.GetLength());
}

void CDialog::CheckDlgButton(uint32_t id, bool checked) {
    if (auto* check = dynamic_cast<cJXWinCheck*>(GetDlgItem(id))) {
        check->SetChecked(checked);
        // The box shows the state too: its button toggles with each click from the state it shows.
        if (check->GetButton() != nullptr)
            check->GetButton()->SetToggleState(checked ? cJXWinTogglePushBtn::kDown : cJXWinTogglePushBtn::kUp);
    }
}

// An id that is missing or belongs to another kind of control counts as unchecked.
bool CDialog::IsDlgButtonChecked(uint32_t id) const {
    auto* check = dynamic_cast<cJXWinCheck*>(GetDlgItem(id));
    return check != nullptr && check->IsChecked();
}

void CDialog::SetWindowText(const std::string& text) {
    if (mWindow != nullptr) {
        mWindow->SetCaption(cQLString(text.c_str()));
        mWindow->Invalidate();
    }
}

std::string CDialog::GetWindowText() const {
    if (mWindow == nullptr)
        return std::string();
    const cQLString& caption = mWindow->GetCaption();
    return std::string(caption.GetData(), caption.GetLength());
}

// The action answers true just to show that a list or combo box was found, so the second
// GetDlgItem cannot be null.
void CDialog::ResetItems(uint32_t id) {
    if (WithItems(GetDlgItem(id), false, [](auto* items) {
            items->RemoveAll();
            return true;
        }))
        GetDlgItem(id)->Invalidate();
}

// Redrawn only when the control reports that it took the item.
void CDialog::AddItem(uint32_t id, const std::string& text) {
    if (WithItems(GetDlgItem(id), false,
                  [&](auto* items) { return items->InsertItem(cQLString(text.c_str()), kJXListEnd); }))
        GetDlgItem(id)->Invalidate();
}

int32_t CDialog::GetItemCount(uint32_t id) const {
    return WithItems(GetDlgItem(id), 0, [](auto* items) { return static_cast<int32_t>(items->GetCount()); });
}

std::string CDialog::GetItemText(uint32_t id, int32_t index) const {
    return WithItems(GetDlgItem(id), std::string(), [&](auto* items) {
        cQLString text;
        return items->GetItemText(index, &text) ? std::string(text.GetData(), text.GetLength()) : std::string();
    });
}

void CDialog::SelectItem(uint32_t id, int32_t index) {
    // With three items, 0 to 2 pass and 3 or -7 becomes -1, which clears the selection. A missing
    // control has 0 items, so no index passes for it.
    const bool inside = index >= 0 && index < GetItemCount(id);
    if (WithItems(GetDlgItem(id), false, [&](auto* items) { return items->Select(inside ? index : -1, false); }))
        GetDlgItem(id)->Invalidate();
}

int32_t CDialog::GetSelectedItem(uint32_t id) const {
    return WithItems(GetDlgItem(id), -1, [](auto* items) { return static_cast<int32_t>(items->GetSelection()); });
}

// The focus counts as being in a dialog when it is on the window itself or on a control at any
// depth below it. Modal dialogs are skipped.
int CDialog::PreTranslateForFocus(MSG* msg) {
    if (gWinMgr == nullptr || gWinMgr->GetFocusWindow() == nullptr)
        return 0;
    cIJXWin* focus = gWinMgr->GetFocusWindow();
    for (CDialog* dialog : LiveDialogs()) {
        cIJXWin* window = dialog->mWindow;
        // The first match decides, even with 0. Returning at once also matters because the handler
        // may open or close dialogs, which changes the list this loop walks.
        if (window != nullptr && !dialog->mModal && (focus == window || focus->IsDescendantOf(window)))
            return dialog->PreTranslateMessage(msg);
    }
    return 0;
}

// Edits, lost focus and clicks stop at their own handler. Selections and double clicks go on to
// OnControlNotify as well: a selection in list 5 calls OnListSelection(5) and then
// OnControlNotify(5, code). A notice without a control is dropped, since the handlers are told an
// id.
void CDialog::OnControlNotice(cIJXWin* control, uint32_t code) {
    if (control != nullptr && code == kJXNotifyEdited) {
        OnEditChange(control->GetID());
        return;
    }
    if (control != nullptr && code == kJXNotifyFocusLost) {
        OnEditKillFocus(control->GetID());
        return;
    }
    if (control != nullptr && code == kJXNotifyListSelection)
        OnListSelection(control->GetID());
    if (control != nullptr && code == kJXNotifyDoubleClick)
        OnListDoubleClick(control->GetID());
    // A check box's click is a command too: the dialog hears that its box changed.
    if (code == kJXNotifyClicked && control != nullptr) {
        OnCommand(control->GetID());
        return;
    }
    if (control != nullptr)
        OnControlNotify(control->GetID(), code);
}

// The keys go through OnCommand, so an override sees them as clicks on those buttons. Return does
// nothing when the template has no default button.
void CDialog::OnDialogKey(uint32_t key) {
    if (key == VK_ESCAPE)
        OnCommand(IDCANCEL);
    else if (key == VK_RETURN && mDefaultButton != 0)
        OnCommand(mDefaultButton);
}

void CDialog::OnCloseBox() {
    OnClose();
}
