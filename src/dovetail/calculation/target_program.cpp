// dovetail-target as scripts meet it: its inputs and outputs, and the
// measurement to aim for and the pin check in each report form.
// SPDX-License-Identifier: MIT
#include <cmath>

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
    {kind_input, "kind", no_option, measure::word, nullptr, "male or female", true, none, none,
     nullptr, list_of(kinds)},
    {edge_input, "edge", no_option, measure::word, nullptr, "top or bottom: the width drawn", true,
     none, none, nullptr, list_of(edges)},
    {width_input,
     "width",
     no_option,
     measure::length,
     "WIDTH",
     "the drawn width",
     false,
     none,
     none,
     "the width of the calculator's own defaults",
     {}},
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
     {}},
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
     {}},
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
     {}},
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
};
static_assert(in_order(outputs_table) && std::size(outputs_table) == output_count);

// The pin check as one word and the limit it names. A pin both too large
// and too small (only nonsensical inputs give one) is named too large, as
// the report's first line about it says.
report_value pin_check(const pin_fit& fit) {
    return word_value(fit.too_large ? "too-large" : fit.too_small ? "too-small" : "ok");
}
report_value pin_limit(const pin_fit& fit) {
    return fit.too_large   ? number_value(fit.largest)
           : fit.too_small ? number_value(fit.smallest)
                           : no_value();
}

// The dialogue's defaults stand in for the inputs not given; the text
// report is the dialogue's own.
row_failure report(const input_texts& texts, const report_sink& sink) {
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
        return no_dovetail_at(in.angle);
    }
    if (sink.form == report_form::text) {
        write_target_report(sink.out, in, t, fit);
        return {};
    }
    const bool top = given == drawn_width::top;
    report_value values[output_count];
    values[kind_output] = word_value(kind_name(k));
    values[edge_output] = word_value(edge_name(given));
    values[width_output] = number_value(width);
    values[angle_output] = number_value(in.angle);
    values[pin_output] = number_value(in.pin);
    values[height_output] = number_value(in.height);
    values[measurement_output] = number_value(t.measurement);
    values[other_width_output] = number_value(top ? t.bottom : t.top);
    values[pin_factor_output] = number_value(t.pin_factor);
    values[contact_height_output] = number_value(t.contact_height);
    values[pin_check_output] = pin_check(fit);
    values[pin_limit_output] = pin_limit(fit);
    write_record(sink, outputs_table, values);
    return {};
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
        "its results",
        report};
    return calc;
}

}  // namespace dovetail
