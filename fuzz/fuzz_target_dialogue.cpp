// Fuzz target for the whole dialogue of the companion dovetail-target: any
// bytes as the keys and answer lines of one run, with the console layer
// faked.
// SPDX-License-Identifier: MIT
//
// Besides the checks every dialogue keeps (see dialogue_checks.h), the pin
// check that closes the report must follow its rules: at most one line that
// the pin is too large and then one that it is too small, never the second
// for a female dovetail, each naming a limit on the far side of the pin; a
// pin too large exactly when it touches its flank above the height, and a
// male dovetail's pin too small exactly when its far side lies nearer the
// corner than the overhang.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "diagnostics.h"
#include "dialogue_checks.h"
#include "finding.h"
#include "target_dialogue.h"

namespace {

using fuzz::fail;

constexpr std::string_view too_large =
    "Pin too large: it touches the flank above the top edge; largest pin that fits = ";
constexpr std::string_view too_small =
    "Pin too small: it lies under the overhang, out of the micrometer's reach; "
    "smallest pin that can be reached = ";

// Where each value stands in the companion's report.
enum value_index : std::size_t { angle, pin, height, top, bottom, measurement, factor, contact };

// Whether two printed values stand in order, allowing for their rounding to
// four decimals (magnified by `scale`, the size of the factors that multiply
// them) and for the rounding of the sums they come from.
bool at_most(double low, double high, double scale) {
    return low <= high + 1e-4 * (1.0 + scale) + 1e-12 * (std::fabs(low) + std::fabs(high));
}

// The pin check's lines as read back: which checks failed, and the limits
// their lines name.
struct pin_lines {
    bool large = false;
    bool small = false;
    double largest = 0;
    double smallest = 0;
};

// Reads the pin check's lines, which must be all that follows the fixed lines.
pin_lines read_pin_lines(const fuzz::report& r) {
    std::string_view rest = r.tail;
    pin_lines lines;
    lines.large = fuzz::take_value_line(rest, too_large, "", &lines.largest);
    lines.small = fuzz::take_value_line(rest, too_small, "", &lines.smallest);
    if (rest.substr(0, too_large.size()) == too_large ||
        rest.substr(0, too_small.size()) == too_small) {
        fail(
            "a pin check line is out of order or its value is not a finite number to four decimals",
            r.out);
    }
    // The pin advice: the pins that suit, where their limits are finite, and
    // the ideal pin.
    constexpr std::string_view suiting = "Pins that suit = ";
    if (rest.substr(0, suiting.size()) == suiting) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        if (line.find(" to ") == std::string_view::npos || line.size() == rest.size())
            fail("the pins that suit are not named as a range on a line", r.out);
        rest.remove_prefix(line.size() + 1);
    }
    double ideal = 0;
    fuzz::take_value_line(rest, "Ideal pin, touching its flank at mid-height = ", "", &ideal);
    if (!rest.empty())
        fail("the report ends with lines other than the pin check and advice", r.out);
    return lines;
}

// Too large exactly when the pin touches its flank above the height; the
// largest pin named is no larger than the pin.
void check_too_large(const fuzz::report& r, const pin_lines& lines) {
    const double h = r.values[height];
    if (lines.large && lines.largest > r.values[pin]) {
        fail("the largest pin named is larger than the pin too large", r.out);
    }
    if (lines.large && !at_most(h, r.values[contact], 0)) {
        fail("a pin named too large touches its flank below the top edge", r.out);
    }
    if (!lines.large && !at_most(r.values[contact], h, 0)) {
        fail("a pin touching its flank above the top edge is not named too large", r.out);
    }
}

// Too small only for a male dovetail, and there (where its pins lie outside
// the corners) exactly when the far side of the pin lies nearer the corner
// than the overhang; the smallest pin named is no smaller than the pin.
void check_too_small(const fuzz::report& r, const pin_lines& lines) {
    if (lines.small && !r.male)
        fail("a female dovetail's pin is named too small", r.out);
    const double d = r.values[pin];
    if (lines.small && lines.smallest < d) {
        fail("the smallest pin named is smaller than the pin too small", r.out);
    }
    const double p = r.values[factor];
    if (!r.male || p <= 0)
        return;
    const double reach = d * p * 0.5;
    const double overhang = (r.values[top] - r.values[bottom]) * 0.5;
    const double scale =
        std::fabs(d) + p + std::max(std::fabs(r.values[top]), std::fabs(r.values[bottom])) * 1e-8;
    if (lines.small && !at_most(reach, overhang, scale)) {
        fail("a pin named too small reaches past the overhang", r.out);
    }
    if (!lines.small && !at_most(overhang, reach, scale)) {
        fail("a pin under the overhang is not named too small", r.out);
    }
}

// The pin check that closes the companion's report.
void check_pin_lines(const fuzz::report& r) {
    const pin_lines lines = read_pin_lines(r);
    check_too_large(r, lines);
    check_too_small(r, lines);
}

// The companion: two key questions, four prompts, eight report lines whose
// labels follow the kind, then the pin check.
const fuzz::program companion{
    [] {
        dovetail::set_program_name("dovetail-target");  // as its main does
        return dovetail::run_target();
    },
    "dovetail-target",
    "DOVETAIL TARGET MEASUREMENT\n\n",
    {"mf", "tb"},
    4,
    {
        {"Dovetail angle = ", "Dovetail angle = ", " deg"},
        {"Pin diameter = ", "Pin diameter = ", ""},
        {"Height of dovetail = ", "Depth of dovetail = ", ""},
        {"Width across top of dovetail = ", "Width across top of dovetail = ", ""},
        {"Width across bottom of dovetail = ", "Width across bottom of dovetail = ", ""},
        {"Measurement across pins to aim for = ", "Measurement between pins to aim for = ", ""},
        {"Pin factor = ", "Pin factor = ", ""},
        {"Height at which each pin touches its flank = ",
         "Height at which each pin touches its flank = ", ""},
    },
    check_pin_lines,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::check_run(companion, data, size);
    return 0;
}
