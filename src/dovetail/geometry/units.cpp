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

double from_inches(double inches, length_unit unit) {
    return unit == length_unit::millimetre ? inches * millimetres_per_inch : inches;
}

double to_inches(double length, length_unit unit) {
    return unit == length_unit::millimetre ? length / millimetres_per_inch : length;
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
