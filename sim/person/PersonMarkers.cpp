/*
 * Both marker switches are defined here and start switched off.
 */
#include "sim/person/PersonMarkers.h"

bool gShowPersonTargets = false;
bool gShowPersonRoutePoints = false;
