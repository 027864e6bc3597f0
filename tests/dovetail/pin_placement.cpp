// The tests' own picture of a dovetail, by coordinate geometry.
// SPDX-License-Identifier: MIT
#include "pin_placement.h"

#include <cmath>

namespace placement {

using dovetail::degrees_to_radians;
using dovetail::kind;

corner_pin place(double angle, double pin) {
    const double a = angle * degrees_to_radians;
    const double r = pin / 2.0;
    corner_pin p{};
    // The distance of (x, r) from the line through the origin along
    // (cos a, sin a) is x sin a - r cos a; it is r at the tangent.
    p.centre_x = r * (1.0 + std::cos(a)) / std::sin(a);
    // The foot of the perpendicular from the centre to the flank.
    const double along = p.centre_x * std::cos(a) + r * std::sin(a);
    p.contact_x = along * std::cos(a);
    p.contact_y = along * std::sin(a);
    p.far_x = p.centre_x + r;
    return p;
}

double overhang(double angle, double height) {
    const double a = angle * degrees_to_radians;
    return height * std::cos(a) / std::sin(a);
}

// The right-hand corner lies at x = bottom / 2. A male dovetail's pin lies
// outside it (the corner's +x is the world's), a female one's inside.
widths from_reading(kind k, double angle, double pin, double height, double reading) {
    const double outward = k == kind::male ? 1.0 : -1.0;
    widths w{};
    w.bottom = reading - outward * 2.0 * place(angle, pin).far_x;
    w.top = w.bottom + outward * 2.0 * overhang(angle, height);
    return w;
}

double reading_for(kind k, dovetail::drawn_width given, double angle, double pin, double height,
                   double width) {
    const double outward = k == kind::male ? 1.0 : -1.0;
    const double bottom = given == dovetail::drawn_width::bottom
                              ? width
                              : width - outward * 2.0 * overhang(angle, height);
    return bottom + outward * 2.0 * place(angle, pin).far_x;
}

// Each centre lies one radius inside (male: the far side is outermost) or
// outside (female) the half reading. The bisector runs from the corner
// outward for a male dovetail and inward for a female one.
double angle_by_construction(kind k, double pin1, double reading1, double pin2, double reading2) {
    const double outward = k == kind::male ? 1.0 : -1.0;
    const double x1 = reading1 / 2.0 - outward * pin1 / 2.0;
    const double x2 = reading2 / 2.0 - outward * pin2 / 2.0;
    const double rise = (pin2 - pin1) / 2.0;
    const double run = outward * (x2 - x1);
    // Measured from the larger pin's side, so that the rise is positive.
    const double half = rise > 0.0 ? std::atan2(rise, run) : std::atan2(-rise, -run);
    return 2.0 * half / degrees_to_radians;
}

}  // namespace placement
