// The fast ndec and vpr against the plain search of the printer: write with "%.<n>lf", read back
// with strtod (valueio_reference.h).
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <valueio/valueio.h>
#include "stdio_capture.h"
#include "valueio_reference.h"

namespace {

// The printed text of a bare conversion by the plain reading; empty when
// it carries an exponent (the engineering rewriting then takes over).
std::string reference_text(double value, bool single, char letter) {
    const int n = valueio_reference::fewest_decimals(value, single, letter);
    char text[400];
    const char format[] = {'%', '.', '*', letter, '\0'};
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    std::snprintf(text, sizeof text, format, n, value);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    if (std::strpbrk(text, "eE") != nullptr) {
        return "";
    }
    return valueio_reference::grouped(text);
}

// Values of every kind the search meets, the same on every run.
std::vector<double> sample_values() {
    std::mt19937_64 random(0x5eed);
    std::vector<double> values;
    auto uniform = [&random](long low, long high) {
        return std::uniform_int_distribution<long>(low, high)(random);
    };
    for (int i = 0; i < 3000; ++i) {
        // Any finite bit pattern.
        const std::uint64_t bits = random();
        double any = 0.0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) {
            values.push_back(any);
        }
        // Random digits at magnitudes from 1e-12 to 1e20.
        values.push_back(std::uniform_real_distribution<double>(-1.0, 1.0)(random) *
                         std::pow(10.0, static_cast<double>(uniform(-12, 20))));
        // Values of n decimals, 0 to 11.
        values.push_back(static_cast<double>(uniform(-99999999, 99999999)) /
                         std::pow(10.0, static_cast<double>(uniform(0, 11))));
        // Exact ties such as 0.125 and 1/1024, and their neighbours.
        const double tie = std::ldexp(static_cast<double>(uniform(-4095, 4095)),
                                      -static_cast<int>(uniform(1, 14)));
        values.push_back(tie);
        values.push_back(std::nextafter(tie, 1e300));
        values.push_back(std::nextafter(tie, -1e300));
        // Powers of ten, huge and tiny, and numbers near them.
        const double power = std::pow(10.0, static_cast<double>(uniform(-330, 308)));
        values.push_back(power);
        values.push_back(power * static_cast<double>(uniform(1, 999)) / 7.0);
        // An error at some count right at the tolerance: n decimals and
        // then 1e-9, a few units in the last place either way, where the
        // exact digits cannot decide and the trial must.
        const int n = static_cast<int>(uniform(0, 8));
        double near = static_cast<double>(uniform(-9999999, 9999999)) /
                          std::pow(10.0, static_cast<double>(n)) +
                      (uniform(0, 1) == 0 ? 1e-9 : -1e-9);
        for (long step = uniform(-3, 3); step != 0; step += step > 0 ? -1 : 1) {
            near = std::nextafter(near, step > 0 ? 1e300 : -1e300);
        }
        values.push_back(near);
        // Widened floats.
        values.push_back(static_cast<double>(
            static_cast<float>(std::uniform_real_distribution<double>(-1e4, 1e4)(random))));
    }
    for (const double special : {0.0,
                                 -0.0,
                                 0.125,
                                 1.0 / 1024,
                                 0.5,
                                 2.5,
                                 1e300,
                                 -1e300,
                                 DBL_MAX,
                                 -DBL_MAX,
                                 DBL_MIN,
                                 DBL_TRUE_MIN,
                                 9.9999999995,
                                 0.9999999995,
                                 999999.9999999995,
                                 4503599627370495.5,
                                 9007199254740991.0,
                                 0.0000000005,
                                 0.00000000049999999,
                                 0x1p22,
                                 0x1p22 - 0.125,
                                 0x1p22 + 0.5,
                                 0x1p-7,
                                 0x1p-7 + 1e-9,
                                 0x1p-7 - 1e-9,
                                 4194303.9999999995,
                                 0.0078125000005,
                                 1048575.999999999}) {
        values.push_back(special);
    }
    return values;
}

struct path {
    const char* conv;
    bool single;
    char letter;
    bool compare_text;  // whether vpr's text is the plain reading's
};

const path paths[] = {
    {"lf", false, 'f', true},  {"lF", false, 'F', true},  {"f", true, 'f', true},
    {"lg", false, 'g', true},  {"lG", false, 'G', true},  {"g", true, 'g', true},
    {"le", false, 'e', false}, {"lE", false, 'E', false}, {"e", true, 'e', false},
};

TEST(DifferentialTest, FastSearchMatchesThePlainSearch) {
    const std::vector<double> values = sample_values();
    for (const path& p : paths) {
        SCOPED_TRACE(p.conv);
        std::vector<int> decimals;
        const std::string printed = stdio_capture::run("", [&] {
                                        for (const double v : values) {
                                            const float narrow = static_cast<float>(v);
                                            const void* address =
                                                p.single ? static_cast<const void*>(&narrow) : &v;
                                            decimals.push_back(valueio::ndec(address, p.conv));
                                            if (p.compare_text) {
                                                valueio::vpr("", address, p.conv);
                                                std::fputc('\n', stdout);
                                            }
                                        }
                                    }).printed;
        std::size_t line_start = 0;
        int failures = 0;
        for (std::size_t i = 0; i < values.size() && failures < 10; ++i) {
            const double v =
                p.single ? static_cast<double>(static_cast<float>(values[i])) : values[i];
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.17g", v);
            if (decimals[i] != valueio_reference::fewest_decimals(v, p.single, p.letter)) {
                ADD_FAILURE() << "ndec of " << shown << " is " << decimals[i];
                ++failures;
            }
            if (!p.compare_text) {
                continue;
            }
            const std::size_t line_end = printed.find('\n', line_start);
            const std::string line = printed.substr(line_start, line_end - line_start);
            line_start = line_end + 1;
            const std::string expected = reference_text(v, p.single, p.letter);
            if (!expected.empty() && line != expected) {
                ADD_FAILURE() << "vpr of " << shown << " printed " << line << ", expected "
                              << expected;
                ++failures;
            }
        }
    }
}

}  // namespace
