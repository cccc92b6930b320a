#include "framework/gfx/cJXGraphicSystem.h"

int32_t cJXGraphicSystem::BeginMessageBox() {
    if (mFullScreen && mOpenMessageBoxes == 0)
        ShowDesktop();
    return ++mOpenMessageBoxes;
}

int32_t cJXGraphicSystem::EndMessageBox() {
    return --mOpenMessageBoxes;
}
