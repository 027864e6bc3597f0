// The consumer's one use of valueio, built into its program or into a shared
// library of its own.
// SPDX-License-Identifier: MIT
#ifndef LENGTH_PROMPT_H
#define LENGTH_PROMPT_H

// Asks for a length with a default and prints it back.
void ask_length();

#endif
