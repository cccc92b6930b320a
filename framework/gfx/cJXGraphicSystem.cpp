/*
 * Keeps a nesting count of requests to stop drawing and a count of open message boxes. Each box
 * adds one to both when it begins and takes one from both when it ends, so the calls must come in
 * pairs.
 */
#include "framework/gfx/cJXGraphicSystem.h"

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/JXGraphicSettings.h"

cJXGraphicSystem::cJXGraphicSystem()
    : cJXSystemService(kGraphicSystemServiceId),
      mScreenRect{0, 0, static_cast<LONG>(gJXGraphicSettings.displayMode.width),
                  static_cast<LONG>(gJXGraphicSettings.displayMode.height)} {}

bool cJXGraphicSystem::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXGraphicSystem)
        return Answer(out, static_cast<cIJXGraphicSystem*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

bool cJXGraphicSystem::Init() {
    mFrameWork = GetFrameWorkInterface();
    return true;
}

int32_t cJXGraphicSystem::SuspendDrawing() {
    return ++mSuspendCount;
}

int32_t cJXGraphicSystem::ResumeDrawing() {
    return --mSuspendCount;
}

int32_t cJXGraphicSystem::BeginMessageBox() {
    // Only the first box brings up the desktop; one opened over another finds the count above 0.
    if (mFullScreen && mOpenMessageBoxes == 0)
        ShowDesktop();
    SuspendDrawing();
    return ++mOpenMessageBoxes;
}

int32_t cJXGraphicSystem::EndMessageBox() {
    ResumeDrawing();
    return --mOpenMessageBoxes;
}
