/*
 * Lists the string sets and reference lists of the game's object file in a drop-down and shows the
 * content of the chosen one as lines. The constructor counts both kinds before Open; OnInitDialog
 * adds one choice per resource, string sets first, and ShowChoice turns a choice's position back
 * into a type and a 1-based index. The two must therefore keep the same order and the same counts.
 * A new choice arrives through OnControlNotify, and OnSize lays the two controls out again.
 */
#include "editor/browsers/ReferenceDialog.h"

#include <cstdio>

#include "editor/app/EditorGameHost.h"
#include "editor/base/DialogTemplate.h"
#include "editor/base/LookedAtResource.h"
#include "editor/base/WindowKinds.h"
#include "editor/resources/DialogIds.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ReferenceListSwap.h"
#include "resfile/swap/StringSetSwap.h"

namespace {

constexpr uint32_t kStringSetType = TypeCode("STR#");
constexpr uint32_t kReferenceType = TypeCode("REF#");
constexpr int32_t kMaxStringChars = 511;

std::string NameOf(iResFile* file, MacHandle* handle) {
    uint8_t name[256] = {0};
    file->GetResourceName(handle, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

}  // namespace

ReferenceDialog* ReferenceDialog::Show() {
    auto* dialog = new ReferenceDialog();
    // The constructor opens the window itself, so a failure shows as a missing window.
    if (dialog->GetWindow() == nullptr) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

ReferenceDialog::ReferenceDialog()
    : BrowserWindow(kDialogReference, kKindReference),
      mFile(GetEditorGameHost() != nullptr ? GetEditorGameHost()->GetObjectFile() : nullptr) {
    if (mFile != nullptr) {
        mStringSets = mFile->CountResources(kStringSetType);
        mReferenceLists = mFile->CountResources(kReferenceType);
    }
    Open();
}

cJXWinCombo* ReferenceDialog::GetChoices() const {
    return dynamic_cast<cJXWinCombo*>(GetDlgItem(kControlReferenceChoice));
}

cJXListBoxWindow* ReferenceDialog::GetLines() const {
    return dynamic_cast<cJXListBoxWindow*>(GetDlgItem(kControlBrowserList));
}

std::vector<std::string> ReferenceDialog::GetLineTexts() const {
    std::vector<std::string> lines;
    cJXListBoxWindow* list = GetLines();
    for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i) {
        cQLString text;
        list->GetItemText(i, &text);
        lines.emplace_back(text.GetData(), text.GetLength());
    }
    return lines;
}

cIJXWin* ReferenceDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    // Only the line list is built here; for any other control the answer is null.
    if (control.id == kControlBrowserList) {
        auto* lines = new cJXListBoxWindow(false);
        lines->SetFramed(true);
        lines->SetFont(font);
        return lines;
    }
    return nullptr;
}

bool ReferenceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    cJXWinCombo* choices = GetChoices();
    for (const uint32_t type : {kStringSetType, kReferenceType}) {
        const int32_t count = type == kStringSetType ? mStringSets : mReferenceLists;
        for (int16_t index = 1; index <= count; ++index) {
            const LookedAtResource resource = LookedAtResource::ByIndex(mFile, type, index, nullptr);
            // An item is added even when the resource cannot be had or has no name, since skipping
            // one would shift later positions against ShowChoice.
            std::string name = resource.Get() != nullptr ? NameOf(mFile, resource.Get()) : std::string();
            choices->InsertItem(cQLString(name.c_str()), choices->GetCount());
        }
    }
    choices->Select(0, false);
    // Up and Down go to the drop-down list while the window has the keyboard.
    GetWindow()->SetInitialFocus(choices);
    // Called directly to fill the lines for the first choice. With no resources of either kind
    // both counts are 0, and the range check in ShowChoice leaves the list empty.
    ShowChoice(choices->GetSelection());
    return true;
}

void ReferenceDialog::AddLine(const std::string& text) {
    cJXListBoxWindow* lines = GetLines();
    lines->InsertItem(cQLString(text.c_str()), lines->GetCount());
}

void ReferenceDialog::SetTitle(const std::string& title) {
    mTitle = title;
    SetWindowText(title);
}

void ReferenceDialog::ShowChoice(int32_t choice) {
    // Emptied first, so that each early return leaves no lines of the previous choice.
    GetLines()->RemoveAll();
    if (choice < 0 || choice >= mStringSets + mReferenceLists || mFile == nullptr) {
        SetTitle("Reference");
        return;
    }
    const bool stringSet = choice < mStringSets;
    // With 3 string sets, choice 2 is string set 3 and choice 3 is reference list 3 - 3 + 1 = 1.
    const auto index = static_cast<int16_t>(stringSet ? choice + 1 : choice - mStringSets + 1);
    const LookedAtResource resource = LookedAtResource::ByIndex(
        mFile, stringSet ? kStringSetType : kReferenceType, index, stringSet ? StringSetSwapProc : SwapReferenceList);
    MacHandle* handle = resource.Get();
    if (handle == nullptr) {
        SetTitle("Reference");
        return;
    }
    const std::string name = NameOf(mFile, handle);
    if (stringSet) {
        int16_t id = 0;
        // The set is loaded by id, while the choice gives only an index, so the id is asked of the
        // handle.
        mFile->GetResourceID(handle, &id);
        StringSet set;
        (void)set.LoadType(mFile, id, kStringSetType);
        for (int16_t i = 1; i <= set.Count(); ++i) {
            char text[kMaxStringChars + 1];
            set.GetCString(i, text, sizeof text);
            AddLine(text);
        }
    } else {
        // A list whose entries run past its data is refused as a whole and said to be damaged.
        std::vector<ReferenceEntry> entries;
        if (ReadReferenceList(HLock(handle), GetHandleSize(handle), &entries)) {
            for (const ReferenceEntry& entry : entries) {
                char line[300];
                // A long name is cut so that the line holds at most 299 characters and its
                // terminating zero.
                std::snprintf(line, sizeof line, "%s = %d", entry.name.c_str(), entry.value);
                AddLine(line);
            }
        } else {
            AddLine(kDamagedLine);
        }
        // Reached from both outcomes, so the lock taken in the condition is released for a damaged
        // list too.
        HUnlock(handle);
    }
    SetTitle("Reference: " + name);
}

void ReferenceDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id == kControlReferenceChoice && code == kJXNotifyComboChoice)
        ShowChoice(GetChoices()->GetSelection());
}

void ReferenceDialog::OnSize() {
    const JXRect choice = ControlRect(kControlReferenceChoice);
    // The drop-down keeps its height and takes the full width; at a height of 20 the list runs
    // from y 20 to the client bottom.
    const int32_t height = choice.bottom - choice.top;
    PlaceControl(kControlReferenceChoice, JXRect{0, 0, ClientWidth(), height});
    PlaceControl(kControlBrowserList, JXRect{0, height, ClientWidth(), ClientHeight()});
}
