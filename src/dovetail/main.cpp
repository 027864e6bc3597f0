// The dovetail calculator's entry: the whole run is the dialogue.
// SPDX-License-Identifier: MIT
#include "dialogue.h"
#include "standard_output.h"

int main() { return dovetail::check_standard_output("dovetail", dovetail::run()); }
