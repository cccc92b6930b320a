// The editor's application base: the start-up steps the in-game host runs and the message
// pre-translation that gives the editor's windows their keys first.
#pragma once

#include "host/Messages.h"
#include "host/Win32Types.h"

class CFrameWnd;

class CWinApp {
public:
    virtual ~CWinApp() = default;
    virtual bool InitApplication() { return true; }
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }
    // Nonzero when the message was used: the accelerators of the frame while it has the focus.
    virtual int PreTranslateMessage(MSG* msg);

    CFrameWnd* m_pMainWnd = nullptr;
};

// The window system's start-up for the application: nothing to do here; it succeeds.
bool AfxWinInit(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);
