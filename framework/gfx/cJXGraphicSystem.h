// The platform-neutral part of the graphic system: the count of open framework message boxes.
#pragma once

#include <cstdint>

class cJXGraphicSystem {
public:
    virtual ~cJXGraphicSystem() = default;
    // Before every framework message box; a full-screen display lets the desktop show it.
    int32_t BeginMessageBox();
    // After every framework message box.
    int32_t EndMessageBox();
    int32_t GetOpenMessageBoxCount() const { return mOpenMessageBoxes; }
    bool IsFullScreen() const { return mFullScreen; }

protected:
    virtual void ShowDesktop() {}

    bool mFullScreen = false;

private:
    int32_t mOpenMessageBoxes = 0;
};
