// One row of a table of printed texts (a value and a conversion text, and what vpr prints for
// them), and the runner of such tables.
// SPDX-License-Identifier: MIT
#ifndef VALUEIO_TESTS_PRINTED_CASE_H
#define VALUEIO_TESTS_PRINTED_CASE_H

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <valueio/valueio.h>
#include "stdio_capture.h"
#include "typed_value.h"

struct printed_case {
    typed_value value;
    const char* conv;
    std::string printed;
    const char* label = "";
};

// What vpr prints for a value handed over untyped, as any caller may.
inline std::string printed_untyped(const char* label, typed_value value, const char* conv) {
    return stdio_capture::run("", [&] { valueio::vpr(label, address(value), conv); }).printed;
}

// Checks every row of a table, each failure naming its row.
template <std::size_t N>
void expect_printed(const printed_case (&cases)[N]) {
    for (const printed_case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.conv)) + " of " +
                     ::testing::PrintToString(c.value));
        EXPECT_EQ(printed_untyped(c.label, c.value, c.conv), c.printed);
    }
}

#endif  // VALUEIO_TESTS_PRINTED_CASE_H
