// The unit, the pin series and the tolerances, read alike by both programs.
// SPDX-License-Identifier: MIT
#include "precision.h"

namespace dovetail {

// Reads the unit, tolerances and pin series through one input_reader, then turns them into pin
// advice and a report value. The reader carries the unit between the steps, so read_unit has to
// run before read_tolerance_inputs and advice_for, which ask the reader for it. The series travels
// in read_tolerances instead.
std::optional<length_unit> read_unit(input_reader& read, const precision_inputs& at) {
    const std::optional<length_unit> unit = read.unit_word(at.unit);
    read.use_unit(unit);
    return unit;
}

read_tolerances read_tolerance_inputs(input_reader& read, const precision_inputs& at, double pin) {
    read_tolerances t;
    // Most rows and runs give none of them.
    if (!read.given(at.pin_tolerance) && !read.given(at.measurement_tolerance) &&
        !read.given(at.height_tolerance) && !read.given(at.angle_tolerance) &&
        !read.given(at.pin_series) && !read.given(at.pin_class)) {
        // Leaves every tolerance 0, given false and no series.
        return t;
    }
    t.values.pin = read.length(at.pin_tolerance, 0.0);
    t.values.measurement = read.length(at.measurement_tolerance, 0.0);
    t.values.height = read.length(at.height_tolerance, 0.0);
    t.values.angle = read.number(at.angle_tolerance, 0.0);
    const std::size_t tolerance_inputs[] = {at.pin_tolerance, at.measurement_tolerance,
                                            at.height_tolerance, at.angle_tolerance};
    // Same order as tolerance_inputs, since the loop pairs them by index to refuse the input at
    // fault.
    const double tolerance_values[] = {t.values.pin, t.values.measurement, t.values.height,
                                       t.values.angle};
    for (std::size_t i = 0; i < 4; ++i) {
        if (tolerance_values[i] < 0.0) {
            read.refuse(tolerance_inputs[i], "a tolerance is 0 or more: how far either way");
        }
    }
    t.series = read.pin_series(at.pin_series);
    const std::optional<dovetail::pin_class> named = read.pin_class(at.pin_class);
    // With an explicit pin tolerance the class is still read, but neither its size limit nor its
    // tolerance applies.
    if (named && !read.given(at.pin_tolerance)) {
        const length_unit unit = read.unit().value_or(length_unit::inch);
        if (!pin_class_covers(pin, unit)) {
            read.refuse(at.pin_class,
                        "covers pins up to 0.825 in only: give --pin-tolerance instead");
        }
        t.values.pin = pin_class_tolerance(*named, unit);
    }
    // Asks what was given, not what is above 0, so an explicit tolerance of 0 counts. A pin series
    // alone does not.
    t.given = read.given(at.pin_tolerance) || read.given(at.measurement_tolerance) ||
              read.given(at.height_tolerance) || read.given(at.angle_tolerance) || named;
    return t;
}

pin_advice advice_for(const input_reader& read, const read_tolerances& t, double angle,
                      double height) {
    const std::optional<dovetail::pin_series> named = t.series;
    const std::optional<length_unit> unit = read.unit();
    // Past this test at least one is known, and the other gets its default: a unit of mm alone
    // gives gauge sizes in mm, a series alone gives that series in inches.
    if (!unit && !named) {
        return advise_pin(angle, height, pin_series::none, length_unit::inch);
    }
    return advise_pin(angle, height, named.value_or(pin_series::gauge),
                      unit.value_or(length_unit::inch));
}

report_value unit_value(std::optional<length_unit> unit) {
    if (!unit) {
        return no_value();
    }
    return word_value(*unit == length_unit::inch ? "in" : "mm");
}

}  // namespace dovetail
