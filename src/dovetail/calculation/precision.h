// What both programs read beyond the dovetail itself: the unit of its
// lengths, the series a pin is chosen from, and how far each input may be
// off, from tolerances or a gauge-pin class.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_PRECISION_H
#define DOVETAIL_PRECISION_H

#include <cstddef>
#include <optional>

#include "fields.h"
#include "pin_advice.h"
#include "report_forms.h"
#include "uncertainty.h"
#include "units.h"

namespace dovetail {

// Where a program's table has these inputs.
struct precision_inputs {
    std::size_t unit;
    std::size_t pin_series;
    std::size_t pin_class;
    std::size_t pin_tolerance;
    std::size_t measurement_tolerance;
    std::size_t height_tolerance;
    std::size_t angle_tolerance;
};

// Reads the unit and tells the reader, so that the lengths read after it
// take their unit suffixes and their defaults in it. Returns the unit.
std::optional<length_unit> read_unit(input_reader& read, const precision_inputs& at);

// The tolerances as read, each 0 where none was given, and the pin series
// named. A tolerance below 0 is refused. A pin class gives the pin's
// tolerance in the run's unit, or in inches where the run has none; it
// covers pins up to 0.825 in, and a larger pin with a class is refused,
// asking for --pin-tolerance. An explicit pin tolerance wins.
struct read_tolerances {
    tolerances values{};
    bool given = false;                          // any tolerance at all: the report shows them
    std::optional<dovetail::pin_series> series;  // the series named, if any
};
read_tolerances read_tolerance_inputs(input_reader& read, const precision_inputs& at, double pin);

// The pin advice for a dovetail: the series named, or gauge sizes where the
// run has a unit; no suggestion without a unit unless a series is named,
// which implies inches.
pin_advice advice_for(const input_reader& read, const read_tolerances& t, double angle,
                      double height);

// The unit as the csv and json reports give it: "in", "mm", or nothing.
report_value unit_value(std::optional<length_unit> unit);

// A number, or nothing in csv and json.
inline report_value maybe(std::optional<double> value) {
    return value ? number_value(*value) : no_value();
}

}  // namespace dovetail

#endif  // DOVETAIL_PRECISION_H
