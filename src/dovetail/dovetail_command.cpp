// dovetail on the command line: its inputs and options, the widths of one
// dovetail in each report form, and its help.
// SPDX-License-Identifier: MIT
#include "dovetail_command.h"

#include <cstdio>

#include "dialogue.h"
#include "questions.h"

namespace dovetail {

namespace {

// The enumerators number the inputs from 0 and tie the tables below to the reads in report:
// input_names is laid out in this order, options points back into it, and report asks its
// input_reader for each value by these numbers. An input added or moved here has to be added or
// moved in input_names too.
enum input : std::size_t { kind_input, angle_input, pin_input, height_input, measurement_input };

constexpr const char* input_names[] = {"kind", "angle", "pin", "height", "measurement"};

// Both kind options fill the one kind input, each with its own fixed word, while the other four
// name the input that their value goes to. Case matters in the short letters: m is the male kind,
// M the measurement.
constexpr input_option options[] = {
    {"male", 'm', kind_input, "male", no_column},
    {"female", 'f', kind_input, "female", no_column},
    {"angle", 'a', no_column, nullptr, angle_input},
    {"pin", 'p', no_column, nullptr, pin_input},
    {"height", 'H', no_column, nullptr, height_input},
    {"measurement", 'M', no_column, nullptr, measurement_input},
};

constexpr const char* output_names[] = {"kind",        "angle", "pin",   "height",
                                        "measurement", "top",   "bottom"};

// The dialogue's defaults stand in for the inputs not given; the report is
// the dialogue's own.
row_failure report(const input_texts& texts, const report_sink& sink) {
    input_reader read(texts);
    // The kind is read first because the measurement's default depends on it.
    const kind k = read.kind(kind_input);
    // Braces evaluate their elements left to right, so angle, pin and height are read in that
    // order.
    const inputs in{k, read.number(angle_input, default_angle), read.number(pin_input, default_pin),
                    read.number(height_input, default_height)};
    const double measurement = read.number(measurement_input, default_measurement(k));
    // One check covers all five reads, and it stands before the geometry so that no width is
    // worked out from a failed read.
    if (read.failed()) {
        return read.failure();
    }
    const widths w = dovetail_widths(k, in.angle, in.pin, in.height, measurement);
    // Finite inputs can still fail here: for a male dovetail at angle 0, with positive pin and
    // height, the bottom is minus infinity and the top, minus infinity plus infinity, is not a
    // number.
    if (!reportable(w)) {
        return no_dovetail_at(in.angle);
    }
    if (sink.form == report_form::text) {
        write_report(sink.out, in, measurement, w);
    } else {
        // The values pair with output_names by position, so the two lists must change together.
        const report_value values[] = {word_value(kind_name(k)),  number_value(in.angle),
                                       number_value(in.pin),      number_value(in.height),
                                       number_value(measurement), number_value(w.top),
                                       number_value(w.bottom)};
        write_record(sink, output_names, values);
    }
    return {};
}

void describe() {
    // The five %g take the defaults in the order of the arguments, from the same constants and
    // function that report falls back on.
    std::printf(
        "Usage: dovetail\n"
        "  or:  dovetail --male|--female [OPTION]...\n"
        "  or:  dovetail --batch [--output=FORM] [FILE]\n"
        "Work out the widths across the top and the bottom of a dovetail from a\n"
        "measurement over (male) or between (female) two pins.\n"
        "\n"
        "With no arguments, ask for everything in a dialogue. With --male or --female,\n"
        "report one dovetail; an input not given takes the dialogue's default.\n"
        "\n"
        "  -m, --male                a male dovetail, measured over the pins\n"
        "  -f, --female              a female dovetail (a slot), measured between them\n"
        "  -a, --angle=DEGREES       the dovetail angle (default %g)\n"
        "  -p, --pin=DIAMETER        the pin diameter (default %g)\n"
        "  -H, --height=LENGTH       the height (male) or depth (female) (default %g)\n"
        "  -M, --measurement=LENGTH  the measurement over or between the pins\n"
        "                            (default %g male, %g female)\n",
        default_angle, default_pin, default_height, default_measurement(kind::male),
        default_measurement(kind::female));
}

}  // namespace

const calculator& dovetail_calculator() {
    // Built on the first call and shared by every later one, so the returned reference stays valid
    // until the program exits.
    static const calculator calc{"dovetail",
                                 list_of(input_names),
                                 1,
                                 list_of(options),
                                 list_of(output_names),
                                 "its widths",
                                 report,
                                 describe};
    return calc;
}

}  // namespace dovetail
