// How sure a result is: how far each input may move it (the exact first
// partial derivatives), the first-order worst case over the inputs'
// tolerances, each input's share of it, and the readings between which a
// dovetail is proven to have its drawn width.
// SPDX-License-Identifier: MIT
//
// The worst case of a result f is the sum over its inputs x of
// |df/dx| * (tolerance of x): every input off by its whole tolerance, each in
// the direction that hurts. It is first order: exact for the lengths, which
// enter the widths linearly, and close for the angle while its tolerance is
// a fraction of a degree. Angles and their tolerances are in degrees, so a
// derivative over the angle is per degree: per radian times the stored
// degrees-to-radians factor.
#ifndef DOVETAIL_UNCERTAINTY_H
#define DOVETAIL_UNCERTAINTY_H

#include "geometry.h"

#include <optional>

namespace dovetail {

// How far each input may be off: the angle in degrees, the rest in the unit
// of the lengths. A tolerance of 0 leaves its input out.
struct tolerances {
    double angle;
    double pin;
    double height;
    double measurement;  // the micrometer's own reading
};

// How fast a result moves with each input: its partial derivatives, the
// angle's per degree.
struct sensitivities {
    double angle;
    double pin;
    double height;
    double measurement;
};

// A result's worst case, input by input: each term is |derivative| *
// tolerance, in the result's unit, and the total is their sum.
struct budget {
    double angle;
    double pin;
    double height;
    double measurement;
    double total;
};

// A worst case's total, where there is a worst case.
inline std::optional<double> total_of(const std::optional<budget>& b) {
    return b ? std::optional<double>(b->total) : std::nullopt;
}

// Each input's share of a worst case, in whole percent.
struct budget_shares {
    int angle;
    int pin;
    int height;
    int measurement;
};

// Takes a result's sensitivities and the inputs' tolerances. Returns its
// worst case, term by term.
budget worst_case(const sensitivities& s, const tolerances& t);

// Takes a worst case. Returns each term's share of the total in whole
// percent, rounded so that the shares add up to 100: each share is its
// percentage rounded down, and what is missing goes one by one to the
// largest remainders (on a tie, to the input named first above). All 0 when
// the total is 0.
budget_shares shares_of(const budget& b);

// The sensitivities of both widths of dovetail_widths.
struct width_sensitivities {
    sensitivities top;
    sensitivities bottom;
};

// Takes the inputs of dovetail_widths but the measurement, which moves both
// widths one for one. Returns how fast each width moves with each input: for the bottom B = M -/+ D
// * P, dB/dM = 1, dB/dD = -/+P, dB/dA = -/+D * dP/dA with dP/dA = -1 / (2 sin^2(A/2)) per radian,
// and dB/dH = 0; the top T = B +/- 2H / tan(A) adds +/-2 / tan(A) over the height and
// -/+2H / sin^2(A) per radian over the angle (upper signs male). Nothing is
// checked.
width_sensitivities dovetail_width_sensitivities(kind k, double angle, double pin, double height);

// The worst cases of both widths: top.total is top_uncertainty, bottom.total
// bottom_uncertainty.
struct width_uncertainty {
    budget top;
    budget bottom;
};

// Takes the same and the tolerances. Returns both widths' worst cases. Nothing is checked.
width_uncertainty dovetail_width_uncertainty(kind k, double angle, double pin, double height,
                                             const tolerances& t);

// Takes the inputs of target_measurement but the drawn width, which moves
// the measurement one for one and has no tolerance of its own here. Returns
// how fast the measurement to aim for moves with the angle, the pin and the
// height; the measurement field is 0, the measurement being the result.
sensitivities target_measurement_sensitivities(kind k, drawn_width given, double angle, double pin,
                                               double height);

// Takes the same and the tolerances. Returns the worst case of the
// measurement to aim for over the angle, the pin and the height: its total
// is measurement_uncertainty. The micrometer's tolerance is not in it: that
// is what the reading itself may be off, not the dovetail.
budget target_measurement_uncertainty(kind k, drawn_width given, double angle, double pin,
                                      double height, const tolerances& t);

// The readings between which a dovetail is proven to have its drawn width
// within the drawing's tolerance (ISO 14253-1: conformance is proven only
// inside the tolerance zone less the uncertainty at both ends).
struct proving_readings {
    double measurement_uncertainty;  // over the angle, the pin and the height
    double guard_band;               // that plus the micrometer's tolerance
    double measurement_min;          // at the narrowest width, moved inward
    double measurement_max;          // at the widest width, moved inward
    bool zone_left;                  // false when the guard bands overlap:
                                     // no reading proves the width
};

// Takes the kind, which width the drawing gives, the angle in degrees, the
// pin, the height or depth, the drawn width, how far the width may lie above
// (width_plus) and below (width_minus) it, and the tolerances. Returns the
// measurements at the two limits of the width, each moved inward by the
// guard band. A wider dovetail reads more over and between the pins alike,
// so measurement_min comes from width - width_minus. A zone of one reading
// (measurement_min equal to measurement_max) is still a zone. Nothing is
// checked: width_plus and width_minus are taken as given, 0 or more.
proving_readings readings_that_prove(kind k, drawn_width given, double angle, double pin,
                                     double height, double width, double width_plus,
                                     double width_minus, const tolerances& t);

}  // namespace dovetail

#endif  // DOVETAIL_UNCERTAINTY_H
