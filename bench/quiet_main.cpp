// The benchmarks' main: what the code under test prints goes to /dev/null
// through C stdio as usual, and the report to stderr.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Colours only where they can be shown.
    benchmark::ConsoleReporter reporter(isatty(STDERR_FILENO) != 0
                                            ? benchmark::ConsoleReporter::OO_Defaults
                                            : benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
