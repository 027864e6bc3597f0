// Cost of vpr with "lf" and with a whole format beside one snprintf("%.17g") of the same values,
// and of the plain ndec search.
// SPDX-License-Identifier: MIT
//
// vpr writes to stdout, which the main sends to /dev/null (C stdio still
// buffers and writes everything); the benchmark report goes to stderr.
// Each benchmark cycles through one fixed set of 1024 values, so vpr and
// snprintf see exactly the same inputs: 60, 0.375 and 1234.5 repeated,
// random values of at most four decimals below 10,000, and random doubles
// between -1e6 and 1e6.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include <valueio/valueio.h>
#include "valueio_reference.h"

namespace {

constexpr std::size_t set_size = 1024;

// The kinds of value sets: one value repeated, or random ones.
enum kind { sixty, pin_diameter, thousands, four_decimals, random_doubles };

std::vector<double> values(kind k) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<long> ten_thousandths(-100000000, 100000000);
    std::vector<double> set(set_size);
    for (double& v : set) {
        switch (k) {
        case sixty: v = 60.0; break;
        case pin_diameter: v = 0.375; break;
        case thousands: v = 1234.5; break;
        case four_decimals: v = static_cast<double>(ten_thousandths(random)) / 1e4; break;
        case random_doubles: v = wide(random); break;
        }
    }
    return set;
}

// vpr of each value with "lf".
void vpr_lf(benchmark::State& state, kind k) {
    const auto set = values(k);
    std::size_t i = 0;
    for (auto _ : state) {
        valueio::vpr("", &set[i++ % set_size], "lf");
    }
}

// vpr of each value with the whole format "%.4lf" (the C library's digits,
// the decimal point put back to "." and the grouping).
void vpr_format(benchmark::State& state, kind k) {
    const auto set = values(k);
    std::size_t i = 0;
    for (auto _ : state) {
        valueio::vpr("", &set[i++ % set_size], "%.4lf");
    }
}

// One snprintf("%.17g") of each value.
void snprintf_17g(benchmark::State& state, kind k) {
    const auto set = values(k);
    std::size_t i = 0;
    char text[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17g", set[i++ % set_size]));
        benchmark::ClobberMemory();
    }
}

// The plain search (up to ten rounds of snprintf("%.<n>lf") and strtod)
// followed by the output snprintf, as the literal reading does.
void plain_lf(benchmark::State& state, kind k) {
    const auto set = values(k);
    std::size_t i = 0;
    char text[400];
    for (auto _ : state) {
        const double v = set[i++ % set_size];
        const int decimals = valueio_reference::fewest_decimals(v, false, 'f');
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.*f", decimals, v));
        benchmark::ClobberMemory();
    }
}

// Each routine over each set, named by routine and set in the report.
#define VALUEIO_BENCH_SETS(routine)                           \
    BENCHMARK_CAPTURE(routine, sixty, sixty);                 \
    BENCHMARK_CAPTURE(routine, pin_diameter, pin_diameter);   \
    BENCHMARK_CAPTURE(routine, thousands, thousands);         \
    BENCHMARK_CAPTURE(routine, four_decimals, four_decimals); \
    BENCHMARK_CAPTURE(routine, random_doubles, random_doubles)

VALUEIO_BENCH_SETS(vpr_lf);
VALUEIO_BENCH_SETS(vpr_format);
VALUEIO_BENCH_SETS(snprintf_17g);
VALUEIO_BENCH_SETS(plain_lf);

}  // namespace
