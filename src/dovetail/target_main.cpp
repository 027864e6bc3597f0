// The companion program's entry: the whole run is its dialogue.
// SPDX-License-Identifier: MIT
#include "target_dialogue.h"

int main() { return dovetail::run_target(); }
