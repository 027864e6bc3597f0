// The angle of a dovetail from measurements over or between two pairs of
// pins of different sizes, and how sure it and the widths are.
// SPDX-License-Identifier: MIT
//
// A bigger pin in the same corner reaches P / 2 farther per unit of extra
// diameter (geometry.h), so two readings M1 and M2 over pins D1 and D2 give
// the pin factor P = (M2 - M1) / (D2 - D1) for a male dovetail, over the pins,
// and (M1 - M2) / (D2 - D1) for a female one, between them. The angle
// follows from P = 1 / tan(A/2) + 1 as A = 2 atan(1 / (P - 1)), and the
// widths from the first pair with that angle. Nothing else need be known.
#ifndef DOVETAIL_TWO_PINS_H
#define DOVETAIL_TWO_PINS_H

#include "geometry.h"
#include "uncertainty.h"

namespace dovetail {

// Why two readings give no usable angle.
enum class two_pin_problem {
    none,
    equal_pins,        // both pins of one size: the readings cannot differ
    no_angle,          // P of 1 or less (or not a number): no dovetail gives it
    past_right_angle,  // P between 1 and 2: an angle past 90 degrees (P
                       // short of 2 by rounding alone, 1e-12, is still 90)
};

// The angle that two readings give.
struct two_pin_angle {
    two_pin_problem problem;
    double pin_factor;  // P from the two readings
    double angle;       // 2 atan(1 / (P - 1)) in degrees, when there is no problem
    bool pins_close;    // the pins lie within 20% of each other in size: a
                        // small error in either reading moves P a lot
};

// Takes two pin diameters. Returns whether they lie within 20% of each
// other: the larger less than 1.2 times the smaller.
bool pins_close_in_size(double pin1, double pin2);

// Takes the kind and the two pairs, each a pin diameter and the measurement
// over (male) or between (female) that pair, all in one unit. Returns P and
// the angle in degrees, converted with the stored factor so that pin_factor
// of the angle gives P back. P exactly 2 is a square-sided dovetail, 90
// degrees. The angle is computed whatever the problem; it means nothing
// unless the problem is none. Each pin is still to be judged by check_pin
// against the angle found.
two_pin_angle angle_from_two_pins(kind k, double pin1, double measurement1, double pin2,
                                  double measurement2);

// How fast a result of two readings moves with each input.
struct two_pin_sensitivities {
    double pin1;
    double measurement1;
    double pin2;
    double measurement2;
    double height;
};

// The sensitivities of the angle (per unit of length, in degrees) and of
// both widths.
struct two_pin_partials {
    two_pin_sensitivities angle;
    two_pin_sensitivities top;
    two_pin_sensitivities bottom;
};

// Takes the kind, the two pairs and the height or depth. Returns the exact
// partial derivatives of the angle and of the widths of the first pair at
// that angle: dA/dP = -2 / ((P - 1)^2 + 1) per radian and P's own derivatives
// over the four readings, chained into the widths' derivatives over the
// angle. Nothing is checked: it means nothing where the angle has a problem.
two_pin_partials two_pin_sensitivities_of(kind k, double pin1, double measurement1, double pin2,
                                          double measurement2, double height);

// The worst cases of the angle and of both widths: angle.total is
// angle_uncertainty in degrees. The pin tolerance applies to both pins and
// the measurement tolerance to both readings, so a budget's pin term holds
// both pins and its measurement term both readings; its angle term is 0, the
// angle being found, not given.
struct two_pin_uncertainty {
    budget angle;
    budget top;
    budget bottom;
};

// Takes the same and the tolerances, whose angle tolerance is not used.
// Returns the worst cases. Nothing is checked.
two_pin_uncertainty two_pin_uncertainty_of(kind k, double pin1, double measurement1, double pin2,
                                           double measurement2, double height, const tolerances& t);

}  // namespace dovetail

#endif  // DOVETAIL_TWO_PINS_H
