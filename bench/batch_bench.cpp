// Cost of a batch of 1,000,000 sound rows through dovetail's batch code,
// beside the practical limit (an ideal loop: large reads, from_chars
// straight from the buffer, to_chars into a large buffer, large writes) and
// a plain loop of fgets, strtod and printf.
// SPDX-License-Identifier: MIT
//
// All three read the same temporary file, made once, and write to stdout,
// which main() sends to /dev/null (every byte is still formatted and
// written); the benchmark report goes to stderr. The rows are real
// dovetails with pins that suit them, so that no row has a problem or a
// caution: the numbers are what the batch's time is about. Each is written
// as the program writes numbers, in its shortest text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "calculator.h"
#include "command_line.h"
#include "geometry.h"
#include "pin_advice.h"

namespace {

constexpr long row_count = 1000000;

// One sound row: a kind, then angle, pin, height and measurement. The pin
// lies between the smallest and the largest that suit, and the measurement
// is the one that gives a bottom width of the drawing's.
void write_sound_row(std::FILE* f, std::mt19937_64& random) {
    std::uniform_real_distribution<double> angle_of(45.0, 75.0), height_of(0.2, 1.0),
        share_of(0.1, 0.9), bottom_of(0.5, 4.0);
    for (;;) {
        const dovetail::kind k = random() % 2 == 0 ? dovetail::kind::male : dovetail::kind::female;
        const double angle = angle_of(random), height = height_of(random);
        const dovetail::pin_fit limits = dovetail::check_pin(k, angle, 1.0, height);
        const double pin = limits.smallest + share_of(random) * (limits.largest - limits.smallest);
        const dovetail::target t = dovetail::target_measurement(
            k, dovetail::drawn_width::bottom, angle, pin, height, bottom_of(random));
        const dovetail::pin_fit fit = dovetail::check_pin(k, angle, pin, height);
        if (fit.too_large || fit.too_small || !(t.top > 0.0 && t.measurement > 0.0)) {
            continue;
        }
        char line[160];
        char* at = line;
        *at++ = k == dovetail::kind::male ? 'm' : 'f';
        for (const double value : {angle, pin, height, t.measurement}) {
            *at++ = ',';
            at = std::to_chars(at, line + sizeof line, value).ptr;
        }
        *at++ = '\n';
        std::fwrite(line, 1, static_cast<std::size_t>(at - line), f);
        return;
    }
}

// The batch's input, written once for every benchmark.
std::FILE* rows() {
    static std::FILE* file = [] {
        std::FILE* f = std::tmpfile();
        if (f == nullptr) {
            std::abort();
        }
        std::mt19937_64 random(20261222);
        std::fputs("kind,angle,pin,height,measurement\n", f);
        for (long i = 0; i < row_count; ++i) {
            write_sound_row(f, random);
        }
        std::fflush(f);
        return f;
    }();
    std::rewind(file);
    return file;
}

// The batch code itself, as dovetail --batch runs it.
void batch(benchmark::State& state) {
    rows();  // written before the timing starts
    for (auto _ : state) {
        const int status = dovetail::run_batch(dovetail::dovetail_calculator(), rows(), "rows",
                                               dovetail::report_form::csv, stdout);
        if (status != 0) {
            state.SkipWithError("the batch failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * row_count);
}

// The ideal loop's output: one large buffer, written when nearly full.
class block_output {
public:
    ~block_output() { flush(); }
    char* room(std::size_t wanted) {
        if (sizeof text_ - size_ < wanted) {
            flush();
        }
        return text_ + size_;
    }
    void used(char* end) { size_ = static_cast<std::size_t>(end - text_); }
    void flush() {
        for (std::size_t done = 0; done < size_;) {
            const ssize_t n = write(fileno(stdout), text_ + done, size_ - done);
            if (n <= 0) {
                std::abort();
            }
            done += static_cast<std::size_t>(n);
        }
        size_ = 0;
    }

private:
    char text_[1 << 16];
    std::size_t size_ = 0;
};

// The program's columns: for a sound row given without a unit, the pin
// check's limit, the problem, the suggested pin, the unit, the second pin
// and the uncertainties are empty.
constexpr const char* program_header =
    "kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,pin_max,"
    "pin_ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,"
    "angle_uncertainty\n";

// The pin advice the program gives a row without a unit: no suggested size.
dovetail::pin_advice advice(double angle, double height) {
    return dovetail::advise_pin(angle, height, dovetail::pin_series::none,
                                dovetail::length_unit::inch);
}

char* put(char* at, const char* text) {
    const std::size_t n = std::strlen(text);
    std::memcpy(at, text, n);
    return at + n;
}

// The practical limit: large reads, line ends found with memchr, from_chars
// straight from the buffer, the same geometry, pin advice and pin check (by
// the advice's limits, as the program judges), and to_chars
// into a large buffer written in large writes. It writes the program's
// columns for a sound row, and trusts its input as only a benchmark may.
void ideal_loop(benchmark::State& state) {
    rows();  // written before the timing starts
    static char input[1 << 16];
    for (auto _ : state) {
        const int in = fileno(rows());
        block_output out;
        char* at = out.room(128);
        at = put(at, program_header);
        out.used(at);
        std::size_t held = 0;
        bool header = true;
        for (;;) {
            const ssize_t n = read(in, input + held, sizeof input - held);
            if (n <= 0) {
                break;
            }
            const char* line = input;
            const char* const end = input + held + static_cast<std::size_t>(n);
            while (const char* eol = static_cast<const char*>(
                       std::memchr(line, '\n', static_cast<std::size_t>(end - line)))) {
                if (header) {
                    header = false;
                    line = eol + 1;
                    continue;
                }
                const dovetail::kind k =
                    line[0] == 'f' ? dovetail::kind::female : dovetail::kind::male;
                double v[4];
                const char* field = line + 2;
                for (double& value : v) {
                    field = std::from_chars(field, eol, value).ptr + 1;
                }
                const dovetail::widths w = dovetail::dovetail_widths(k, v[0], v[1], v[2], v[3]);
                const dovetail::pin_advice a = advice(v[0], v[2]);
                const dovetail::pin_fit fit =
                    dovetail::check_pin_within(k, v[1], a.pin_min, a.pin_max);
                char* o = out.room(512);
                o = put(o, k == dovetail::kind::male ? "male" : "female");
                for (const double value : {v[0], v[1], v[2], v[3], w.top, w.bottom}) {
                    *o++ = ',';
                    o = std::to_chars(o, o + 32, value).ptr;
                }
                o = put(o, fit.too_large || fit.too_small ? ",no,," : ",ok,,");
                for (const double value : {a.pin_min, a.pin_max, a.pin_ideal}) {
                    *o++ = ',';
                    o = std::to_chars(o, o + 32, value).ptr;
                }
                o = put(o, ",,,,,,,\n");
                out.used(o);
                line = eol + 1;
            }
            held = static_cast<std::size_t>(end - line);
            std::memmove(input, line, held);
        }
    }
    state.SetItemsProcessed(state.iterations() * row_count);
}

// The plain loop: fgets, strtod, the same geometry and pin check, and one
// printf("%.17g") of every number of the row.
void strtod_printf(benchmark::State& state) {
    rows();  // written before the timing starts
    for (auto _ : state) {
        std::FILE* in = rows();
        char line[512];
        if (std::fgets(line, sizeof line, in) == nullptr) {
            state.SkipWithError("no header");
        }
        std::fputs(program_header, stdout);
        while (std::fgets(line, sizeof line, in) != nullptr) {
            const dovetail::kind k = line[0] == 'f' ? dovetail::kind::female : dovetail::kind::male;
            char* at = std::strchr(line, ',') + 1;
            const double angle = std::strtod(at, &at);
            const double pin = std::strtod(at + 1, &at);
            const double height = std::strtod(at + 1, &at);
            const double measurement = std::strtod(at + 1, &at);
            const dovetail::widths w =
                dovetail::dovetail_widths(k, angle, pin, height, measurement);
            const dovetail::pin_advice a = advice(angle, height);
            const dovetail::pin_fit fit = dovetail::check_pin_within(k, pin, a.pin_min, a.pin_max);
            std::printf("%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%s,,,%.17g,%.17g,%.17g,,,,,,,\n",
                        k == dovetail::kind::male ? "male" : "female", angle, pin, height,
                        measurement, w.top, w.bottom, fit.too_large || fit.too_small ? "no" : "ok",
                        a.pin_min, a.pin_max, a.pin_ideal);
        }
    }
    state.SetItemsProcessed(state.iterations() * row_count);
}

BENCHMARK(batch)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(ideal_loop)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(strtod_printf)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
