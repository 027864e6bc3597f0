// dovetail-target as scripts meet it: its inputs and outputs, and the
// measurement to aim for and the pin check in each report form.
// SPDX-License-Identifier: MIT
#include <cmath>
#include <string>

#include "calculator.h"
#include "checks.h"
#include "text_reports.h"

namespace dovetail {

namespace {

enum input : std::size_t {
    kind_input,
    edge_input,
    width_input,
    angle_input,
    pin_input,
    height_input
};

constexpr choice kinds[] = {
    {"male", 'm', no_input, nullptr, "a male dovetail, measured over the pins"},
    {"female", 'f', no_input, nullptr, "a female dovetail (a slot), measured between them"},
};

constexpr choice edges[] = {
    {"top", 't', width_input, "WIDTH", "the drawing gives the width across the top"},
    {"bottom", 'b', width_input, "WIDTH", "the drawing gives the width across the bottom"},
};

constexpr double none = NAN;

constexpr input_row inputs_table[] = {
    {kind_input, "kind", no_letter, measure::word, nullptr, "male or female", true, none, none,
     nullptr, list_of(kinds), nullptr, false},
    {edge_input, "edge", no_letter, measure::word, nullptr, "top or bottom: the width drawn", true,
     none, none, nullptr, list_of(edges), nullptr, false},
    {width_input,
     "width",
     no_letter,
     measure::length,
     "WIDTH",
     "the drawn width",
     false,
     none,
     none,
     "the width of the calculator's own defaults",
     {},
     nullptr,
     true},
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
};
static_assert(in_order(inputs_table));

enum output : std::size_t {
    kind_output,
    edge_output,
    width_output,
    angle_output,
    pin_output,
    height_output,
    measurement_output,
    other_width_output,
    pin_factor_output,
    contact_height_output,
    pin_check_output,
    pin_limit_output,
    problem_output,
    output_count
};

constexpr output_row outputs_table[] = {
    {kind_output, "kind", "male or female"},
    {edge_output, "edge", "top or bottom: the width drawn"},
    {width_output, "width", "the drawn width"},
    {angle_output, "angle", "the dovetail angle, degrees"},
    {pin_output, "pin", "the pin diameter"},
    {height_output, "height", "the height or depth"},
    {measurement_output, "measurement", "the measurement over or between the pins to aim for"},
    {other_width_output, "other_width", "the width across the other edge"},
    {pin_factor_output, "pin_factor", "1 / tan(angle / 2) + 1"},
    {contact_height_output, "contact_height", "the height at which each pin touches its flank"},
    {pin_check_output, "pin_check", "ok, too-large or too-small"},
    {pin_limit_output, "pin_limit", "the largest or smallest pin that suits, when it fails"},
    {problem_output, "problem", "why the inputs or results are no real dovetail, or nothing"},
};
static_assert(in_order(outputs_table) && std::size(outputs_table) == output_count);

// The dialogue's defaults stand in for the inputs not given; the text
// report is the dialogue's own.
outcome report(const input_texts& texts, const report_sink& sink) {
    input_reader read(texts);
    const kind k = read.kind(kind_input);
    const drawn_width given = read.edge(edge_input);
    const double width = read.number(width_input, default_width(k, given));
    const inputs in{k, read.number(angle_input, default_angle), read.number(pin_input, default_pin),
                    read.number(height_input, default_height)};
    if (read.failed()) {
        return read.failure();
    }
    const target t = target_measurement(k, given, in.angle, in.pin, in.height, width);
    const pin_fit fit = check_pin(k, in.angle, in.pin, in.height);
    if (!reportable(t, fit)) {
        return no_report(outcome::reason::no_dovetail, no_dovetail(in.angle, "its results"));
    }
    outcome result;
    result.found = check_target(k, given, in.angle, in.pin, in.height, t, fit);
    if (sink.form == report_form::text) {
        write_target_report(sink.out, in, t, fit);
        return result;
    }
    const std::string problem = result.found.joined();
    const bool top = given == drawn_width::top;
    report_value values[output_count];
    values[kind_output] = text_value(kind_name(k));
    values[edge_output] = text_value(edge_name(given));
    values[width_output] = number_value(width);
    values[angle_output] = number_value(in.angle);
    values[pin_output] = number_value(in.pin);
    values[height_output] = number_value(in.height);
    values[measurement_output] = number_value(t.measurement);
    values[other_width_output] = number_value(top ? t.bottom : t.top);
    values[pin_factor_output] = number_value(t.pin_factor);
    values[contact_height_output] = number_value(t.contact_height);
    values[pin_check_output] = pin_check_value(fit);
    values[pin_limit_output] = pin_limit_value(fit);
    values[problem_output] = text_value(problem);
    write_record(sink, outputs_table, values);
    return result;
}

}  // namespace

const calculator& target_calculator() {
    static const calculator calc{
        "dovetail-target",
        "dovetail-target\n"
        "dovetail-target --male|--female --top=WIDTH|--bottom=WIDTH [OPTION]...\n"
        "dovetail-target --batch [--output=FORM] [FILE]\n",
        "Work out the measurement over (male) or between (female) two pins to aim for\n"
        "when cutting a dovetail to a drawn width, and whether the pins suit it.\n"
        "\n"
        "With no arguments, ask for everything in a dialogue. With --male or --female\n"
        "and the drawn width, report one dovetail; an input not given takes the\n"
        "dialogue's default.\n",
        "  dovetail-target                     ask for each input in turn\n"
        "  dovetail-target -m -b 1.5 -p 0.25   the measurement to aim for, as a report\n"
        "  dovetail-target -f -t 2 -o json     the same as one JSON object\n"
        "  dovetail-target --batch plan.csv    a CSV row for each row of plan.csv\n",
        list_of(inputs_table),
        list_of(outputs_table),
        report};
    return calc;
}

}  // namespace dovetail
