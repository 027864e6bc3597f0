// The calculator's run from the screen set-up to the report.
#include "dialogue.h"

#include <cmath>
#include <cstdio>

#include "console.h"
#include "geometry.h"
#include "presentation.h"
#include <valueio/valueio.h>

namespace dovetail {

namespace {

// The four numbers the user gives, in the units they work in.
struct inputs {
    double angle;
    double pin;
    double height;
    double measurement;
};

// Prompts for the four inputs, with the labels and defaults of the kind.
inputs ask_inputs(kind k) {
    inputs in{};
    ask_angle_pin_height(k, &in.angle, &in.pin, &in.height);
    valueio::vin(k == kind::male ? "Measurement across pins" : "Measurement between pins",
                 &in.measurement, "lf", default_measurement(k), "");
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

// Compares whole key codes: neither a NUL key nor a code past 255 may match
// by conversion to a character.
bool is_one_of(int key, const char* accepted) {
    for (const char* a = accepted; *a != '\0'; ++a) {
        if (key == static_cast<unsigned char>(*a)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// What the usual dovetail measures over or between its pins.
double default_measurement(kind k) { return k == kind::male ? 2.5 : 1.0283; }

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

// Every one-key question of both programs retries the same way.
int ask_until_accepted(const char* prompt, const char* accepted) {
    for (;;) {
        const int key = askkey(prompt);
        if (key == EOF || is_one_of(key, accepted)) {
            return key;
        }
        tone(440, 100);
        std::fputs("error, try again\n", stdout);
    }
}

// Both programs ask the kind in the same words.
int ask_kind() { return ask_until_accepted("(M)ale or (F)emale dovetail ? ", "mf"); }

// Both programs begin their prompts with these three.
void ask_angle_pin_height(kind k, double* angle, double* pin, double* height) {
    valueio::vin("Dovetail angle", angle, "lf", default_angle, "deg");
    valueio::vin("Pin diameter", pin, "lf", default_pin, "");
    valueio::vin(k == kind::male ? "Height of dovetail" : "Depth of dovetail", height, "lf",
                 default_height, "");
}

// The dialogue's text is flushed first, so the message follows it on a
// terminal that shows both streams.
int input_ended(const char* program, const char* question) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: end of input before the %s question was answered\n", program,
                 question);
    return 1;
}

// Blames the angle only when it is the cause: a length typed as inf or nan
// gives non-finite results from a sound angle.
int no_dovetail(const char* program, double angle, const char* results) {
    std::fflush(stdout);
    if (angle_gives_dovetail(angle)) {
        std::fprintf(stderr, "%s: the inputs give no dovetail (%s are not finite)\n", program,
                     results);
    } else {
        std::fprintf(stderr, "%s: a dovetail angle of %g deg gives no dovetail (%s are not finite)\n",
                     program, angle, results);
    }
    return 1;
}

// One straight pass, in the order the shop's procedure gives.
int run() {
    scrinit();
    std::fputs("DOVETAIL MEASUREMENTS\n\n", stdout);
    const int key = ask_kind();
    if (key == EOF) {
        return input_ended("dovetail", "male/female");
    }
    const kind k = key == 'm' ? kind::male : kind::female;
    const inputs in = ask_inputs(k);
    const widths w = dovetail_widths(k, in.angle, in.pin, in.height,
                                     in.measurement);
    if (!std::isfinite(w.top) || !std::isfinite(w.bottom)) {
        return no_dovetail("dovetail", in.angle, "its widths");
    }
    report(in, w);
    std::fflush(stdout);
    return 0;
}

}  // namespace dovetail
