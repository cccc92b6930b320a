// Acts on the editor's modal dialogs as a user would, by control id: each modal dialog that starts
// takes the next list of acts, which become real input messages of the desktop's window (clicks at the
// controls' centres, keys, typed characters). A dialog that starts with no acts left is cancelled with
// Escape, and the test fails.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/CDialog.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "host/EditorDesktop.h"
#include "host/Messages.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

struct DialogAct {
    enum Kind { Click, Type, Key, CloseBox, Choose, Tick };
    Kind kind;
    uint32_t id = 0;    // Click, Type, Choose: the control
    std::string text;   // Type: replaces the field's text
    UINT key = 0;       // Key: the virtual key
    int32_t index = 0;  // Choose: the item
};

inline DialogAct ClickOn(uint32_t id) {
    return DialogAct{DialogAct::Click, id, "", 0};
}
inline DialogAct TypeInto(uint32_t id, std::string text) {
    return DialogAct{DialogAct::Type, id, std::move(text), 0};
}
inline DialogAct Press(UINT key) {
    return DialogAct{DialogAct::Key, 0, "", key};
}
inline DialogAct CloseIt() {
    return DialogAct{DialogAct::CloseBox, 0, "", 0};
}
// Chooses item `index` of a drop-down list as its list does (before any other act of the dialog).
inline DialogAct ChooseItem(uint32_t id, int32_t index) {
    return DialogAct{DialogAct::Choose, id, "", 0, index};
}

// Clicks the box of the check box `id` (its caption takes no clicks).
inline DialogAct TickBox(uint32_t id) {
    return DialogAct{DialogAct::Tick, id, "", 0};
}

class DialogDriver {
public:
    DialogDriver() {
        CDialog::SetModalStartHook([this](CDialog& dialog) { Start(dialog); });
    }
    ~DialogDriver() { CDialog::SetModalStartHook(nullptr); }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // The acts of the next modal dialog.
    void Next(std::vector<DialogAct> acts) { mQueue.push_back(std::move(acts)); }
    // The template ids of the modal dialogs that started, in order.
    const std::vector<uint32_t>& Started() const { return mStarted; }
    // What each started dialog showed in a control when it started (template id, control id).
    std::string ShownText(size_t index, uint32_t id) const {
        const auto& shown = mShown.at(index);
        for (const auto& [control, text] : shown) {
            if (control == id)
                return text;
        }
        return "<none>";
    }
    // The ids whose texts are recorded at each start.
    void Record(std::vector<uint32_t> ids) { mRecorded = std::move(ids); }
    // Called with each modal dialog as it starts, before its acts.
    void Inspect(std::function<void(CDialog&)> inspect) { mInspect = std::move(inspect); }

private:
    static void Post(UINT message, WPARAM wParam, LPARAM lParam) {
        PostMessageA(host::EditorDesktopWindow(), message, wParam, lParam);
    }
    static LPARAM Point(int32_t x, int32_t y) {
        return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
    }
    static void ClickAt(int32_t x, int32_t y) {
        Post(WM_MOUSEMOVE, 0, Point(x, y));
        Post(WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
        Post(WM_LBUTTONUP, 0, Point(x, y));
    }
    static void KeyPress(UINT key) {
        Post(WM_KEYDOWN, key, 1);
        Post(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }

    void Start(CDialog& dialog) {
        mStarted.push_back(dialog.GetTemplateId());
        std::vector<std::pair<uint32_t, std::string>> shown;
        for (uint32_t id : mRecorded)
            shown.emplace_back(id, dialog.GetDlgItem(id) != nullptr ? dialog.GetDlgItemText(id) : "<none>");
        mShown.push_back(std::move(shown));
        if (mInspect)
            mInspect(dialog);
        if (mQueue.empty()) {
            ADD_FAILURE() << "a dialog " << dialog.GetTemplateId() << " started with nothing to do";
            KeyPress(VK_ESCAPE);
            return;
        }
        const std::vector<DialogAct> acts = std::move(mQueue.front());
        mQueue.pop_front();
        cIJXWin* window = dialog.GetWindow();
        bool posted = false;
        for (const DialogAct& act : acts) {
            posted = posted || act.kind != DialogAct::Choose;
            switch (act.kind) {
                case DialogAct::Choose: {
                    // The drop-down list runs a modal loop of its own, which the acts posted before it
                    // would reach: a choice is made at once, as the list makes it, before those acts.
                    auto* combo = dynamic_cast<cJXWinCombo*>(dialog.GetDlgItem(act.id));
                    if (combo == nullptr || posted)
                        ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << ": no choice in " << act.id
                                      << (posted ? " after posted acts" : "");
                    else
                        combo->Select(act.index, true);
                    break;
                }
                case DialogAct::Click:
                case DialogAct::Type: {
                    cIJXWin* control = dialog.GetDlgItem(act.id);
                    if (control == nullptr) {
                        ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " has no control " << act.id;
                        break;
                    }
                    ClickAt(window->GetLeft() + control->GetLeft() + control->GetWidth() / 2,
                            window->GetTop() + control->GetTop() + control->GetHeight() / 2);
                    if (act.kind == DialogAct::Type) {
                        KeyPress(VK_END);
                        for (size_t i = dialog.GetDlgItemText(act.id).size(); i > 0; --i)
                            KeyPress(VK_BACK);
                        for (char c : act.text)
                            Post(WM_CHAR, static_cast<uint8_t>(c), 1);
                    }
                    break;
                }
                case DialogAct::Tick: {
                    auto* check = dynamic_cast<cJXWinCheck*>(dialog.GetDlgItem(act.id));
                    if (check == nullptr || check->GetButton() == nullptr) {
                        ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " has no check box " << act.id;
                        break;
                    }
                    cIJXWin* box = check->GetButton();
                    ClickAt(window->GetLeft() + check->GetLeft() + box->GetLeft() + box->GetWidth() / 2,
                            window->GetTop() + check->GetTop() + box->GetTop() + box->GetHeight() / 2);
                    break;
                }
                case DialogAct::Key:
                    KeyPress(act.key);
                    break;
                case DialogAct::CloseBox: {
                    auto* plain = dialog.GetWindow();
                    const JXRect box = plain->CloseBoxRect();
                    ClickAt(window->GetLeft() + (box.left + box.right) / 2,
                            window->GetTop() + (box.top + box.bottom) / 2);
                    break;
                }
            }
        }
    }

    std::deque<std::vector<DialogAct>> mQueue;
    std::vector<uint32_t> mStarted;
    std::vector<uint32_t> mRecorded;
    std::function<void(CDialog&)> mInspect;
    std::vector<std::vector<std::pair<uint32_t, std::string>>> mShown;
};
