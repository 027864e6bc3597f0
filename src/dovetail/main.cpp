// The dovetail calculator's entry: with no arguments the whole run is the
// dialogue; with arguments it is the command line.
// SPDX-License-Identifier: MIT
#include "dialogue.h"
#include "dovetail_command.h"
#include "standard_output.h"

int main(int argc, char** argv) {
    const int status = argc > 1
                           ? dovetail::run_command_line(dovetail::dovetail_calculator(), argc, argv)
                           : dovetail::run();
    return dovetail::check_standard_output("dovetail", status);
}
