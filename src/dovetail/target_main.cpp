// The companion program's entry: with no arguments the whole run is its
// dialogue; with arguments it is the command line.
// SPDX-License-Identifier: MIT
#include "standard_output.h"
#include "target_command.h"
#include "target_dialogue.h"

int main(int argc, char** argv) {
    const int status = argc > 1
                           ? dovetail::run_command_line(dovetail::target_calculator(), argc, argv)
                           : dovetail::run_target();
    return dovetail::check_standard_output("dovetail-target", status);
}
