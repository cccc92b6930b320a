// The game's application object.
#pragma once

#include "framework/core/cJXApp.h"

class cTovisApp : public cJXApp {
public:
    explicit cTovisApp(const char* exeName) : cJXApp(exeName) {}

    // Adds the game's own services (the radio and the game clock) to the application's list.
    void AddAppServices() override;
    // Builds the game's windows and world.
    bool Init() override;
    // Tears the game down.
    bool Shutdown() override;
};
