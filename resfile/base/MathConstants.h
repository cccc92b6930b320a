// Pi and two pi, computed once when the program starts.
#pragma once

extern const double kPi;
extern const double kTwoPi;
