// What the sound system shares with every sound: the device, the system itself and the primary buffer.
// The sound system sets them when its device opens; a sound without a device stays silent.
#pragma once

#include "host/DirectSound.h"

class cJXSndSys;

extern IDirectSound* gDirectSound;
extern cJXSndSys* gSoundSystem;
extern IDirectSoundBuffer* gPrimaryBuffer;
