// The lots of the sample neighbourhood where nobody lives: an empty lot of grass to build on, and a small
// furnished cottage.
#pragma once

class ObjectModule;
class cFixedWorld;

namespace lots {

// Grass, with flower beds marking the corners of the ground to build on, a picket fence along its front
// and stepping stones leading in. 0, or 1 when a definition is missing.
void LayEmptyLot(cFixedWorld& world);
int FurnishEmptyLot(ObjectModule& module);

// One papered and floored room with a door on its west side and a window in its north wall, holding a
// toilet, a shower, a fridge, a bed, a lamp and an armchair. 0, or 1 when a definition is missing.
void LayCottage(cFixedWorld& world);
int FurnishCottage(ObjectModule& module);

}  // namespace lots
