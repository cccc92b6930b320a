// Opens the viewer that suits a resource of a browsed file: the string viewer for string sets, the hex
// viewer for anything else; and points an open viewer at another resource when it suits that one too.
#pragma once

#include <cstdint>

struct ResFileRecord;
class ResourceTextViewer;

// The new viewer; null when its window could not be made.
ResourceTextViewer* OpenResourceViewer(const ResFileRecord& record, uint32_t type, int16_t id);
// Shows the resource in `viewer` when it is the kind of viewer the resource opens in; false otherwise.
bool PointResourceViewer(ResourceTextViewer* viewer, const ResFileRecord& record, uint32_t type, int16_t id);
