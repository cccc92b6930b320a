// Debug markers the house view draws over the people: where each is heading, and the points of the
// route it walks. Process-wide switches, toggled from the main view's keys.
#pragma once

extern bool gShowPersonTargets;
extern bool gShowPersonRoutePoints;
