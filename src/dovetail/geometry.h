// Dovetail geometry: the widths across the top and the bottom of a dovetail
// from the angle, the pin diameter, the height and the measurement over or
// between two gauge pins.
#ifndef DOVETAIL_GEOMETRY_H
#define DOVETAIL_GEOMETRY_H

namespace dovetail {

// Degrees to radians: the stored factor with the bit pattern
// 3F91DF46A2529D44, a little larger than pi / 180. Every angle in degrees is
// converted with it, so results match the shop's tables to the last bit.
inline constexpr double degrees_to_radians = 0x1.1df46a2529d44p-6;

// A male dovetail is measured over the pins, a female one (the slot) between
// them.
enum class kind : char { male = 'm', female = 'f' };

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
widths dovetail_widths(kind k, double angle, double pin, double height,
                       double measurement);

}  // namespace dovetail

#endif  // DOVETAIL_GEOMETRY_H
