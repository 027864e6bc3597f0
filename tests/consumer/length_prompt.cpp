// The consumer's one use of valueio: a length asked for and printed back.
// SPDX-License-Identifier: MIT
#include "length_prompt.h"

#include <valueio/valueio.h>

void ask_length() {
    double length = 0.0;
    valueio::vin("Length", &length, "lf", 1234.5, "mm");
    valueio::vpr("Length", &length, "lf\n");
}
