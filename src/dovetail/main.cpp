// The dovetail calculator's entry: the whole run is the dialogue.
// SPDX-License-Identifier: MIT
#include "dialogue.h"

int main() { return dovetail::run(); }
