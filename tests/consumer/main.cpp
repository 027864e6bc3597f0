// Asks for a length with a default and prints it back, through the installed valueio.
// SPDX-License-Identifier: MIT
#include <valueio/valueio.h>

int main() {
    double length = 0.0;
    valueio::vin("Length", &length, "lf", 1234.5, "mm");
    valueio::vpr("Length", &length, "lf\n");
    return 0;
}
