// Cost of vpr beside the conversions a caller could use instead: std::to_chars, snprintf and, where
// it is installed, fmt; each followed by the fwrite that vpr's own output makes.
// SPDX-License-Identifier: MIT
//
// vpr writes to stdout, which the main sends to /dev/null (C stdio still
// buffers and writes everything); the benchmark report goes to stderr.
// Each benchmark cycles through one fixed set of 1024 values, so every
// routine sees exactly the same inputs: 60, 0.375 and 1234.5 repeated,
// random values of at most four decimals below 10,000, random doubles
// between -1e6 and 1e6, and whole numbers below a million.
//
// Instructions per value are counted with callgrind, one routine and set at
// a time, by bench/instructions.sh: what the routine's loop runs, less the
// making of the set, divided by its number of fwrite calls.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <vector>

#if defined(VALUEIO_BENCH_FMT)
#include <fmt/format.h>
#endif

#include <valueio/valueio.h>
#include "valueio_reference.h"

namespace {

constexpr std::size_t set_size = 1024;

// The kinds of value sets: one value repeated, or random ones.
enum kind { sixty, pin_diameter, thousands, four_decimals, random_doubles, integers };

std::vector<double> values(kind k) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<long> ten_thousandths(-100000000, 100000000);
    std::uniform_int_distribution<long> whole(-999999, 999999);
    std::vector<double> set(set_size);
    for (double& v : set) {
        switch (k) {
        case sixty: v = 60.0; break;
        case pin_diameter: v = 0.375; break;
        case thousands: v = 1234.5; break;
        case four_decimals: v = static_cast<double>(ten_thousandths(random)) / 1e4; break;
        case random_doubles: v = wide(random); break;
        case integers: v = static_cast<double>(whole(random)); break;
        }
    }
    return set;
}

// Runs `print` on each value of the set in turn.
template <typename Print>
void each_value(benchmark::State& state, kind k, Print&& print) {
    const auto set = values(k);
    std::size_t i = 0;
    for (auto _ : state) {
        print(set[i++ % set_size]);
    }
}

// Writes a converted text to stdout as vpr writes its own.
void write_out(const char* text, std::size_t length) { std::fwrite(text, 1, length, stdout); }

// vpr of each value with "lf": the fewest exact decimals, grouped.
void vpr_lf(benchmark::State& state, kind k) {
    each_value(state, k, [](const double& v) { valueio::vpr("", &v, "lf"); });
}

// vpr of each value with the whole format "%.4lf", grouped.
void vpr_format(benchmark::State& state, kind k) {
    each_value(state, k, [](const double& v) { valueio::vpr("", &v, "%.4lf"); });
}

// std::to_chars shortest round-trip text, then fwrite: the floor for "lf".
void to_chars_shortest(benchmark::State& state, kind k) {
    each_value(state, k, [](double v) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, v);
        write_out(text, static_cast<std::size_t>(result.ptr - text));
    });
}

// snprintf("%.4lf"), then fwrite: the C library's own way to "%.4lf".
void snprintf_4lf(benchmark::State& state, kind k) {
    each_value(state, k, [](double v) {
        char text[400];
        const int length = std::snprintf(text, sizeof text, "%.4lf", v);
        write_out(text, static_cast<std::size_t>(length));
    });
}

// snprintf("%.17g"), then fwrite: a round trip the C library's way.
void snprintf_17g(benchmark::State& state, kind k) {
    each_value(state, k, [](double v) {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%.17g", v);
        write_out(text, static_cast<std::size_t>(length));
    });
}

// The plain search (up to ten rounds of snprintf("%.<n>lf") and strtod)
// followed by the output snprintf, as the literal reading does.
void plain_lf(benchmark::State& state, kind k) {
    each_value(state, k, [](double v) {
        char text[400];
        const int decimals = valueio_reference::fewest_decimals(v, false, 'f');
        const int length = std::snprintf(text, sizeof text, "%.*f", decimals, v);
        write_out(text, static_cast<std::size_t>(length));
    });
}

#if defined(VALUEIO_BENCH_FMT)
// fmt::format_to("{}") (shortest round trip), then fwrite.
void fmt_shortest(benchmark::State& state, kind k) {
    each_value(state, k, [](double v) {
        char text[32];
        const auto end = fmt::format_to_n(text, sizeof text, "{}", v);
        write_out(text, end.size);
    });
}

// fmt::format_to("{:.4f}"), then fwrite.
void fmt_4f(benchmark::State& state, kind k) {
    each_value(state, k, [](double v) {
        char text[400];
        const auto end = fmt::format_to_n(text, sizeof text, "{:.4f}", v);
        write_out(text, end.size);
    });
}
#endif

// Each routine over each set, named by routine and set in the report.
#define VALUEIO_BENCH_SETS(routine)                             \
    BENCHMARK_CAPTURE(routine, sixty, sixty);                   \
    BENCHMARK_CAPTURE(routine, pin_diameter, pin_diameter);     \
    BENCHMARK_CAPTURE(routine, thousands, thousands);           \
    BENCHMARK_CAPTURE(routine, four_decimals, four_decimals);   \
    BENCHMARK_CAPTURE(routine, random_doubles, random_doubles); \
    BENCHMARK_CAPTURE(routine, integers, integers)

VALUEIO_BENCH_SETS(vpr_lf);
VALUEIO_BENCH_SETS(to_chars_shortest);
VALUEIO_BENCH_SETS(vpr_format);
VALUEIO_BENCH_SETS(snprintf_4lf);
VALUEIO_BENCH_SETS(snprintf_17g);
VALUEIO_BENCH_SETS(plain_lf);
#if defined(VALUEIO_BENCH_FMT)
VALUEIO_BENCH_SETS(fmt_shortest);
VALUEIO_BENCH_SETS(fmt_4f);
#endif

}  // namespace
