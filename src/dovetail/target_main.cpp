// The companion program's entry: with no arguments the whole run is its
// dialogue; with arguments it is the command line.
// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "diagnostics.h"
#include "standard_output.h"
#include "target_dialogue.h"

int main(int argc, char** argv) {
    dovetail::set_program_name("dovetail-target");
    const int status = argc > 1 && !dovetail::only_a_unit(argc, argv)
                           ? dovetail::run_command_line(dovetail::target_calculator(), argc, argv)
                           : dovetail::run_target();
    return dovetail::check_standard_output(status);
}
