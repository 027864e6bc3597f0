// The calculator's run from the screen set-up to the report.
#include "dialogue.h"

#include <cmath>
#include <cstdio>

#include "console.h"
#include "geometry.h"
#include "presentation.h"
#include "valueio.h"

namespace dovetail {

namespace {

// The four numbers the user gives, in the units they work in.
struct inputs {
    double angle;
    double pin;
    double height;
    double measurement;
};

// Asks for the kind until m or f; returns EOF if the input ends first.
int ask_kind() {
    for (;;) {
        const int key = askkey("(M)ale or (F)emale dovetail ? ");
        if (key == 'm' || key == 'f' || key == EOF) {
            return key;
        }
        tone(440, 100);
        std::fputs("error, try again\n", stdout);
    }
}

// Prompts for the four inputs, with the labels and defaults of the kind.
inputs ask_inputs(kind k) {
    inputs in{};
    const bool male = k == kind::male;
    valueio::vin("Dovetail angle", &in.angle, "lf", 60.0, "deg");
    valueio::vin("Pin diameter", &in.pin, "lf", 0.375, "");
    valueio::vin(male ? "Height of dovetail" : "Depth of dovetail", &in.height,
                 "lf", 0.5, "");
    valueio::vin(male ? "Measurement across pins" : "Measurement between pins",
                 &in.measurement, "lf", male ? 2.5 : 1.0283, "");
    return in;
}

// The six report lines; M comes before H, the same labels for both kinds.
void report(const inputs& in, const widths& w) {
    std::printf("\n");
    std::printf("Dovetail angle = %.4lf deg\n", in.angle);
    std::printf("Pin diameter = %.4lf\n", in.pin);
    std::printf("Measurement across pins = %.4lf\n", in.measurement);
    std::printf("Height of dovetail = %.4lf\n", in.height);
    std::printf("Measurement across top of dovetail = %.4lf\n", w.top);
    std::printf("Measurement across bottom of dovetail = %.4lf\n", w.bottom);
}

}  // namespace

// The question's line is on the screen before the key is awaited, and ended
// after it, since the key itself is never shown.
int askkey(const char* prompt) {
    std::fputs(prompt, stdout);
    std::fflush(stdout);
    const int key = console::read_key();
    std::fputs("\n", stdout);
    if (key >= 'A' && key <= 'Z') {
        return key + 32;
    }
    return key;
}

// One straight pass, in the order the shop's procedure gives.
int run() {
    scrinit();
    std::fputs("DOVETAIL MEASUREMENTS\n\n", stdout);
    const int key = ask_kind();
    if (key == EOF) {
        std::fflush(stdout);
        std::fputs("dovetail: end of input before the male/female question "
                   "was answered\n", stderr);
        return 1;
    }
    const kind k = key == 'm' ? kind::male : kind::female;
    const inputs in = ask_inputs(k);
    const widths w = dovetail_widths(k, in.angle, in.pin, in.height,
                                     in.measurement);
    if (!std::isfinite(w.top) || !std::isfinite(w.bottom)) {
        std::fflush(stdout);
        std::fprintf(stderr, "dovetail: a dovetail angle of %g deg gives no "
                     "dovetail (its widths are not finite)\n", in.angle);
        return 1;
    }
    report(in, w);
    std::fflush(stdout);
    return 0;
}

}  // namespace dovetail
