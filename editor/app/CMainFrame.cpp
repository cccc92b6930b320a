/*
 * Runs the editor's main window, routes its commands and writes the behavior listing. A command is
 * tried against the listed windows, then the frame's own cases, then CFrameWnd and last the
 * application. The frame's window is recorded with SetEditorFrame once it is made, and the
 * destructor clears that record. Saving asks for a path and options, then walks the object
 * definition registry and writes one section per object file.
 */
#include "editor/app/CMainFrame.h"

#include <cstdio>
#include <set>

#include "editor/animation/CAnimationDialog.h"
#include "editor/app/COrvexApp.h"
#include "editor/app/COrvexView.h"
#include "editor/app/CSplashWnd.h"
#include "editor/app/WindowMenu.h"
#include "editor/base/GameFiles.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/ObjectBrowserDialog.h"
#include "editor/browsers/ReferenceDialog.h"
#include "editor/browsers/ResEditDialog.h"
#include "editor/dialogs/SaveAsTextDialog.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/resources/EditorStringIds.h"
#include "host/MessageBox.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorListing.h"

CMainFrame::CMainFrame() {
    SetKind(kKindMainFrame);
}

CMainFrame::~CMainFrame() {
    SetEditorFrame(nullptr);
}

bool CMainFrame::Create(COrvexView* view) {
    if (!LoadFrame(EditorString(kStringAppTitle), kFrameRect, kMenuMainFrame, kToolbarMainFrame, kAcceleratorsMainFrame,
                   view))
        return false;
    CSplashWnd::ShowSplashScreen();
    // Reached only when LoadFrame has succeeded, so a failed Create records no window.
    SetEditorFrame(GetWindow());
    return true;
}

bool CMainFrame::OnCommand(uint32_t id) {
    // The Window menu's items for open windows come before every other handling.
    if (ActivateListedWindow(id))
        return true;
    switch (id) {
        case kCmdSaveAllBehaviors:
            SaveAllBehaviors();
            return true;
        case kCmdNewObjectBrowser:
            ObjectBrowserDialog::Open();
            return true;
        case kCmdNewReferenceWindow:
            ReferenceDialog::Show();
            return true;
        case kCmdNewResEditWindow:
            ResEditDialog::Show();
            return true;
        case kCmdShowAnimationInspector:
            CAnimationDialog::ShowAnimationBrowser();
            return true;
        default:
            // StopEditorInGame sets gEditorApp to null before it takes the frame down, hence the
            // check.
            return CFrameWnd::OnCommand(id) || (gEditorApp != nullptr && gEditorApp->OnCommand(id));
    }
}

void CMainFrame::OnInitMenu() {
    RebuildWindowMenu(GetMenu());
}

std::string CMainFrame::GetMessageString(uint32_t id) const {
    std::string prompt;
    return ListedWindowPrompt(id, &prompt) ? prompt : CFrameWnd::GetMessageString(id);
}

bool CMainFrame::SaveAllBehaviors() {
    SaveAsTextDialog dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    return WriteAllBehaviors(dialog.fileName, dialog.privateOnly != 0, dialog.printNodeText != 0);
}

// Several definitions can share an object file, so the first one met writes the section and the
// others are skipped. With definitions from files A, A and B, the output is A's name and
// behaviors, a gap, then B's.
bool CMainFrame::WriteAllBehaviors(const std::string& path, bool privateOnly, bool useNames) {
    std::FILE* out = CreateTextFile(path);
    if (out == nullptr) {
        // A listing that cannot be written is alerted, naming the file, so that no one takes it for saved.
        AlertCannotCreate(path);
        return false;
    }
    BehaviorListingOptions options;
    options.privateOnly = privateOnly ? 1 : 0;
    options.useNames = useNames ? 1 : 0;
    options.stream = out;
    std::set<const void*> written;
    const int16_t count = ObjectDefinitionRegistry::GetCount();
    for (int16_t i = 0; i < count; ++i) {
        const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        // The null tests come before the insert, so the set holds real object files only and its
        // size equals the number of sections begun.
        if (definition == nullptr || definition->GetObjectFile() == nullptr ||
            !written.insert(definition->GetObjectFile()).second)
            continue;
        // The current file is already in the set, so size 1 means the first section, which gets no
        // gap above it.
        if (written.size() > 1)
            std::fputs("\n\n", out);
        ConstPStr name = definition->GetFileName();
        // The name starts with its length: name[0] is the count for %.*s and the text begins at
        // name + 1. A null name gives an empty line.
        std::fprintf(out, "%.*s\n", name != nullptr ? name[0] : 0,
                     name != nullptr ? reinterpret_cast<const char*>(name + 1) : "");
        if (definition->GetBehavior() != nullptr)
            WriteBehaviorsAsText(definition->GetBehavior(), options);
    }
    std::fclose(out);
    return true;
}
