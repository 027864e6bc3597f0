// The companion program's entry: the whole run is its dialogue.
// SPDX-License-Identifier: MIT
#include "standard_output.h"
#include "target_dialogue.h"

int main() { return dovetail::check_standard_output("dovetail-target", dovetail::run_target()); }
