// dovetail-target on the command line: its inputs and options, the
// measurement to aim for and the pin check in each report form, and its
// help.
// SPDX-License-Identifier: MIT
#include "target_command.h"

#include <cstdio>

#include "questions.h"
#include "target_dialogue.h"

namespace dovetail {

namespace {

// These values are positions in input_names, so the two lists must keep the same order. The
// options table and the reads in report use them too, and a column moved in one list alone would
// pair values with the wrong names.
enum input : std::size_t {
    kind_input,
    edge_input,
    width_input,
    angle_input,
    pin_input,
    height_input
};

constexpr const char* input_names[] = {"kind", "edge", "width", "angle", "pin", "height"};

// An option can set one input to a fixed word, fill another from its argument, or do both. For
// example, --top=2.5 sets edge to "top" and width to 2.5, while --male only sets kind and
// --pin=0.25 only fills pin.
constexpr input_option options[] = {
    {"male", 'm', kind_input, "male", no_column},
    {"female", 'f', kind_input, "female", no_column},
    {"top", 't', edge_input, "top", width_input},
    {"bottom", 'b', edge_input, "bottom", width_input},
    {"angle", 'a', no_column, nullptr, angle_input},
    {"pin", 'p', no_column, nullptr, pin_input},
    {"height", 'H', no_column, nullptr, height_input},
};

// Paired by position with the values array in report: a column added or moved here needs the same
// change there.
constexpr const char* output_names[] = {
    "kind",        "edge",        "width",      "angle",          "pin",       "height",
    "measurement", "other_width", "pin_factor", "contact_height", "pin_check", "pin_limit"};

// The pin check as one word and the limit it names. A pin both too large
// and too small (only nonsensical inputs give one) is named too large, as
// the report's first line about it says.
report_value pin_check(const pin_fit& fit) {
    return word_value(fit.too_large ? "too-large" : fit.too_small ? "too-small" : "ok");
}
report_value pin_limit(const pin_fit& fit) {
    // Tested in the same order as pin_check, so the limit belongs to the word beside it. A pin
    // that passes gets no value, since reportable lets a limit that is not named be infinite.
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
    // Kind and edge have to be read first, because the default width depends on both.
    const double width = read.number(width_input, default_width(k, given));
    // Initialisers in braces run left to right, so angle, pin and height are read in that order.
    const inputs in{k, read.number(angle_input, default_angle), read.number(pin_input, default_pin),
                    read.number(height_input, default_height)};
    // One test after the last read serves all six inputs, before any target is computed from them.
    if (read.failed()) {
        return read.failure();
    }
    // The width goes last, after the height. All four numbers are doubles, so the compiler would
    // not notice a swap.
    const target t = target_measurement(k, given, in.angle, in.pin, in.height, width);
    const pin_fit fit = check_pin(k, in.angle, in.pin, in.height);
    // Decided before either form writes anything, so a refused dovetail leaves no partial report.
    if (!reportable(t, fit)) {
        return no_dovetail_at(in.angle);
    }
    if (sink.form == report_form::text) {
        write_target_report(sink.out, in, t, fit);
    } else {
        const bool top = given == drawn_width::top;
        const report_value values[] = {word_value(kind_name(k)),
                                       word_value(top ? "top" : "bottom"),
                                       number_value(width),
                                       number_value(in.angle),
                                       number_value(in.pin),
                                       number_value(in.height),
                                       number_value(t.measurement),
                                       number_value(top ? t.bottom : t.top),
                                       number_value(t.pin_factor),
                                       number_value(t.contact_height),
                                       pin_check(fit),
                                       pin_limit(fit)};
        write_record(sink, output_names, values);
    }
    return {};
}

// The three %g take the defaults in the order angle, pin, height, and show them as 60, 0.375 and
// 0.5.
void describe() {
    std::printf(
        "Usage: dovetail-target\n"
        "  or:  dovetail-target --male|--female --top=WIDTH|--bottom=WIDTH [OPTION]...\n"
        "  or:  dovetail-target --batch [--output=FORM] [FILE]\n"
        "Work out the measurement over (male) or between (female) two pins to aim for\n"
        "when cutting a dovetail to a drawn width, and whether the pins suit it.\n"
        "\n"
        "With no arguments, ask for everything in a dialogue. With --male or --female\n"
        "and the drawn width, report one dovetail; an input not given takes the\n"
        "dialogue's default.\n"
        "\n"
        "  -m, --male                a male dovetail, measured over the pins\n"
        "  -f, --female              a female dovetail (a slot), measured between them\n"
        "  -t, --top=WIDTH           the drawing gives the width across the top\n"
        "  -b, --bottom=WIDTH        the drawing gives the width across the bottom\n"
        "  -a, --angle=DEGREES       the dovetail angle (default %g)\n"
        "  -p, --pin=DIAMETER        the pin diameter (default %g)\n"
        "  -H, --height=LENGTH       the height (male) or depth (female) (default %g)\n",
        default_angle, default_pin, default_height);
}

}  // namespace

const calculator& target_calculator() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid and is the same at every call.
    static const calculator calc{
        "dovetail-target",     list_of(input_names), 2,      list_of(options),
        list_of(output_names), "its results",        report, describe};
    return calc;
}

}  // namespace dovetail
