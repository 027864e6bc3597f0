// Cost of a batch of 1,000,000 random rows through dovetail's batch code,
// beside a plain loop that reads the same CSV with strtod and writes each
// result with printf("%.17g"): the batch should cost no more.
// SPDX-License-Identifier: MIT
//
// Both read the same temporary file, made once, and write to stdout, which
// main() sends to /dev/null (C stdio still formats and writes everything);
// the benchmark report goes to stderr. The rows are what a program would
// write: a kind, then angle, pin, height and measurement at full precision.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "calculator.h"
#include "command_line.h"
#include "geometry.h"

namespace {

constexpr long row_count = 1000000;

// The batch's input, written once for every benchmark.
std::FILE* rows() {
    static std::FILE* file = [] {
        std::FILE* f = std::tmpfile();
        if (f == nullptr) {
            std::abort();
        }
        std::mt19937_64 random(20261222);
        std::uniform_real_distribution<double> angle(30.0, 75.0), pin(0.1, 0.5), height(0.2, 1.0),
            measurement(1.0, 3.0);
        std::bernoulli_distribution male(0.5);
        std::fputs("kind,angle,pin,height,measurement\n", f);
        for (long i = 0; i < row_count; ++i) {
            std::fprintf(f, "%s,%.17g,%.17g,%.17g,%.17g\n", male(random) ? "m" : "f", angle(random),
                         pin(random), height(random), measurement(random));
        }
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

// The plain loop: fgets, strtod, the geometry and one printf("%.17g") of
// every value of the row.
void strtod_printf(benchmark::State& state) {
    rows();  // written before the timing starts
    for (auto _ : state) {
        std::FILE* in = rows();
        char line[512];
        if (std::fgets(line, sizeof line, in) == nullptr) {
            state.SkipWithError("no header");
        }
        std::printf("kind,angle,pin,height,measurement,top,bottom\n");
        while (std::fgets(line, sizeof line, in) != nullptr) {
            const dovetail::kind k = line[0] == 'f' ? dovetail::kind::female : dovetail::kind::male;
            char* at = std::strchr(line, ',') + 1;
            const double angle = std::strtod(at, &at);
            const double pin = std::strtod(at + 1, &at);
            const double height = std::strtod(at + 1, &at);
            const double measurement = std::strtod(at + 1, &at);
            const dovetail::widths w =
                dovetail::dovetail_widths(k, angle, pin, height, measurement);
            std::printf("%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                        k == dovetail::kind::male ? "male" : "female", angle, pin, height,
                        measurement, w.top, w.bottom);
        }
    }
    state.SetItemsProcessed(state.iterations() * row_count);
}

BENCHMARK(batch)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(strtod_printf)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
