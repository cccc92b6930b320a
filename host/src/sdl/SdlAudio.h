// The SDL audio device that pulls the sound mixer's output.
#pragma once

#include "host/DirectSound.h"

namespace host::detail {

// Opens the default audio device in the format (SDL converts when the device wants another) and starts
// pulling; false when there is no device.
bool OpenSdlAudio(const WAVEFORMATEX& format);
void CloseSdlAudio();

}  // namespace host::detail
