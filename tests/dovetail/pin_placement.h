// The tests' own picture of a dovetail: pins placed in their corners by
// coordinate geometry, the widths and readings that follow, the angle found
// from two pins by construction, and central differences. It shares nothing
// with the formulas under test but the stored degrees-to-radians factor.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TESTS_PIN_PLACEMENT_H
#define DOVETAIL_TESTS_PIN_PLACEMENT_H

#include "geometry.h"

namespace placement {

// One pin in one corner, in the corner's own frame: the corner at the origin,
// the base along +x on the pin's side, the flank along (cos A, sin A).
struct corner_pin {
    double centre_x;   // the centre lies one radius above the base
    double contact_x;  // where the pin touches the flank
    double contact_y;  // the contact height
    double far_x;      // the pin's far side along the base
};

// Takes the angle in degrees and the pin diameter. Places the pin so that
// its distance from the flank's line is its radius.
corner_pin place(double angle, double pin);

// How far the flank's top edge lies out from the corner over the height.
double overhang(double angle, double height);

// Both widths of a dovetail.
struct widths {
    double top;
    double bottom;
};

// The widths from a reading over (male) or between (female) two pins.
widths from_reading(dovetail::kind k, double angle, double pin, double height, double reading);

// The reading over or between two pins for a drawn width.
double reading_for(dovetail::kind k, dovetail::drawn_width given, double angle, double pin,
                   double height, double width);

// The angle in degrees of the line through the centres of two pins of
// different sizes, found from their readings: the bisector of the corner.
// Between 0 and 180 for a line rising away from the corner; 180 or more, or
// 0 or less, where the readings fit no corner.
double angle_by_construction(dovetail::kind k, double pin1, double reading1, double pin2,
                             double reading2);

// The derivative of f at x by central differences with step h.
template <typename F>
double central(F f, double x, double h) {
    return (f(x + h) - f(x - h)) / (2.0 * h);
}

}  // namespace placement

#endif  // DOVETAIL_TESTS_PIN_PLACEMENT_H
