// The editor's application inside the running game: started by 'e' or the first trace window, given
// the game's messages first, stopped with the game's view. It adds the menu "&Tovis" (the inspectors,
// Set House Name) to the frame.
#pragma once

#include <memory>
#include <string>

#include "editor/app/COrvexDoc.h"
#include "editor/app/COrvexView.h"
#include "editor/base/CWinApp.h"

class CMainFrame;

class COrvexApp : public CWinApp {
public:
    COrvexApp();
    ~COrvexApp() override;
    bool InitInstance() override;
    int ExitInstance() override;
    // The splash takes its press first.
    int PreTranslateMessage(MSG* msg) override;
    // The application's commands (About, New, Open, Print Setup, Exit); true when handled.
    virtual bool OnCommand(uint32_t id);
    // File > New: the document starts anew.
    void OnFileNew();
    // File > Open: the chosen file is offered to the document, which takes none; false then.
    bool OnFileOpen();

    CMainFrame* GetMainFrame() const;
    COrvexDoc* GetDocument() const { return mDocument.get(); }

private:
    std::unique_ptr<COrvexDoc> mDocument;
    std::unique_ptr<COrvexView> mView;
    std::unique_ptr<CMainFrame> mFrame;
};

class COrvexInTovisApp : public COrvexApp {
public:
    bool InitInstance() override;
    bool OnCommand(uint32_t id) override;
    // Asks for a new name of the current house; false when cancelled or without a house.
    bool SetHouseName();
};

// The running editor application; null while none runs.
extern COrvexInTovisApp* gEditorApp;

// The game's messages go here first: nonzero when the editor used one.
int ForwardEditorMessage(MSG* msg);
// The shell folder of the running scenario, ending with its separator; kCurrentScenarioFolder when it is
// the current folder (an empty shell folder, or no game).
constexpr const char* kCurrentScenarioFolder = "./";
std::string ScenarioFolder();
