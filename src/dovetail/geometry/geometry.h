// Dovetail geometry: the widths of a dovetail from a measurement over or
// between two gauge pins, the measurement to aim for from a drawn width, and
// whether a pin of a given diameter suits the dovetail.
// SPDX-License-Identifier: MIT
//
// The picture behind every formula: the dovetail angle A lies between a
// flank and the base, at the corner where a pin lies. Each pin of diameter D
// lies in that corner, touching the base and the flank: outside a male
// dovetail under its overhanging flank, inside a female one (the slot) on its
// floor. Its centre is D/2 above the base and (D/2) / tan(A/2) out from the
// corner, so its far side lies (D/2) * P from the corner, P being the pin
// factor 1 / tan(A/2) + 1. Over the height or depth H each flank runs
// sideways by the flank run R = H / tan(A). All lengths share one unit.
#ifndef DOVETAIL_GEOMETRY_H
#define DOVETAIL_GEOMETRY_H

namespace dovetail {

// Degrees to radians: the stored factor with the bit pattern
// 3F91DF46A2529D44, a little larger than pi / 180. Every angle in degrees is
// converted with it, so results match the shop's tables to the last bit.
inline constexpr double degrees_to_radians = 0x1.1df46a2529d44p-6;

// A male dovetail is measured over the pins, a female one (the slot) between
// them.
enum class kind { male, female };

// Which width a drawing gives: across the top or across the bottom.
enum class drawn_width { top, bottom };

// Takes the dovetail angle in degrees. Returns the pin factor
// 1 / tan(angle / 2) + 1: the measurement lies pin diameter times this
// beyond (male) or short of (female) the bottom width.
double pin_factor(double angle);

// Takes the dovetail angle in degrees and the height or depth. Returns the
// flank run height / tan(angle): how far each flank runs sideways over it.
double flank_run(double angle, double height);

// Whether the angle on its own allows a dovetail: false when the angle is not
// finite or makes the pin factor or 1 / tan(angle) non-finite (0 degrees
// does). Tells a bad angle apart from other inputs that give no dovetail.
bool angle_gives_dovetail(double angle);

// Everything worked out on the way to the two widths.
struct widths {
    double flank_run;   // how far each flank runs sideways over the height
    double pin_factor;  // 1 / tan(angle / 2) + 1
    double top;         // width across the top of the dovetail
    double bottom;      // width across the bottom of the dovetail
};

// Takes the kind, the dovetail angle in degrees, the pin diameter, the height
// (male) or depth (female) and the measurement across (male) or between
// (female) the pins, all lengths in one unit. Returns the widths in that
// unit. Nothing is checked: an angle of 0 gives non-finite widths.
widths dovetail_widths(kind k, double angle, double pin, double height, double measurement);

// The measurement to aim for while cutting, and what it rests on.
struct target {
    double flank_run;       // how far each flank runs sideways over the height
    double pin_factor;      // 1 / tan(angle / 2) + 1
    double top;             // width across the top of the dovetail
    double bottom;          // width across the bottom of the dovetail
    double measurement;     // over (male) or between (female) the pins
    double contact_height;  // where each pin touches its flank, above the base
};

// Takes the kind, which width the drawing gives, the dovetail angle in
// degrees, the pin diameter, the height (male) or depth (female) and that
// drawn width. Returns both widths and the measurement the dovetail shows
// over or between the pins when it has the drawn width: the inverse of
// dovetail_widths. Nothing is checked.
target target_measurement(kind k, drawn_width given, double angle, double pin, double height,
                          double width);

// Takes the dovetail angle in degrees and the pin diameter. Returns the
// height above the base at which the pin touches its flank:
// (pin / 2) * (1 + cos(angle)), the same for both kinds.
double contact_height(double angle, double pin);

// Takes the dovetail angle in degrees and the height or depth. Returns the
// largest pin that touches its flank at or below the top edge:
// height / ((1 + cos(angle)) / 2), the same for both kinds.
double largest_pin(double angle, double height);

// Takes the dovetail angle in degrees and the height or depth. Returns the
// smallest pin whose far side stands proud of the top edge's overhang, so
// that a flat face brought down or across to it meets the pin before the
// edge: 2 * flank run / pin factor.
double smallest_pin(double angle, double height);

// Whether a pin suits the dovetail, and the limits it was judged by.
struct pin_fit {
    bool too_large;   // it would touch the flank above the top edge
    bool too_small;   // male only: it lies under the overhang, out of reach
    double largest;   // the largest pin that still touches the flank
    double smallest;  // male: the smallest pin a micrometer face can reach;
                      // female: 0, as the slot sets no lower limit
};

// Takes the kind, the dovetail angle in degrees, the pin diameter and the
// height or depth. A pin is too large when its contact height lies above
// the height, too small (male only) when its far side lies nearer the corner
// than the top edge's overhang, so that a micrometer face meets the edge
// first. A pin exactly at a limit touches at the edge and still suits: the
// largest and the smallest pin named are themselves accepted.
pin_fit check_pin(kind k, double angle, double pin, double height);

// The same judgement against limits already worked out for the pin's angle
// and height, advise_pin's pin_min and pin_max: a report that gives the
// advice need not work out the tangents and cosine a second time.
pin_fit check_pin_within(kind k, double pin, double smallest, double largest);

}  // namespace dovetail

#endif  // DOVETAIL_GEOMETRY_H
