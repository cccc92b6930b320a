/*
 * Builds the editor's document, view and frame, handles the application's commands and takes the
 * parts down again. StartEditorInGame calls InitInstance; StopEditorInGame calls ExitInstance and
 * then deletes the object. The view is given a plain pointer to the document and the frame one to
 * the view, so they are made in that order and destroyed in reverse. COrvexInTovisApp tries its
 * in-game commands first and passes the rest to COrvexApp. House and scenario data come through
 * GetEditorGameHost, which can return null.
 */
#include "editor/app/COrvexApp.h"

#include <cstdio>
#include <string>

#include "editor/app/CAboutDlg.h"
#include "editor/app/CMainFrame.h"
#include "editor/app/CSplashWnd.h"
#include "editor/app/EditorGameHost.h"
#include "editor/dialogs/CGetString.h"
#include "editor/live/CObjModuleDialog.h"
#include "editor/live/CSimGlobalsDialog.h"
#include "editor/live/CTerrainTweakDialog.h"
#include "editor/printing/PrintDialog.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/resources/EditorStringIds.h"
#include "host/EditorDesktop.h"
#include "host/MessageBox.h"
#include "host/Windows.h"
#include "resfile/base/PString.h"

// StartEditorInGame sets this before InitInstance runs, and StopEditorInGame clears it before
// ExitInstance, so code called during the shutdown finds null.
COrvexInTovisApp* gEditorApp = nullptr;

COrvexApp::COrvexApp() = default;

COrvexApp::~COrvexApp() {
    // The frame is a member and is destroyed before the CWinApp base, so the base is left no
    // pointer to a dead window.
    m_pMainWnd = nullptr;
}

CMainFrame* COrvexApp::GetMainFrame() const {
    return mFrame.get();
}

// On false the parts made so far stay in place; after a failed start StopEditorInGame runs
// ExitInstance, which releases them.
bool COrvexApp::InitInstance() {
    // The server, registry, three-dimensional control and profile steps have nothing to do here.
    mDocument = std::make_unique<COrvexDoc>();
    if (!mDocument->OnNewDocument())
        return false;
    mView = std::make_unique<COrvexView>();
    mView->SetDocument(mDocument.get());
    mFrame = std::make_unique<CMainFrame>();
    if (!mFrame->Create(mView.get()))
        return false;
    m_pMainWnd = mFrame.get();
    PrintDialog::Install();
    return true;
}

int COrvexApp::ExitInstance() {
    CSplashWnd::HideSplashScreen();
    PrintDialog::Uninstall();
    m_pMainWnd = nullptr;
    // Resetting an empty unique_ptr does nothing, so these three lines also serve after an
    // InitInstance that stopped halfway.
    mFrame.reset();
    mView.reset();
    mDocument.reset();
    return 0;
}

int COrvexApp::PreTranslateMessage(MSG* msg) {
    if (CSplashWnd::PreTranslateAppMessage(msg))
        return 1;
    return CWinApp::PreTranslateMessage(msg);
}

bool COrvexApp::OnCommand(uint32_t id) {
    switch (id) {
        case kCmdAppAbout: {
            CAboutDlg about;
            about.DoModal();
            return true;
        }
        case kCmdFileNew:
            OnFileNew();
            return true;
        case kCmdFileOpen:
            OnFileOpen();
            return true;
        case kCmdFilePrintSetup: {
            PRINTDLGA setup{sizeof(PRINTDLGA), nullptr, nullptr, PD_PRINTSETUP};
            PrintDlgA(&setup);
            return true;
        }
        default:
            break;
    }
    // The message is posted, not sent: handling WM_CLOSE runs StopEditorInGame, which deletes this
    // application and its frame while their OnCommand calls would still be on the stack.
    if (id == kCmdAppExit) {
        // The editor's window closes after this command's handling is done.
        PostMessageA(host::EditorDesktopWindow(), WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

bool COrvexInTovisApp::InitInstance() {
    if (!COrvexApp::InitInstance())
        return false;
    // The editor starts even when this menu cannot be loaded; only the base InitInstance can make
    // the start fail.
    if (HMENU tovis = LoadEditorMenu(kMenuInGame)) {
        GetMainFrame()->MergeMenu(tovis);
        DestroyMenu(tovis);
    }
    return true;
}

bool COrvexInTovisApp::OnCommand(uint32_t id) {
    switch (id) {
        case kCmdSetHouseName:
            SetHouseName();
            return true;
        case kCmdBreak:
            return true;
        case kCmdShowModuleInspector:
            CObjModuleDialog::Open();
            return true;
        case kCmdShowTerrainTweaker:
            CTerrainTweakDialog::Open();
            return true;
        case kCmdSimGlobalsDialog:
            CSimGlobalsDialog::Open();
            return true;
        default:
            return COrvexApp::OnCommand(id);
    }
}

bool COrvexInTovisApp::SetHouseName() {
    IEditorGameHost* game = GetEditorGameHost();
    int32_t number = 0;
    std::string name;
    if (game == nullptr || !game->GetHouseName(&number, &name))
        return false;
    char prompt[64];
    // The fixed text is 27 characters and a 32-bit number at most 11, so with the ending zero 39
    // of the 64 bytes are used.
    std::snprintf(prompt, sizeof prompt, "Enter a new name for house %d", static_cast<int>(number));
    CGetString dialog;
    dialog.SetPrompt(prompt);
    dialog.SetText(name);
    if (dialog.DoModal() != IDOK)
        return false;
    // The alert only informs: the rename goes ahead once it is dismissed.
    if (dialog.WasCut())
        ShowAlertCStr(("A house name has at most " + std::to_string(CGetString::kMaxChars) +
                       " characters: the name is cut to its first " + std::to_string(CGetString::kMaxChars) + ".")
                          .c_str());
    return game->SetHouseName(dialog.GetText());
}

int ForwardEditorMessage(MSG* msg) {
    return gEditorApp != nullptr ? gEditorApp->PreTranslateMessage(msg) : 0;
}

std::string ScenarioFolder() {
    IEditorGameHost* game = GetEditorGameHost();
    const std::string folder = game != nullptr ? game->ScenarioFolder() : std::string();
    // An empty shell folder means the current folder, which every shell path is relative to: it is named
    // so rather than shown blank.
    return folder.empty() ? std::string(kCurrentScenarioFolder) : folder;
}

void COrvexApp::OnFileNew() {
    // The view gathers its lines anew at each drawing, so a repaint is enough to bring it up to
    // date.
    if (mDocument != nullptr && mDocument->OnNewDocument() && mView != nullptr)
        mView->Invalidate();
}

bool COrvexApp::OnFileOpen() {
    std::string path;
    if (!AskDocumentFile(false, &path) || mDocument == nullptr)
        return false;
    // COrvexDoc refuses every path, so this is false whatever was chosen, while OnCommand still
    // reports the command as handled.
    return mDocument->OnOpenDocument(path.c_str());
}
