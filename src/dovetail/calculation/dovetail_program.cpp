// dovetail as scripts meet it: its inputs and outputs, and the widths of
// one dovetail in each report form, from one pair of pins and the angle or
// from two pairs of pins, with the pin advice and, given tolerances, how
// sure the widths are.
// SPDX-License-Identifier: MIT
#include <cmath>
#include <string>
#include <utility>

#include "calculator.h"
#include "checks.h"
#include "precision.h"
#include "shared_rows.h"
#include "text_reports.h"
#include "two_pins.h"

namespace dovetail {

namespace {

// Each value is both a place in the texts a run hands over (`texts[pin2_input]`) and the key by
// which report() asks the reader for an input. The order here and the order of the rows in
// inputs_table must stay the same, so a new input needs its enumerator and its row at the same
// position.
enum input : std::size_t {
    kind_input,
    angle_input,
    pin_input,
    height_input,
    measurement_input,
    pin2_input,
    measurement2_input,
    unit_input,
    pin_series_input,
    pin_class_input,
    pin_tolerance_input,
    measurement_tolerance_input,
    height_tolerance_input,
    angle_tolerance_input,
};

// The measurement is the one row here with two defaults, a male and a female one, because report()
// takes its fallback from default_measurement(k). The second pin and its measurement are optional
// rows with no default: leaving both out means the angle is an input.
constexpr input_row inputs_table[] = {
    kind_row(kind_input),
    angle_row(angle_input),
    pin_row(pin_input),
    height_row(height_input),
    value_row(measurement_input, "measurement", 'M', measure::length, "LENGTH",
              "the measurement over or between the pins", default_male_measurement,
              default_female_measurement, "measurement1"),
    optional_row(pin2_input, "pin2", measure::length, "DIAMETER",
                 "a second pin: with --measurement2, the angle is found from the two"),
    optional_row(measurement2_input, "measurement2", measure::length, "LENGTH",
                 "the measurement over or between the second pins"),
    unit_row(unit_input),
    pin_series_row(pin_series_input),
    pin_class_row(pin_class_input),
    pin_tolerance_row(pin_tolerance_input),
    measurement_tolerance_row(measurement_tolerance_input),
    height_tolerance_row(height_tolerance_input),
    angle_tolerance_row(angle_tolerance_input),
};
// Stops the build when the rows are out of the enum's order, which would otherwise give an input
// another one's text.
static_assert(in_order(inputs_table));

// Tells the shared unit and tolerance readers where this program keeps their inputs. The values
// are matched by position, so two of them swapped would make a reader look up the wrong input.
constexpr precision_inputs precision_at{unit_input,
                                        pin_series_input,
                                        pin_class_input,
                                        pin_tolerance_input,
                                        measurement_tolerance_input,
                                        height_tolerance_input,
                                        angle_tolerance_input};

// The order here is the order of the record's fields. output_count stands last so that its value
// is the number of outputs; a new output goes before it, with a row in outputs_table and a place<>
// in report().
enum output : std::size_t {
    kind_output,
    angle_output,
    pin_output,
    height_output,
    measurement_output,
    top_output,
    bottom_output,
    pin_check_output,
    pin_limit_output,
    problem_output,
    pin_min_output,
    pin_max_output,
    pin_ideal_output,
    pin_suggested_output,
    unit_output,
    pin2_output,
    measurement2_output,
    top_uncertainty_output,
    bottom_uncertainty_output,
    angle_uncertainty_output,
    output_count
};

constexpr output_row outputs_table[] = {
    shared_output(kind_output, "kind"),
    {angle_output, "angle", "the dovetail angle, degrees: given, or found from two pins"},
    shared_output(pin_output, "pin"),
    shared_output(height_output, "height"),
    {measurement_output, "measurement", "the measurement over or between the pins"},
    {top_output, "top", "the width across the top"},
    {bottom_output, "bottom", "the width across the bottom"},
    shared_output(pin_check_output, "pin_check"),
    shared_output(pin_limit_output, "pin_limit"),
    shared_output(problem_output, "problem"),
    shared_output(pin_min_output, "pin_min"),
    shared_output(pin_max_output, "pin_max"),
    shared_output(pin_ideal_output, "pin_ideal"),
    shared_output(pin_suggested_output, "pin_suggested"),
    shared_output(unit_output, "unit"),
    {pin2_output, "pin2", "the second pin, when the angle is found from two"},
    {measurement2_output, "measurement2", "the measurement over or between the second pins"},
    {top_uncertainty_output, "top_uncertainty", "the worst case of the top width"},
    {bottom_uncertainty_output, "bottom_uncertainty", "the worst case of the bottom width"},
    {angle_uncertainty_output, "angle_uncertainty", "the worst case of an angle found"},
};
// The order alone would not show a row left off the end, so the table's size is compared with
// output_count as well.
static_assert(in_order(outputs_table) && std::size(outputs_table) == output_count);

// Why two readings give no angle, as a problem names it.
std::string two_pin_problem_text(const two_pin_angle& found) {
    char factor[64];
    // The size given to snprintf bounds the text: a factor too long for the 64 bytes is cut short,
    // not written past them. 2.5 becomes "2.5000".
    std::snprintf(factor, sizeof factor, "%.4lf", found.pin_factor);
    // Each real problem returns its own text; `none` falls out of the switch to the empty string.
    switch (found.problem) {
    case two_pin_problem::equal_pins: return "the two pins are of one size: they give no angle";
    case two_pin_problem::no_angle:
        return std::string("the two pins give a pin factor of ") + factor +
               ": no dovetail has it (it is 2 or more)";
    case two_pin_problem::past_right_angle:
        return std::string("the two pins give a pin factor of ") + factor +
               ", an angle past 90 deg: no dovetail has it";
    case two_pin_problem::none: break;
    }
    return "";
}

// The widths of one dovetail. The dialogue's defaults stand in for the
// inputs not given, in the run's unit; with a second pair of pins the angle
// is found from the two; the text report is the dialogue's own, with what
// the run asked for besides.
outcome report(const input_texts& texts, const report_sink& sink) {
    // A batch row with two pins leaves the angle's field empty: the pins give it.
    const bool angle_left_empty = texts[pin2_input] && texts[measurement2_input] &&
                                  texts[angle_input] && texts[angle_input]->empty();
    // With the angle left out, given(angle_input) is false, so the empty field neither counts as
    // an unreadable number nor sets off the refusal of an angle beside two pins. An angle field
    // that holds text stays in and is refused below.
    input_reader read(texts, angle_left_empty ? angle_input : no_input);
    // One outcome, returned from every path, so that it is never moved.
    outcome result;
    const kind k = read.kind(kind_input);
    // The unit comes before every length: the reader converts defaults to the run's unit, and
    // refuses a text such as "6mm" while it has no unit.
    const std::optional<length_unit> unit = read_unit(read, precision_at);
    // A braced list is evaluated from left to right, so the angle is read before the pin and the
    // pin before the height. That settles which input is named when several are bad, as the reader
    // keeps the first refusal.
    inputs in{k, read.number(angle_input, default_angle), read.length(pin_input, default_pin),
              read.length(height_input, default_height)};
    const double measurement = read.length(measurement_input, default_measurement(k));
    // Either half of the second pair turns this on, so that a lone --pin2 or --measurement2
    // reaches the refusal below and is not silently ignored.
    const bool two_pins = read.given(pin2_input) || read.given(measurement2_input);
    // The 0.0 is only a filler: the second pin and its measurement are used only when both have
    // been given.
    const double pin2 = read.length(pin2_input, 0.0);
    const double measurement2 = read.length(measurement2_input, 0.0);
    const read_tolerances tol = read_tolerance_inputs(read, precision_at, in.pin);
    if (read.failed()) {
        result = read.failure();
        return result;
    }
    if (two_pins && !(read.given(pin2_input) && read.given(measurement2_input))) {
        result =
            no_report(outcome::reason::refused, "--pin2 and --measurement2 go together: give both");
        return result;
    }
    if (two_pins && read.given(angle_input)) {
        result = no_report(outcome::reason::refused,
                           "two pins give the angle: --angle cannot be used with --pin2");
        return result;
    }
    if (two_pins && read.given(angle_tolerance_input)) {
        result = no_report(outcome::reason::refused,
                           "two pins give the angle and how sure it is: --angle-tolerance cannot "
                           "be used with --pin2");
        return result;
    }
    two_pin_angle found{};
    if (two_pins) {
        found = angle_from_two_pins(k, in.pin, measurement, pin2, measurement2);
        // These two problems leave no angle to go on with, so there is no report. An angle past 90
        // degrees is still a number: the run goes on, reports the widths and names the problem
        // with them.
        if (found.problem == two_pin_problem::equal_pins ||
            found.problem == two_pin_problem::no_angle) {
            result = no_report(outcome::reason::no_dovetail, two_pin_problem_text(found));
            return result;
        }
        // Replaces the default angle, which the reader gave because the angle had no text.
        in.angle = found.angle;
        // Only past_right_angle can still be here. It is added before the checks run, so it comes
        // first among the problems, and check_widths is told through its last argument not to name
        // the angle again.
        if (found.problem != two_pin_problem::none) {
            result.found.problems.push_back(two_pin_problem_text(found));
        }
    }
    const widths w = dovetail_widths(k, in.angle, in.pin, in.height, measurement);
    // Assigning a fresh outcome also drops a two-pin problem already added: without a report only
    // the message remains.
    if (!reportable(w)) {
        result = no_report(outcome::reason::no_dovetail, no_dovetail(in.angle, "its widths"));
        return result;
    }
    // The advice's limits are the pin check's own: worked out once for both.
    const pin_advice advice = advice_for(read, tol, in.angle, in.height);
    // The same fit feeds the checks and the pin_check and pin_limit columns, so the message and
    // the columns cannot disagree.
    const pin_fit fit = check_pin_within(k, in.pin, advice.pin_min, advice.pin_max);
    check_widths(result.found, k, in.angle, in.pin, in.height, measurement, w, fit, two_pins);
    report_extras extras;
    extras.unit = unit;
    if (two_pins) {
        extras.pin2 = pin2;
        extras.measurement2 = measurement2;
        check_second_pin(result.found, k, in.angle, pin2, in.height);
        if (found.pins_close) {
            result.found.cautions.push_back(
                "caution: the two pins lie within 20% of each other in size, so the angle they "
                "give is poorly known: take pins further apart in size");
        }
    }
    // Without tolerances the uncertainties stay unset, and their columns get no value. With one
    // pair of pins the angle's uncertainty stays unset too, since the angle was given and not
    // found; with two pairs the angle's error is worked out together with the widths'.
    if (tol.given) {
        if (two_pins) {
            const two_pin_uncertainty u = two_pin_uncertainty_of(
                k, in.pin, measurement, pin2, measurement2, in.height, tol.values);
            extras.angle_uncertainty = u.angle.total;
            extras.top_uncertainty = u.top;
            extras.bottom_uncertainty = u.bottom;
        } else {
            const width_uncertainty u =
                dovetail_width_uncertainty(k, in.angle, in.pin, in.height, tol.values);
            extras.top_uncertainty = u.top;
            extras.bottom_uncertainty = u.bottom;
        }
    }
    // The text report takes the extras but not the findings, which go back to the caller in the
    // outcome. The record below is only for the other forms.
    if (sink.form == report_form::text) {
        write_report(sink.out, in, measurement, w, extras);
        return result;
    }
    // Only problems have a column. Cautions, such as the one on pins close in size, leave through
    // the outcome alone.
    const std::string problem = result.found.joined();
    // One value a line, in the outputs' order.
    // clang-format off
    const auto values = record(
        place<kind_output>(word_value(kind_name(k))),
        place<angle_output>(number_value(in.angle)),
        place<pin_output>(number_value(in.pin)),
        place<height_output>(number_value(in.height)),
        place<measurement_output>(number_value(measurement)),
        place<top_output>(number_value(w.top)),
        place<bottom_output>(number_value(w.bottom)),
        place<pin_check_output>(pin_check_value(fit)),
        place<pin_limit_output>(pin_limit_value(fit)),
        place<problem_output>(text_value(problem)),
        place<pin_min_output>(number_value(advice.pin_min)),
        place<pin_max_output>(number_value(advice.pin_max)),
        place<pin_ideal_output>(number_value(advice.pin_ideal)),
        place<pin_suggested_output>(maybe(advice.pin_suggested)),
        place<unit_output>(unit_value(unit)),
        place<pin2_output>(maybe(extras.pin2)),
        place<measurement2_output>(maybe(extras.measurement2)),
        place<top_uncertainty_output>(maybe(total_of(extras.top_uncertainty))),
        place<bottom_uncertainty_output>(maybe(total_of(extras.bottom_uncertainty))),
        place<angle_uncertainty_output>(maybe(extras.angle_uncertainty)));
    // clang-format on
    write_record(sink, outputs_table, values);
    // `why` is still `none` here even when problems were found: a report was written, and the
    // problems in `found` are what make the run fail.
    return result;
}

}  // namespace

// The description is built on the first call and lives until the program ends, so callers may keep
// the reference. It ties the two tables to report(), the function that handles one set of inputs.
const calculator& dovetail_calculator() {
    static const calculator calc{
        "dovetail",
        "dovetail\n"
        "dovetail --male|--female [OPTION]...\n"
        "dovetail --batch[=FILE] [--output=FORM] [FILE]\n",
        "Work out the widths across the top and the bottom of a dovetail from a\n"
        "measurement over (male) or between (female) two pins, or from two such\n"
        "measurements over pins of two sizes, which give the angle too.\n"
        "\n"
        "With no arguments, ask for everything in a dialogue. With --male or --female,\n"
        "report one dovetail; an input not given takes the dialogue's default.\n",
        "  dovetail                        ask for each input in turn\n"
        "  dovetail -m -a 45 -p 0.25       a male dovetail's widths, as a report\n"
        "  dovetail -f -M 1.1 -o json      a female dovetail's widths as one JSON object\n"
        "  dovetail -m --unit mm -p 6mm -M 64 --pin-class ZZ --angle-tolerance 0.1\n"
        "                                  in millimetres, with how sure each width is\n"
        "  dovetail -m -p 0.25 -M 2.2 --pin2 0.5 --measurement2 2.8\n"
        "                                  the angle too, from two sizes of pin\n"
        "  dovetail --batch parts.csv      a CSV row of widths for each row of parts.csv\n",
        list_of(inputs_table),
        list_of(outputs_table),
        report};
    return calc;
}

}  // namespace dovetail
