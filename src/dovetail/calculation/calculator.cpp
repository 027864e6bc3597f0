// What every program's table serves alike: its batch columns, and the
// record of a row that gave no report.
// SPDX-License-Identifier: MIT
#include "calculator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "number_text.h"

namespace dovetail {

std::string column_name(const input_row& row) {
    std::string column = row.name;
    std::replace(column.begin(), column.end(), '-', '_');
    return column;
}

void write_failed_record(const calculator& calc, const input_texts& texts, std::string_view problem,
                         const report_sink& sink) {
    // One slot for each output, in table order; a slot that neither branch below fills keeps its
    // default value.
    std::vector<report_value> values(calc.outputs.size);
    for (std::size_t i = 0; i < calc.outputs.size; ++i) {
        const char* name = calc.outputs[i].name;
        if (std::strcmp(name, "problem") == 0) {
            values[i] = text_value(problem);
            continue;
        }
        for (const input_row& row : calc.inputs) {
            // Input and output are linked only by name, so an output whose name differs from the
            // input's column form stays unfilled. The test for a missing text must come before the
            // dereferences below.
            if (column_name(row) != name || !texts[row.id]) {
                continue;
            }
            // A word input skips number reading, so a word spelt "12" would still be recorded as
            // text.
            const std::optional<double> number =
                row.measure == measure::word ? std::nullopt : read_number(*texts[row.id]).value;
            values[i] = number ? number_value(*number) : text_value(*texts[row.id]);
        }
    }
    write_record(sink, calc.outputs.items, values.data(), values.size());
}

}  // namespace dovetail
