// The language manager: which languages the program's texts exist in and which one is chosen.
#pragma once

#include "framework/core/cQLUnknown.h"

class cQLLanguageManager : public cQLUnknown {
public:
    // Called once by the framework's start-up, before the services start.
    virtual bool Init() { return true; }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
};
