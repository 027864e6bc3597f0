// dovetail as scripts meet it: its inputs and outputs, and the widths of
// one dovetail in each report form.
// SPDX-License-Identifier: MIT
#include <cmath>
#include <string>

#include "calculator.h"
#include "checks.h"
#include "text_reports.h"

namespace dovetail {

namespace {

enum input : std::size_t { kind_input, angle_input, pin_input, height_input, measurement_input };

constexpr choice kinds[] = {
    {"male", 'm', no_input, nullptr, "a male dovetail, measured over the pins"},
    {"female", 'f', no_input, nullptr, "a female dovetail (a slot), measured between them"},
};

constexpr double none = NAN;

constexpr input_row inputs_table[] = {
    {kind_input, "kind", no_letter, measure::word, nullptr, "male or female", true, none, none,
     nullptr, list_of(kinds), nullptr, false},
    {angle_input,
     "angle",
     'a',
     measure::angle,
     "DEGREES",
     "the dovetail angle",
     false,
     default_angle,
     default_angle,
     nullptr,
     {},
     nullptr,
     true},
    {pin_input,
     "pin",
     'p',
     measure::length,
     "DIAMETER",
     "the pin diameter",
     false,
     default_pin,
     default_pin,
     nullptr,
     {},
     "pin1",
     true},
    {height_input,
     "height",
     'H',
     measure::length,
     "LENGTH",
     "the height (male) or depth (female)",
     false,
     default_height,
     default_height,
     nullptr,
     {},
     "depth",
     true},
    {measurement_input,
     "measurement",
     'M',
     measure::length,
     "LENGTH",
     "the measurement over or between the pins",
     false,
     default_male_measurement,
     default_female_measurement,
     nullptr,
     {},
     "measurement1",
     true},
};
static_assert(in_order(inputs_table));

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
    output_count
};

constexpr output_row outputs_table[] = {
    {kind_output, "kind", "male or female"},
    {angle_output, "angle", "the dovetail angle, degrees"},
    {pin_output, "pin", "the pin diameter"},
    {height_output, "height", "the height or depth"},
    {measurement_output, "measurement", "the measurement over or between the pins"},
    {top_output, "top", "the width across the top"},
    {bottom_output, "bottom", "the width across the bottom"},
    {pin_check_output, "pin_check", "ok, too-large or too-small"},
    {pin_limit_output, "pin_limit", "the largest or smallest pin that suits, when it fails"},
    {problem_output, "problem", "why the inputs or results are no real dovetail, or nothing"},
};
static_assert(in_order(outputs_table) && std::size(outputs_table) == output_count);

// The dialogue's defaults stand in for the inputs not given; the report is
// the dialogue's own.
outcome report(const input_texts& texts, const report_sink& sink) {
    input_reader read(texts);
    const kind k = read.kind(kind_input);
    const inputs in{k, read.number(angle_input, default_angle), read.number(pin_input, default_pin),
                    read.number(height_input, default_height)};
    const double measurement = read.number(measurement_input, default_measurement(k));
    if (read.failed()) {
        return read.failure();
    }
    const widths w = dovetail_widths(k, in.angle, in.pin, in.height, measurement);
    if (!reportable(w)) {
        return no_report(outcome::reason::no_dovetail, no_dovetail(in.angle, "its widths"));
    }
    const pin_fit fit = check_pin(k, in.angle, in.pin, in.height);
    outcome result;
    result.found = check_widths(k, in.angle, in.pin, in.height, measurement, w, fit);
    if (sink.form == report_form::text) {
        write_report(sink.out, in, measurement, w);
        return result;
    }
    const std::string problem = result.found.joined();
    report_value values[output_count];
    values[kind_output] = text_value(kind_name(k));
    values[angle_output] = number_value(in.angle);
    values[pin_output] = number_value(in.pin);
    values[height_output] = number_value(in.height);
    values[measurement_output] = number_value(measurement);
    values[top_output] = number_value(w.top);
    values[bottom_output] = number_value(w.bottom);
    values[pin_check_output] = pin_check_value(fit);
    values[pin_limit_output] = pin_limit_value(fit);
    values[problem_output] = text_value(problem);
    write_record(sink, outputs_table, values);
    return result;
}

}  // namespace

const calculator& dovetail_calculator() {
    static const calculator calc{
        "dovetail",
        "dovetail\n"
        "dovetail --male|--female [OPTION]...\n"
        "dovetail --batch [--output=FORM] [FILE]\n",
        "Work out the widths across the top and the bottom of a dovetail from a\n"
        "measurement over (male) or between (female) two pins.\n"
        "\n"
        "With no arguments, ask for everything in a dialogue. With --male or --female,\n"
        "report one dovetail; an input not given takes the dialogue's default.\n",
        "  dovetail                        ask for each input in turn\n"
        "  dovetail -m -a 45 -p 0.25       a male dovetail's widths, as a report\n"
        "  dovetail -f -M 1.1 -o json      a female dovetail's widths as one JSON object\n"
        "  dovetail --batch parts.csv      a CSV row of widths for each row of parts.csv\n",
        list_of(inputs_table),
        list_of(outputs_table),
        report};
    return calc;
}

}  // namespace dovetail
