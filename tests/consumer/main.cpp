// Asks for a length with a default and prints it back, through valueio.
// SPDX-License-Identifier: MIT
#include "length_prompt.h"

int main() {
    ask_length();
    return 0;
}
