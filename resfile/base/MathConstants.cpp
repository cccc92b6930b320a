/*
 * Derives both doubles from acos(0), which is half of pi.
 */
#include "resfile/base/MathConstants.h"

#include <cmath>

const double kPi = 2.0 * std::acos(0.0);
// Must stay below kPi: initialisation here follows definition order.
const double kTwoPi = 2.0 * kPi;
