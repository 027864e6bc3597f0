// Inches and millimetres, and the tolerances of the gauge-pin classes.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_UNITS_H
#define DOVETAIL_UNITS_H

#include <optional>
#include <string_view>

namespace dovetail {

// The unit a drawing's lengths are in.
enum class length_unit { inch, millimetre };

// An inch is 25.4 mm exactly, by definition.
inline constexpr double millimetres_per_inch = 25.4;

// Takes a length in inches. Returns it in the unit given.
double from_inches(double inches, length_unit unit);

// Takes a length in the unit given. Returns it in inches.
double to_inches(double length, length_unit unit);

// The gauge-pin classes of ASME B89.1.5, from the finest to the coarsest.
enum class pin_class { xx, x, y, z, zz };

// The classes' tolerances hold for pins up to this diameter, in inches.
inline constexpr double largest_class_pin_inches = 0.825;

// Takes a class and a unit. Returns the class's tolerance band for pins up
// to largest_class_pin_inches, in that unit: 0.00002, 0.00004, 0.00007,
// 0.0001 and 0.0002 in from XX to ZZ. A class's pins are made all plus or
// all minus, so the whole band is how far a pin may be off its nominal size.
double pin_class_tolerance(pin_class c, length_unit unit);

// Takes a pin diameter and its unit. Returns whether the classes' tolerances
// cover it: up to largest_class_pin_inches, the limit itself included.
bool pin_class_covers(double pin, length_unit unit);

// Returns the class's name as the shop writes it: "XX", "X", "Y", "Z", "ZZ".
const char* pin_class_name(pin_class c);

// Takes a name. Returns the class it names, exactly as pin_class_name
// writes it (upper case), or nothing.
std::optional<pin_class> pin_class_named(std::string_view name);

}  // namespace dovetail

#endif  // DOVETAIL_UNITS_H
