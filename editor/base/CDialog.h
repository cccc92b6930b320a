// The editor's dialog base: a dialog template made into a plain-look window of the framework with its
// controls, on the editor's desktop. Modeless (Create) or modal (DoModal); OnInitDialog moves the
// fields into the controls by data exchange, OnOK moves them back and ends with IDOK, OnCancel ends
// with IDCANCEL. Buttons and check boxes reach OnCommand with their ids; list boxes tell of their
// selection and of double clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/gfx/controls/cJXPlainDialog.h"
#include "host/Messages.h"

class CDialog;
class cJXFont;
struct DialogTemplate;
struct DialogControlTemplate;

// The most items a dialog's drop-down list shows at once; it scrolls to the others.
constexpr int32_t kDialogDropRows = 12;

// The direction of one data exchange: into the controls, or (save) out of them.
struct CDataExchange {
    CDialog* dialog;
    bool saveAndValidate;
};

// A text field bound to a control's text; a flag bound to a check box.
void DDX_Text(CDataExchange* dx, uint32_t id, std::string& value);
void DDX_Check(CDataExchange* dx, uint32_t id, int32_t& value);

class CDialog : private cIJXPlainDialogOwner {
public:
    explicit CDialog(uint32_t templateId);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Makes the window on the desktop and shows it; false without the template or a place for it.
    bool Create();
    // Runs the dialog modally (the game held meanwhile) and answers the EndDialog result; -1 when it
    // could not be made.
    int32_t DoModal();
    // Ends a modal run with `result`; a modeless dialog's window goes.
    void EndDialog(int32_t result);
    // The modeless window goes (nothing for a dialog without one).
    void DestroyWindow();
    // Shows the window, brings it to the front with the keyboard focus and redraws it (nothing without one).
    void ShowOnTop();

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // A button of the dialog was clicked: IDOK OnOK, IDCANCEL OnCancel; true when it was used.
    virtual bool OnCommand(uint32_t id);
    virtual void DoDataExchange(CDataExchange* dx) {}
    // The user changed the text of the line input `id` / it lost the focus (never for the program's own
    // changes).
    virtual void OnEditChange(uint32_t id) {}
    virtual void OnEditKillFocus(uint32_t id) {}
    // Any other notice of a control (a list's selection, a double click, a header click, a choice).
    virtual void OnControlNotify(uint32_t id, uint32_t code) {}
    // The control of a Custom template entry, made by the dialog; null leaves an empty text there.
    virtual cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) { return nullptr; }
    // The resize grip changed the client area's size.
    virtual void OnSize() {}
    // The user changed the selection of the list box `id`, or double-clicked one of its rows.
    virtual void OnListSelection(uint32_t id) {}
    virtual void OnListDoubleClick(uint32_t id) {}
    // A message for the editor's desktop while the focus is in this modeless dialog, before the dialog
    // sees it; nonzero when used (a dialog's own accelerators).
    virtual int PreTranslateMessage(MSG* msg) { return 0; }
    // The close box: a modal dialog cancels, a modeless one goes.
    virtual void OnClose();
    // The modeless window is gone (the place where self-owning dialogs delete themselves).
    virtual void PostNcDestroy() {}

    bool UpdateData(bool saveAndValidate);
    cIJXWin* GetDlgItem(uint32_t id) const;
    void SetDlgItemText(uint32_t id, const std::string& text);
    std::string GetDlgItemText(uint32_t id) const;
    void CheckDlgButton(uint32_t id, bool checked);
    bool IsDlgButtonChecked(uint32_t id) const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    // The items of a list box, combo box or drop-down list `id`. Indices outside the items select
    // nothing (-1); text of a missing item is empty.
    void ResetItems(uint32_t id);
    void AddItem(uint32_t id, const std::string& text);
    int32_t GetItemCount(uint32_t id) const;
    std::string GetItemText(uint32_t id, int32_t index) const;
    void SelectItem(uint32_t id, int32_t index);
    int32_t GetSelectedItem(uint32_t id) const;

    cJXPlainDialog* GetWindow() const { return mWindow; }
    uint32_t GetTemplateId() const { return mTemplateId; }
    bool IsModal() const { return mModal; }

    // Called once each modal dialog's window is made and initialised, just before its run (the
    // tests' driver acts through it); null: none.
    using ModalStartHook = std::function<void(CDialog&)>;
    static void SetModalStartHook(ModalStartHook hook);
    // Called with each modal dialog whose run has ended, before its window goes; null: none.
    static void SetModalEndHook(ModalStartHook hook);
    // The editor stops: every modal run ends with IDCANCEL and every modeless window goes.
    static void CloseAll();
    // Hands `msg` to the modeless dialog holding the focus (PreTranslateMessage); 0 when none used it.
    static int PreTranslateForFocus(MSG* msg);

private:
    bool BuildWindow();
    void ForgetWindow();

    void OnControlNotice(cIJXWin* control, uint32_t code) override;
    void OnDialogKey(uint32_t key) override;
    void OnCloseBox() override;
    void OnResized() override { OnSize(); }

    uint32_t mTemplateId;
    const DialogTemplate* mTemplate = nullptr;
    cJXPlainDialog* mWindow = nullptr;
    cIJXWin* mParent = nullptr;
    std::map<uint32_t, cIJXWin*> mControls;
    uint32_t mDefaultButton = 0;
    bool mModal = false;
    bool mEnding = false;
};
