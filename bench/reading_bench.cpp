// Cost of read_double on the answers a machinist types, beside one strtod of the same texts.
// SPDX-License-Identifier: MIT
//
// Built twice where the tests are built: reading_bench with the library's
// own conversion (from_chars where the C++ library has it), and
// reading_bench_strtod with the strtod conversion forced.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include <valueio/valueio.h>

namespace {

const char* const answers[] = {
    "60", "0.375", "2.0528312163512954", "1 3/8 in", "13/16", "0,375", "1,234.5", "abc",
};

// read_double in prefix mode, as vin reads a float or double answer.
void read_answer(benchmark::State& state) {
    const char* text = answers[state.range(0)];
    const std::size_t size = std::strlen(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(valueio::read_double(text, size, valueio::read_mode::prefix));
    }
    state.SetLabel(text);
}

// One strtod of the same text, in the C locale: the old reading's core.
void c_strtod(benchmark::State& state) {
    const char* text = answers[state.range(0)];
    char* end = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(text, &end));
        benchmark::ClobberMemory();
    }
    state.SetLabel(text);
}

BENCHMARK(read_answer)->DenseRange(0, std::size(answers) - 1);
BENCHMARK(c_strtod)->DenseRange(0, std::size(answers) - 1);

}  // namespace
