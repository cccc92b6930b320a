// The editor's splash: its picture (bitmap 106) in the middle of the desktop while the frame comes up;
// without the picture none shows. The first mouse press or key press anywhere hides it (and is used
// up); it also goes after 750 ms.
#pragma once

#include "host/Messages.h"

class CSplashWnd {
public:
    // Nothing when the splash is disabled or one shows already.
    static void ShowSplashScreen();
    // Hides the splash for a press; true when the message was used.
    static bool PreTranslateAppMessage(const MSG* msg);
    static void HideSplashScreen();
    static bool IsShowing();
    static void EnableSplashScreen(bool on);
};
