// dovetail-target as scripts meet it: its inputs and outputs, and the
// measurement to aim for and the pin check in each report form.
// SPDX-License-Identifier: MIT
#include <cmath>
#include <string>

#include "calculator.h"
#include "checks.h"
#include "precision.h"
#include "shared_rows.h"
#include "text_reports.h"

namespace dovetail {

namespace {

// Each enumerator is its row's index in inputs_table and the id report() reads that input by, so a
// new input needs its enumerator and its row at the same place in both lists.
enum input : std::size_t {
    kind_input,
    edge_input,
    width_input,
    angle_input,
    pin_input,
    height_input,
    width_plus_input,
    width_minus_input,
    unit_input,
    pin_series_input,
    pin_class_input,
    pin_tolerance_input,
    measurement_tolerance_input,
    height_tolerance_input,
    angle_tolerance_input,
};

// Both edges name width_input as the input their value goes to, so --top=2 settles the edge and
// the width in one option. That is why the width's own row has no letter.
constexpr choice edges[] = {
    {"top", 't', width_input, "WIDTH", "the drawing gives the width across the top"},
    {"bottom", 'b', width_input, "WIDTH", "the drawing gives the width across the bottom"},
};

// The drawn width's default is worked out for each kind and edge, and a
// batch without its column says so.
constexpr input_row drawn_width_row = {width_input, "width",
                                       no_letter,   measure::length,
                                       "WIDTH",     "the drawn width",
                                       false,       NAN,
                                       NAN,         "the width of the calculator's own defaults",
                                       {},          nullptr,
                                       true,        false};

constexpr input_row inputs_table[] = {
    kind_row(kind_input),
    choice_row(edge_input, "edge", "top or bottom: the width drawn", list_of(edges)),
    drawn_width_row,
    angle_row(angle_input),
    pin_row(pin_input),
    height_row(height_input),
    optional_row(width_plus_input, "width-plus", measure::length, "LENGTH",
                 "how far the width may lie above the drawn width: with --width-minus, the "
                 "readings that prove the part good"),
    optional_row(width_minus_input, "width-minus", measure::length, "LENGTH",
                 "how far the width may lie below it"),
    unit_row(unit_input),
    pin_series_row(pin_series_input),
    pin_class_row(pin_class_input),
    pin_tolerance_row(pin_tolerance_input),
    measurement_tolerance_row(measurement_tolerance_input),
    height_tolerance_row(height_tolerance_input),
    angle_tolerance_row(angle_tolerance_input),
};
// Compares each row's id with its index. Swapping the angle and pin rows, for instance, would put
// id 4 at index 3 and stop the build, where otherwise report() would read the pin as the angle.
static_assert(in_order(inputs_table));

// Filled by position, and every field is a std::size_t, so two entries swapped here would still
// compile and one tolerance would be read as another. The order must stay that of
// precision_inputs' fields.
constexpr precision_inputs precision_at{unit_input,
                                        pin_series_input,
                                        pin_class_input,
                                        pin_tolerance_input,
                                        measurement_tolerance_input,
                                        height_tolerance_input,
                                        angle_tolerance_input};

// The order here is the order of the CSV columns and JSON keys, and record() in report() refuses
// to compile unless its values follow it. A new output needs an enumerator, a row and a placed
// value, all at the same position.
enum output : std::size_t {
    kind_output,
    edge_output,
    width_output,
    angle_output,
    pin_output,
    height_output,
    measurement_output,
    other_width_output,
    // At 60 degrees this is 1 / tan(30) + 1, about 2.732.
    pin_factor_output,
    contact_height_output,
    pin_check_output,
    pin_limit_output,
    problem_output,
    pin_min_output,
    pin_max_output,
    pin_ideal_output,
    pin_suggested_output,
    unit_output,
    measurement_uncertainty_output,
    measurement_min_output,
    measurement_max_output,
    // Not an output: it must stay last, where its value is the number of outputs before it, 21.
    output_count
};

// The second member of each row is the name scripts see, so renaming one changes both the CSV
// header and the JSON key.
constexpr output_row outputs_table[] = {
    shared_output(kind_output, "kind"),
    {edge_output, "edge", "top or bottom: the width drawn"},
    {width_output, "width", "the drawn width"},
    {angle_output, "angle", "the dovetail angle, degrees"},
    shared_output(pin_output, "pin"),
    shared_output(height_output, "height"),
    {measurement_output, "measurement", "the measurement over or between the pins to aim for"},
    {other_width_output, "other_width", "the width across the other edge"},
    {pin_factor_output, "pin_factor", "1 / tan(angle / 2) + 1"},
    {contact_height_output, "contact_height", "the height at which each pin touches its flank"},
    shared_output(pin_check_output, "pin_check"),
    shared_output(pin_limit_output, "pin_limit"),
    shared_output(problem_output, "problem"),
    shared_output(pin_min_output, "pin_min"),
    shared_output(pin_max_output, "pin_max"),
    shared_output(pin_ideal_output, "pin_ideal"),
    shared_output(pin_suggested_output, "pin_suggested"),
    shared_output(unit_output, "unit"),
    {measurement_uncertainty_output, "measurement_uncertainty",
     "the worst case of the measurement to aim for"},
    {measurement_min_output, "measurement_min", "the smallest reading that proves the width"},
    {measurement_max_output, "measurement_max", "the largest reading that proves the width"},
};
// in_order looks only at the rows that are there, so the size is compared too. Without the
// measurement_max row, the remaining 20 would all stand at their ids, and only 20 against 21 would
// show the gap.
static_assert(in_order(outputs_table) && std::size(outputs_table) == output_count);

// The measurement to aim for. The dialogue's defaults stand in for the
// inputs not given, in the run's unit; the text report is the dialogue's
// own, with what the run asked for besides.
outcome report(const input_texts& texts, const report_sink& sink) {
    // The reads below run one after another with no check between them; failed() is asked once,
    // after the last and before the dovetail is worked out.
    input_reader read(texts);
    const kind k = read.kind(kind_input);
    const drawn_width given = read.edge(edge_input);
    // Has to come before the first length, since the reader applies the unit only to lengths read
    // after it. The kind and the edge have no unit and may come earlier.
    const std::optional<length_unit> unit = read_unit(read, precision_at);
    // The default depends on both the kind and the edge, so those two are read first. It is worked
    // out even when the run gives a width, being an argument of the call.
    const double width = read.length(width_input, default_width(k, given));
    // A braced list is evaluated from left to right, so angle, pin and height are read in that
    // order. The angle goes through number() because it takes no length unit.
    const inputs in{k, read.number(angle_input, default_angle), read.length(pin_input, default_pin),
                    read.length(height_input, default_height)};
    // Asked by presence and not by value, because an allowance left out reads as 0 below. One is
    // enough: a width of 38.1 with only --width-plus 0.05 may lie from 38.1 to 38.15.
    const bool width_tolerance = read.given(width_plus_input) || read.given(width_minus_input);
    const double width_plus = read.length(width_plus_input, 0.0);
    const double width_minus = read.length(width_minus_input, 0.0);
    // Follows the unit and the pin because it needs both: a pin class gives its tolerance in the
    // run's unit and covers pins only up to a certain size.
    const read_tolerances tol = read_tolerance_inputs(read, precision_at, in.pin);
    if (read.failed()) {
        return read.failure();
    }
    if (width_plus < 0.0 || width_minus < 0.0) {
        return no_report(outcome::reason::refused,
                         "--width-plus and --width-minus are 0 or more: each names how far one "
                         "way the width may lie");
    }
    const target t = target_measurement(k, given, in.angle, in.pin, in.height, width);
    // The advice's limits are the pin check's own: worked out once for both.
    const pin_advice advice = advice_for(read, tol, in.angle, in.height);
    const pin_fit fit = check_pin_within(k, in.pin, advice.pin_min, advice.pin_max);
    // Results that cannot be reported end the run here with no record at all, unlike the problems
    // gathered below, which go out along with the report.
    if (!reportable(t, fit)) {
        return no_report(outcome::reason::no_dovetail, no_dovetail(in.angle, "its results"));
    }
    outcome result;
    check_target(result.found, k, given, in.angle, in.pin, in.height, t, fit);
    target_extras extras;
    extras.unit = unit;
    // Tolerances not given are 0 in tol.values, so the values alone cannot tell a run that named
    // none from one that named 0. The flag keeps the uncertainty unset for the former.
    if (tol.given) {
        extras.measurement_uncertainty =
            target_measurement_uncertainty(k, given, in.angle, in.pin, in.height, tol.values);
    }
    if (width_tolerance) {
        // tol.values is passed even when no tolerance was given; its members are then all 0.
        extras.readings = readings_that_prove(k, given, in.angle, in.pin, in.height, width,
                                              width_plus, width_minus, tol.values);
        // An empty zone is a problem, not a refusal: the limits are still reported. It has to be
        // added before joined() is called below, or the record's problem column would miss it.
        if (!extras.readings->zone_left) {
            result.found.problems.push_back(
                "the tolerance cannot be proven with these pins and this micrometer: the guard "
                "bands leave no reading between them");
        }
    }
    if (sink.form == report_form::text) {
        write_target_report(sink.out, in, t, fit, advice, extras);
        return result;
    }
    // A report_value only views its text, so the joined string needs a name that lives until
    // write_record returns; a temporary inside record() would be gone by then. An empty text gives
    // an empty CSV field but "" in JSON, not null.
    const std::string problem = result.found.joined();
    const bool top = given == drawn_width::top;
    // Both stay empty unless a width allowance was given, and maybe() then writes them as empty
    // CSV fields or JSON nulls.
    std::optional<double> measurement_min;
    std::optional<double> measurement_max;
    if (extras.readings) {
        measurement_min = extras.readings->measurement_min;
        measurement_max = extras.readings->measurement_max;
    }
    // One value a line, in the outputs' order.
    // clang-format off
    const auto values = record(
        place<kind_output>(word_value(kind_name(k))),
        place<edge_output>(word_value(edge_name(given))),
        place<width_output>(number_value(width)),
        place<angle_output>(number_value(in.angle)),
        place<pin_output>(number_value(in.pin)),
        place<height_output>(number_value(in.height)),
        place<measurement_output>(number_value(t.measurement)),
        place<other_width_output>(number_value(top ? t.bottom : t.top)),
        place<pin_factor_output>(number_value(t.pin_factor)),
        place<contact_height_output>(number_value(t.contact_height)),
        place<pin_check_output>(pin_check_value(fit)),
        place<pin_limit_output>(pin_limit_value(fit)),
        place<problem_output>(text_value(problem)),
        place<pin_min_output>(number_value(advice.pin_min)),
        place<pin_max_output>(number_value(advice.pin_max)),
        place<pin_ideal_output>(number_value(advice.pin_ideal)),
        place<pin_suggested_output>(maybe(advice.pin_suggested)),
        place<unit_output>(unit_value(unit)),
        place<measurement_uncertainty_output>(maybe(total_of(extras.measurement_uncertainty))),
        place<measurement_min_output>(maybe(measurement_min)),
        place<measurement_max_output>(maybe(measurement_max)));
    // clang-format on
    write_record(sink, outputs_table, values);
    // The caller gets the same problems the record has just shown, so it can act on them without
    // reading the output.
    return result;
}

}  // namespace

// The one name here outside the unnamed namespace: the tables and report() are reached through the
// calculator it returns. That is built on the first call and lives until the program ends, so the
// reference may be kept.
const calculator& target_calculator() {
    static const calculator calc{
        "dovetail-target",
        "dovetail-target\n"
        "dovetail-target --male|--female --top=WIDTH|--bottom=WIDTH [OPTION]...\n"
        "dovetail-target --batch[=FILE] [--output=FORM] [FILE]\n",
        "Work out the measurement over (male) or between (female) two pins to aim for\n"
        "when cutting a dovetail to a drawn width, whether the pins suit it and which\n"
        "pin would, and the readings that prove the part good.\n"
        "\n"
        "With no arguments, ask for everything in a dialogue. With --male or --female\n"
        "and the drawn width, report one dovetail; an input not given takes the\n"
        "dialogue's default.\n",
        "  dovetail-target                     ask for each input in turn\n"
        "  dovetail-target -m -b 1.5 -p 0.25   the measurement to aim for, as a report\n"
        "  dovetail-target -f -t 2 -o json     the same as one JSON object\n"
        "  dovetail-target -m -b 38.1 --width-plus 0.05 --unit mm --pin-class Z\n"
        "                                      the readings that prove the part good\n"
        "  dovetail-target --batch plan.csv    a CSV row for each row of plan.csv\n",
        list_of(inputs_table),
        list_of(outputs_table),
        report};
    return calc;
}

}  // namespace dovetail
