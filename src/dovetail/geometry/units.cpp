// Inches and millimetres, and the tolerances of the gauge-pin classes.
// SPDX-License-Identifier: MIT
#include "units.h"

namespace dovetail {

namespace {

struct class_entry {
    pin_class c;
    const char* name;
    double tolerance_inches;
};

// ASME B89.1.5's tolerance bands for pins up to 0.825 in.
constexpr class_entry classes[] = {
    {pin_class::xx, "XX", 0.00002}, {pin_class::x, "X", 0.00004},  {pin_class::y, "Y", 0.00007},
    {pin_class::z, "Z", 0.0001},    {pin_class::zz, "ZZ", 0.0002},
};

const class_entry& entry(pin_class c) {
    for (const class_entry& e : classes) {
        if (e.c == c) {
            return e;
        }
    }
    return classes[4];  // not reached: every class has its entry
}

}  // namespace

// 25.4 has no exact double, 254 has: an inch size of a few binary digits
// (3/8, 0.5) times 254 is exact, and its tenth is the nearest double to the
// millimetres a drawing writes (9.525, not 9.524999999999999).
double from_inches(double inches, length_unit unit) {
    return unit == length_unit::millimetre ? inches * 254.0 / 10.0 : inches;
}

double to_inches(double length, length_unit unit) {
    return unit == length_unit::millimetre ? length * 10.0 / 254.0 : length;
}

double pin_class_tolerance(pin_class c, length_unit unit) {
    return from_inches(entry(c).tolerance_inches, unit);
}

// The limit is converted to the pin's unit rather than the pin to inches,
// so that the limit typed in either unit (0.825 in, 20.955 mm) is covered.
bool pin_class_covers(double pin, length_unit unit) {
    return pin <= from_inches(largest_class_pin_inches, unit);
}

const char* pin_class_name(pin_class c) { return entry(c).name; }

std::optional<pin_class> pin_class_named(std::string_view name) {
    for (const class_entry& e : classes) {
        if (name == e.name) {
            return e.c;
        }
    }
    return std::nullopt;
}

}  // namespace dovetail
