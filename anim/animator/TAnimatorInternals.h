// Helpers shared by the animator's source files.
#pragma once

#include <cmath>

#include "anim/animator/MotionRules.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

namespace animator_internals {

// Inclusive: a value of exactly kMotionEpsilon, of either sign, counts as zero.
inline bool Tiny(float value) {
    return std::fabs(value) <= kMotionEpsilon;
}

// A null person or a person without a module gives null, so callers test only the result.
inline cSimulator* SimulatorOf(cXObject* person) {
    ObjectModule* module = person != nullptr ? person->GetModule() : nullptr;
    return module != nullptr ? module->GetSimulator() : nullptr;
}

}  // namespace animator_internals
