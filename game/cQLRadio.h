// The radio service.
// Stand-in: keeps the on/off switch and the station that the settings record names, and plays nothing;
// the stations built from the radio folders and played by the sound system's streaming replace it.
#pragma once

#include <cstdint>

#include "framework/core/cJXSystemService.h"
#include "framework/core/cQLString.h"

constexpr int32_t kRadioServiceId = static_cast<int32_t>(0x80000001u);

class cQLRadio : public cJXSystemService {
public:
    cQLRadio() : cJXSystemService(kRadioServiceId) {}

    // A member of the application: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    // The folder of the station folders, which the stations are built from.
    void SetRoot(const cQLString& root) { mRoot = root; }
    const cQLString& GetRoot() const { return mRoot; }
    int32_t GetStationCount() const { return 0; }
    void SetOn(bool on) { mOn = on; }
    bool IsOn() const { return mOn; }

private:
    cQLString mRoot;
    bool mOn = false;
};
