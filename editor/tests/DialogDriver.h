// Acts on the editor's modal dialogs as a user would, by control id: each modal dialog that starts
// takes the next list of acts, which become real input messages of the desktop's window (clicks at the
// controls' centres, keys, typed characters). Typing that follows a click is posted once the click's
// notice has been handled, as a user types after seeing its effect. A dialog that starts with no acts
// left is cancelled with Escape, and the test fails; so does one that ends with acts left.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/CDialog.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "host/EditorDesktop.h"
#include "host/Messages.h"
#include "host/ThreadMessages.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

struct DialogAct {
    enum Kind { Click, Type, Key, CloseBox, Choose, Tick, Settle };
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

// Waits until what the acts before it set going is done (a dialog a click opened has ended), as a user
// waits to see it before the next act; a click is otherwise followed at once, as a double click is.
inline DialogAct Settled() {
    return DialogAct{DialogAct::Settle, 0, "", 0};
}

class DialogDriver {
public:
    DialogDriver() {
        Current() = this;
        CDialog::SetModalStartHook([this](CDialog& dialog) { Start(dialog); });
        CDialog::SetModalEndHook([this](CDialog& dialog) { End(dialog); });
    }
    ~DialogDriver() {
        CDialog::SetModalStartHook(nullptr);
        CDialog::SetModalEndHook(nullptr);
        Current() = nullptr;
    }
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
        mRunning.push_back(Running{&dialog, ++mSerial, std::move(mQueue.front()), 0});
        mQueue.pop_front();
        PostActs(mRunning.back());
    }

    // A running dialog and the acts it has still to get.
    struct Running {
        CDialog* dialog;
        uint32_t serial;
        std::vector<DialogAct> acts;
        size_t next;
    };

    static DialogDriver*& Current() {
        static DialogDriver* current = nullptr;
        return current;
    }

    void End(CDialog& dialog) {
        for (auto it = mRunning.begin(); it != mRunning.end(); ++it) {
            if (it->dialog != &dialog)
                continue;
            if (it->next < it->acts.size())
                ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " ended with " << it->acts.size() - it->next
                              << " acts left";
            mRunning.erase(it);
            return;
        }
    }

    // A click on a button posts its notice behind the input already posted: the acts after a click wait
    // until what the click set going is done (a refused OK keeps the dialog, a nested dialog has ended),
    // so that they reach the dialog in the state a user would see.
    static constexpr int kQuietRounds = 8;
    static void PostResume(uint32_t serial, int round) {
        PostMessageA(host::EditorDesktopWindow(), WM_TIMER, (static_cast<WPARAM>(serial) << 8) | round,
                     reinterpret_cast<LPARAM>(&DialogDriver::Resume));
    }
    static void Resume(HWND, UINT, UINT_PTR param, DWORD) {
        DialogDriver* driver = Current();
        const auto serial = static_cast<uint32_t>(param >> 8);
        const int round = static_cast<int>(param & 0xFF);
        if (driver == nullptr)
            return;
        auto& running = driver->mRunning;
        auto find = [&running, serial] {
            return std::find_if(running.begin(), running.end(),
                                [serial](const Running& r) { return r.serial == serial; });
        };
        auto it = find();
        if (it == running.end())
            return;  // the dialog ended: End said what it left
        // A nested dialog runs above it: its turn comes when that one has ended.
        if (&*it != &running.back()) {
            PostResume(serial, 0);
            return;
        }
        // The window manager hands the controls' notices over when the input is done, as it is now. A
        // notice may start a nested dialog, which runs to its end in there and changes the list: the
        // dialog is looked up again.
        gWinMgr->DeliverPostedMessages();
        it = find();
        if (it == running.end())
            return;
        if (&*it != &running.back()) {
            PostResume(serial, 0);
            return;
        }
        MSG waiting;
        if (PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE) != FALSE && round < kQuietRounds) {
            PostResume(serial, round + 1);
            return;
        }
        driver->PostActs(*it);
    }

    // Posts the acts of `run` up to the next click that more acts follow, then waits.
    void PostActs(Running& run) {
        CDialog& dialog = *run.dialog;
        cIJXWin* window = dialog.GetWindow();
        bool posted = run.next > 0;
        while (run.next < run.acts.size()) {
            const DialogAct act = run.acts[run.next++];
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
                        // End and Backspaces clear what the field holds now (a text box of several
                        // lines too); Ctrl+A and Backspace then clear what an earlier act of these
                        // typed into it, which is not there yet.
                        KeyPress(VK_END);
                        for (size_t i = dialog.GetDlgItemText(act.id).size(); i > 0; --i)
                            KeyPress(VK_BACK);
                        Post(WM_KEYDOWN, VK_CONTROL, 1);
                        KeyPress('A');
                        Post(WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001u));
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
                case DialogAct::Settle:
                    PostResume(run.serial, 0);
                    return;
                case DialogAct::CloseBox: {
                    auto* plain = dialog.GetWindow();
                    const JXRect box = plain->CloseBoxRect();
                    ClickAt(window->GetLeft() + (box.left + box.right) / 2,
                            window->GetTop() + (box.top + box.bottom) / 2);
                    break;
                }
            }
            // Typing reads the field's text when it is posted: it waits for the clicks before it.
            const bool clicked = act.kind == DialogAct::Click || act.kind == DialogAct::Tick;
            const bool typingFollows =
                std::any_of(run.acts.begin() + static_cast<std::ptrdiff_t>(run.next), run.acts.end(),
                            [](const DialogAct& later) { return later.kind == DialogAct::Type; });
            if (clicked && typingFollows) {
                PostResume(run.serial, 0);
                return;
            }
        }
    }

    std::deque<std::vector<DialogAct>> mQueue;
    std::vector<Running> mRunning;
    uint32_t mSerial = 0;
    std::vector<uint32_t> mStarted;
    std::vector<uint32_t> mRecorded;
    std::function<void(CDialog&)> mInspect;
    std::vector<std::vector<std::pair<uint32_t, std::string>>> mShown;
};
