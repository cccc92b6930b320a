// The light set "stdlight" that the house view's lighting rig loads: a warm key light from the front
// left above, a cool, weaker fill from the right, a back light from behind, and the ambient colour.
#pragma once

#include "XRD/lights/LightSet.h"

LightSet StandardLights();
