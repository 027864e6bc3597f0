// The dovetail calculator's entry: with no arguments the whole run is the
// dialogue; with arguments it is the command line.
// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "diagnostics.h"
#include "dialogue.h"
#include "standard_output.h"

int main(int argc, char** argv) {
    dovetail::set_program_name("dovetail");
    const int status = argc > 1 && !dovetail::only_a_unit(argc, argv)
                           ? dovetail::run_command_line(dovetail::dovetail_calculator(), argc, argv)
                           : dovetail::run();
    return dovetail::check_standard_output(status);
}
