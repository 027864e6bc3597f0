// Fuzz target for the calculator's whole dialogue: any bytes as the keys and
// answer lines of one run, with the console layer faked.
// SPDX-License-Identifier: MIT
//
// The run must end either with status 0 after the title and the six report
// lines, or with status 1 and one message on stderr (see dialogue_checks.h).
#include <cstdint>

#include "diagnostics.h"
#include "dialogue.h"
#include "dialogue_checks.h"

namespace {

// The calculator: one key question, four prompts, and a report whose six
// labels are the same for both kinds.
const fuzz::program calculator{
    [] {
        dovetail::set_program_name("dovetail");  // as its main does
        return dovetail::run();
    },
    "dovetail",
    "DOVETAIL MEASUREMENTS\n\n",
    {"mf"},
    4,
    {
        {"Dovetail angle = ", "Dovetail angle = ", " deg"},
        {"Pin diameter = ", "Pin diameter = ", ""},
        {"Measurement across pins = ", "Measurement across pins = ", ""},
        {"Height of dovetail = ", "Height of dovetail = ", ""},
        {"Measurement across top of dovetail = ", "Measurement across top of dovetail = ", ""},
        {"Measurement across bottom of dovetail = ", "Measurement across bottom of dovetail = ",
         ""},
    },
    nullptr,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::check_run(calculator, data, size);
    return 0;
}
