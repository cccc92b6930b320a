// Pi and two pi: as doubles, computed once when the program starts, and as floats for the float
// geometry of the controls, the views, the people and the tools.
#pragma once

#include <numbers>

extern const double kPi;
extern const double kTwoPi;

inline constexpr float kPiFloat = std::numbers::pi_v<float>;
inline constexpr float kTwoPiFloat = 2.0f * kPiFloat;
// Pi to eight figures, the value the terrain tweaker shows and reads angles as multiples of.
inline constexpr double kPiEightFigures = 3.1415927;
