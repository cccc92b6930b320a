#include "editor/app/CMainFrame.h"

#include <cstdio>
#include <set>

#include "editor/app/COrvexApp.h"
#include "editor/app/COrvexView.h"
#include "editor/app/CSplashWnd.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/ObjectBrowserDialog.h"
#include "editor/dialogs/SaveAsTextDialog.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorMenus.h"
#include "host/Files.h"
#include "host/MessageBox.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorListing.h"

namespace {

void AlertCannotCreate(const std::string& path) {
    // Departs from the silent original: a listing that cannot be written says so, naming the file.
    const std::string text = ("Cannot create the file \"" + path + "\".").substr(0, 255);
    uint8_t message[256];
    message[0] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), message + 1);
    ShowAlert(message);
}

}  // namespace

CMainFrame::CMainFrame() {
    SetKind(kKindMainFrame);
}

CMainFrame::~CMainFrame() {
    SetEditorFrame(nullptr);
}

bool CMainFrame::Create(COrvexView* view) {
    if (!LoadFrame(EditorString(57344), kFrameRect, kMenuMainFrame, kToolbarMainFrame, kAcceleratorsMainFrame, view))
        return false;
    CSplashWnd::ShowSplashScreen();
    SetEditorFrame(GetWindow());
    return true;
}

bool CMainFrame::OnCommand(uint32_t id) {
    switch (id) {
        case kCmdSaveAllBehaviors:
            SaveAllBehaviors();
            return true;
        case kCmdNewObjectBrowser:
            ObjectBrowserDialog::Open();
            return true;
        case kCmdNewReferenceWindow:
        case kCmdNewResEditWindow:
            // Stand-in: the reference window and resource browser open here.
            return true;
        default:
            return gEditorApp != nullptr && gEditorApp->OnCommand(id);
    }
}

bool CMainFrame::SaveAllBehaviors() {
    SaveAsTextDialog dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    return WriteAllBehaviors(dialog.fileName, dialog.privateOnly != 0, dialog.printNodeText != 0);
}

bool CMainFrame::WriteAllBehaviors(const std::string& path, bool privateOnly, bool useNames) {
    const std::string real = host::ResolvePath(path.c_str());
    std::FILE* out = host::NotAFileReason(path.c_str()).empty() ? std::fopen(real.c_str(), "w") : nullptr;
    host::ForgetDirectoryListings();
    if (out == nullptr) {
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
        if (definition == nullptr || definition->GetObjectFile() == nullptr ||
            !written.insert(definition->GetObjectFile()).second)
            continue;
        if (written.size() > 1)
            std::fputs("\n\n", out);
        ConstPStr name = definition->GetFileName();
        std::fprintf(out, "%.*s\n", name != nullptr ? name[0] : 0,
                     name != nullptr ? reinterpret_cast<const char*>(name + 1) : "");
        if (definition->GetBehavior() != nullptr)
            WriteBehaviorsAsText(definition->GetBehavior(), options);
    }
    std::fclose(out);
    return true;
}
