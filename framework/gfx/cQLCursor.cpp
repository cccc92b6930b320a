#include "framework/gfx/cQLCursor.h"

namespace {
cQLCursor* gCurrentCursor = nullptr;
}

void cQLCursor::Apply() {
    gCurrentCursor = this;
}

cQLCursor* cQLCursor::GetCurrent() {
    return gCurrentCursor;
}

bool cQLCursorManager::Init() {
    if (!mDefault)
        mDefault = std::make_unique<cQLCursor>(0);
    return true;
}

bool cQLCursorManager::Shutdown() {
    if (gCurrentCursor == mDefault.get())
        gCurrentCursor = nullptr;
    mDefault.reset();
    return true;
}

cQLCursor* cQLCursorManager::GetCursor(uint32_t id) {
    if (!mDefault)
        Init();
    return mDefault.get();
}
