// The radio service. A stand-in with its final name: it keeps the on/off switch and the station that
// the settings record names, but plays nothing until the sound streaming and the radio folders exist.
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

    // The folder of the station folders; the stations are built from it once streaming exists.
    void SetRoot(const cQLString& root) { mRoot = root; }
    const cQLString& GetRoot() const { return mRoot; }
    int32_t GetStationCount() const { return 0; }
    void SetOn(bool on) { mOn = on; }
    bool IsOn() const { return mOn; }

private:
    cQLString mRoot;
    bool mOn = false;
};
