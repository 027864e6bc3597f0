// The rows both programs' tables share: the kind, the angle, the pin and
// the height, the unit, the pin series and class, the tolerances, and the
// outputs of the same meaning. Each is written once, here.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_SHARED_ROWS_H
#define DOVETAIL_SHARED_ROWS_H

#include <cstddef>
#include <string_view>

#include "calculator.h"
#include "shop.h"

namespace dovetail {

inline constexpr choice kind_choices[] = {
    {"male", 'm', no_input, nullptr, "a male dovetail, measured over the pins"},
    {"female", 'f', no_input, nullptr, "a female dovetail (a slot), measured between them"},
};

constexpr input_row kind_row(std::size_t id) {
    return choice_row(id, "kind", "male or female", list_of(kind_choices));
}
constexpr input_row angle_row(std::size_t id) {
    return value_row(id, "angle", 'a', measure::angle, "DEGREES", "the dovetail angle",
                     default_angle, default_angle);
}
constexpr input_row pin_row(std::size_t id) {
    return value_row(id, "pin", 'p', measure::length, "DIAMETER", "the pin diameter", default_pin,
                     default_pin, "pin1");
}
constexpr input_row height_row(std::size_t id) {
    return value_row(id, "height", 'H', measure::length, "LENGTH",
                     "the height (male) or depth (female)", default_height, default_height,
                     "depth");
}

// What both programs read beyond the dovetail itself, as precision.h reads it.
constexpr input_row unit_row(std::size_t id) {
    return optional_row(id, "unit", measure::word, "UNIT",
                        "in or mm: the unit of every length, which may then carry one (6mm, "
                        "1/4in)");
}
constexpr input_row pin_series_row(std::size_t id) {
    return optional_row(id, "pin-series", measure::word, "SERIES",
                        "the sizes a pin is suggested from: gauge (with a unit, the default), "
                        "fractional or none");
}
constexpr input_row pin_class_row(std::size_t id) {
    return optional_row(id, "pin-class", measure::word, "CLASS",
                        "the gauge pins' class, XX, X, Y, Z or ZZ: their tolerance");
}
constexpr input_row pin_tolerance_row(std::size_t id) {
    return optional_row(id, "pin-tolerance", measure::length, "LENGTH",
                        "how far the pin may be off its size");
}
constexpr input_row measurement_tolerance_row(std::size_t id) {
    return optional_row(id, "measurement-tolerance", measure::length, "LENGTH",
                        "how far the micrometer's reading may be off");
}
constexpr input_row height_tolerance_row(std::size_t id) {
    return optional_row(id, "height-tolerance", measure::length, "LENGTH",
                        "how far the height may be off");
}
constexpr input_row angle_tolerance_row(std::size_t id) {
    return optional_row(id, "angle-tolerance", measure::angle, "DEGREES",
                        "how far the angle may be off");
}

// The outputs both programs report, by name, with what each is.
inline constexpr output_row shared_outputs[] = {
    {0, "kind", "male or female"},
    {0, "pin", "the pin diameter"},
    {0, "height", "the height or depth"},
    {0, "pin_check", "ok, too-large or too-small"},
    {0, "pin_limit", "the largest or smallest pin that suits, when it fails"},
    {0, "problem", "why the inputs or results are no real dovetail, or nothing"},
    {0, "pin_min", "the smallest pin that stands proud of the overhang"},
    {0, "pin_max", "the largest pin that touches its flank at or below the top"},
    {0, "pin_ideal", "the pin that touches its flank at mid-height"},
    {0, "pin_suggested", "the series' size nearest the ideal that suits"},
    {0, "unit", "in or mm, when a unit is given"},
};

// The shared output called `name`, at `id` of a program's table. A name
// that is not shared gives a row at no id, which the table's in_order check
// refuses when the table is built.
constexpr output_row shared_output(std::size_t id, std::string_view name) {
    for (const output_row& row : shared_outputs) {
        if (name == row.name) {
            return {id, row.name, row.label};
        }
    }
    return {static_cast<std::size_t>(-1), nullptr, nullptr};
}

}  // namespace dovetail

#endif  // DOVETAIL_SHARED_ROWS_H
