// A batch: the CSV header matched to the program's inputs, then one report
// record for each row, streamed, so that memory stays flat however many
// rows come.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "checks.h"
#include "command_line.h"
#include "csv_reader.h"
#include "diagnostics.h"
#include "fields.h"

namespace dovetail {

namespace {

constexpr std::size_t no_field = static_cast<std::size_t>(-1);

// An input's batch column: its name with "_" for "-".
bool names_column(std::string_view field, const input_row& row) {
    std::string column = row.name;
    std::replace(column.begin(), column.end(), '-', '_');
    return equals_in_any_case(field, column);
}

// For each input, the header field that holds it, or no_field; names are
// matched in any case. Refuses an unknown or repeated column and a missing
// one that has no default.
bool match_header(const calculator& calc, const csv_reader& header, const std::string& name,
                  std::size_t (&field_of)[max_inputs]) {
    std::fill(std::begin(field_of), std::end(field_of), no_field);
    const auto refuse = [&](const std::string& why) {
        error_at(name, header.line(), why);
        return false;
    };
    if (header.fault() != nullptr) {
        return refuse(header.fault());
    }
    for (std::size_t f = 0; f < header.size(); ++f) {
        const input_row* row = nullptr;
        for (const input_row& r : calc.inputs) {
            if (names_column(header.field(f), r)) {
                row = &r;
                break;
            }
        }
        if (row == nullptr) {
            std::string known;
            for (const input_row& r : calc.inputs) {
                known += (known.empty() ? "" : ", ") + std::string(r.name);
            }
            return refuse("unknown column '" + quoted(header.field(f)) + "' (the columns are " +
                          known + ")");
        }
        if (field_of[row->id] != no_field) {
            return refuse("column " + std::string(row->name) + " is named twice");
        }
        field_of[row->id] = f;
    }
    for (const input_row& row : calc.inputs) {
        if (row.required && field_of[row.id] == no_field) {
            return refuse("the header names no column " + std::string(row.name));
        }
    }
    return true;
}

// Reports one row; false, with the row named on stderr, when it gives none.
bool report_row(const calculator& calc, const csv_reader& row, const std::string& name,
                const std::size_t (&field_of)[max_inputs], const std::size_t header_size,
                const report_sink& sink) {
    if (row.fault() != nullptr || row.size() != header_size) {
        error_at(name, row.line(),
                 row.fault() != nullptr
                     ? row.fault()
                     : std::to_string(row.size()) + " fields, but the header has " +
                           std::to_string(header_size));
        return false;
    }
    input_texts texts{};
    for (const input_row& input : calc.inputs) {
        if (field_of[input.id] != no_field) {
            texts[input.id] = row.field(field_of[input.id]);
        }
    }
    const row_failure failure = calc.report(texts, sink);
    switch (failure.why) {
    case row_failure::reason::none: return true;
    case row_failure::reason::no_dovetail:
        error_at(name, row.line(), no_dovetail(failure.angle, calc.results));
        return false;
    case row_failure::reason::unreadable: break;
    }
    error_at(name, row.line(),
             "column " + std::string(calc.inputs[failure.input].name) + ": " + failure.problem +
                 ": '" + quoted(texts[failure.input].value_or("")) + "'");
    return false;
}

}  // namespace

int run_batch(const calculator& calc, std::FILE* in, const char* name, report_form form,
              std::FILE* out) {
    csv_reader reader(in);
    const bool has_header = reader.next();
    if (reader.read_failed()) {
        error(quoted(name) + ": " + std::strerror(errno));
        return 2;
    }
    std::size_t field_of[max_inputs];
    if (has_header && !match_header(calc, reader, name, field_of)) {
        return 2;
    }
    if (form == report_form::csv) {
        write_csv_header(out, calc.outputs.items, calc.outputs.size);
    }
    if (!has_header) {
        return 0;
    }
    const std::size_t header_size = reader.size();
    const report_sink sink{out, form, false};
    bool all_reported = true;
    // A failed write ends the batch: the caller reports it.
    while (!std::ferror(out) && reader.next()) {
        if (!report_row(calc, reader, name, field_of, header_size, sink)) {
            all_reported = false;
        }
    }
    if (reader.read_failed()) {
        error(quoted(name) + ": " + std::strerror(errno));
        return 1;
    }
    return all_reported && !std::ferror(out) ? 0 : 1;
}

}  // namespace dovetail
