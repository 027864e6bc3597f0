// Cost of vpr with "lf" beside one snprintf("%.17g") of the same values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

#include "valueio.h"

namespace {

// vpr of one double with "lf"; stdout goes to /dev/null.
void vpr_lf(benchmark::State& state) {
    const double value = 1234.5;
    for (auto _ : state) {
        valueio::vpr("", &value, "lf");
    }
}
BENCHMARK(vpr_lf);

// One snprintf("%.17g") of the same double.
void snprintf_17g(benchmark::State& state) {
    const double value = 1234.5;
    char text[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17g", value));
    }
}
BENCHMARK(snprintf_17g);

}  // namespace

int main(int argc, char** argv) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    // vpr's own output is dropped; the report goes to stderr.
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
