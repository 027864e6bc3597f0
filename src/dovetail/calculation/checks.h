// The checks of a dovetail's inputs and results: results that are not
// finite end a run without a report; inputs or results that no real
// dovetail has, and a pin that cannot touch its flanks, are problems named
// after the report; a pin that the anvils may miss is a caution.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_CHECKS_H
#define DOVETAIL_CHECKS_H

#include <string>
#include <vector>

#include "geometry.h"

namespace dovetail {

// Whether the widths can be reported: both are finite.
bool reportable(const widths& w);

// Whether every number the companion's report would show is finite: the
// results, and each pin limit that a failed check names.
bool reportable(const target& t, const pin_fit& fit);

// Why results are not finite, naming the angle when the angle itself is the
// cause (see angle_gives_dovetail) and otherwise saying the inputs give no
// dovetail; `results` names what is not finite ("its widths").
std::string no_dovetail(double angle, const char* results);

// What the checks found in a dovetail whose results could be worked out.
// Each text is a message without the program's name.
struct findings {
    std::vector<std::string> problems;  // each makes the run fail (status 1)
    std::vector<std::string> cautions;  // said on stderr; the run succeeds

    // The problems joined with "; ", as the problem column holds them.
    std::string joined() const;
};

// The inputs and the results of the calculator: an angle outside (0, 90]
// degrees, a pin, height or measurement not above 0, a width not above 0,
// a pin too large to touch its flanks below the top (a problem) and one
// that lies under the overhang (a caution). The pin is judged only when the
// angle, the pin and the height are ones a dovetail can have.
// With `angle_found`, the angle came from two pins, whose own problem names
// an angle past 90 degrees: it is not named again. What is found is added
// to `found`, after what it holds.
void check_widths(findings& found, kind k, double angle, double pin, double height,
                  double measurement, const widths& w, const pin_fit& fit,
                  bool angle_found = false);

// The second pin of two, judged as the first is (too large a problem, under
// the overhang a caution) and named as the second.
void check_second_pin(findings& found, kind k, double angle, double pin, double height);

// The same for the companion: the drawn width, the angle, the pin and the
// height, the other width, the measurement to aim for, and a pin too large
// to touch its flanks below the top.
void check_target(findings& found, kind k, drawn_width given, double angle, double pin,
                  double height, const target& t, const pin_fit& fit);

// The pin check as the csv and json reports give it: "ok", "too-large" or
// "too-small" (a pin both too large and too small, which only nonsensical
// inputs give, is named too large, as the report's first line about it
// says), and the limit it failed, or nothing.
const char* pin_check_word(const pin_fit& fit);

// Names each problem and caution on stderr. Returns the exit status: 1
// when there is a problem, else 0.
int report_findings(const findings& found);

// The problem of a pin too large, naming the largest pin that fits as the
// report does (see pin_limit_as_named); `which` names the pin.
std::string pin_too_large(kind k, double angle, double height, const pin_fit& fit,
                          const char* which = "the pin");

}  // namespace dovetail

#endif  // DOVETAIL_CHECKS_H
