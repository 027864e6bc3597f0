// A batch: the CSV header matched to the program's inputs, then one report
// record for each row, in order, streamed, so that memory stays flat however
// many rows come.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "checks.h"
#include "command_line.h"
#include "csv_reader.h"
#include "diagnostics.h"
#include "fields.h"
#include "standard_output.h"

namespace dovetail {

namespace {

constexpr std::size_t no_field = static_cast<std::size_t>(-1);

std::string lowered(std::string_view text) {
    std::string low(text);
    for (char& c : low) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    return low;
}

// Blanks around a field are no part of it.
std::string_view without_blanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The same, seeing from a field's two ends that it has no blank at either,
// as most fields have not: small enough to be worked in where it is called.
inline std::string_view trimmed(std::string_view text) {
    const auto beyond_blank = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    if (text.empty() || (beyond_blank(text.front()) && beyond_blank(text.back()))) {
        return text;
    }
    return without_blanks(text);
}

// The edits that turn one name into the other, a letter added, dropped or
// changed, or two neighbours swapped (optimal string alignment).
std::size_t edits(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// Whether a column that matches nothing is a misspelling of `name`: one
// edit, or two for names of six letters or more. A name of three letters
// or fewer is misspelt only by a changed or swapped letter, so that short
// columns of the user's own (id, qty) pass through.
bool misspells(const std::string& column, const std::string& name) {
    if (name.size() <= 3 && column.size() != name.size()) {
        return false;
    }
    return edits(column, name) <= (name.size() >= 6 ? 2 : 1);
}

// Every name a batch column may give an input by: its own, then its aliases.
std::vector<std::string> names_of(const input_row& row) {
    std::vector<std::string> names{column_name(row)};
    for (std::string_view rest = row.aliases != nullptr ? row.aliases : ""; !rest.empty();) {
        const std::size_t blank = std::min(rest.find(' '), rest.size());
        names.emplace_back(rest.substr(0, blank));
        rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
    return names;
}

// An input that has a column, and the field that holds it.
struct input_column {
    std::size_t input;
    std::size_t field;
    bool number;    // a number, not a word
    bool optional;  // an empty field leaves it out
};

// The header, matched: for each input, the field that holds it; and the
// columns that are no input, which pass through.
struct header_match {
    std::size_t field_of[max_inputs];
    std::vector<input_column> columns;  // in the table's order
    std::vector<std::size_t> passed;    // their fields, in the input's order
    std::vector<std::string> passed_names;
};

// Names are matched exactly (in any case) first, then through aliases.
// Refuses a repeated input, a misspelt one and a missing one that has no
// default; notes once each basic input without a column.
bool match_header(const calculator& calc, const csv_reader& header, const std::string& name,
                  header_match& match) {
    std::fill(std::begin(match.field_of), std::end(match.field_of), no_field);
    const auto refuse = [&](const std::string& why) {
        error_at(name, header.line(), why);
        return false;
    };
    if (header.fault() != nullptr) {
        return refuse(header.fault());
    }
    std::vector<std::vector<std::string>> names;
    for (const input_row& row : calc.inputs) {
        names.push_back(names_of(row));
    }
    for (std::size_t f = 0; f < header.size(); ++f) {
        const std::string column = lowered(trimmed(header.field(f)));
        const input_row* found = nullptr;
        for (std::size_t pass = 0; pass < 2 && found == nullptr; ++pass) {
            for (const input_row& row : calc.inputs) {
                const std::vector<std::string>& n = names[row.id];
                const bool matches = pass == 0
                                         ? column == n[0]
                                         : std::find(n.begin() + 1, n.end(), column) != n.end();
                if (matches) {
                    found = &row;
                    break;
                }
            }
        }
        if (found == nullptr) {
            for (const input_row& row : calc.inputs) {
                for (const std::string& n : names[row.id]) {
                    if (misspells(column, n)) {
                        return refuse("unknown column '" + quoted(header.field(f)) +
                                      "': did you mean '" + n + "'?");
                    }
                }
            }
            match.passed.push_back(f);
            match.passed_names.emplace_back(header.field(f));
            continue;
        }
        if (match.field_of[found->id] != no_field) {
            return refuse("column " + column_name(*found) + " is named twice");
        }
        match.field_of[found->id] = f;
    }
    for (const input_row& row : calc.inputs) {
        if (row.required && match.field_of[row.id] == no_field) {
            return refuse("the header names no column " + column_name(row));
        }
        if (match.field_of[row.id] != no_field) {
            match.columns.push_back(
                {row.id, match.field_of[row.id], row.measure != measure::word, row.optional});
        }
    }
    // Rows with a second pin find their angle; rows with a unit take the
    // defaults, which are inches, in it.
    const auto has_column = [&](const char* column) {
        for (const input_row& row : calc.inputs) {
            if (column_name(row) == column && match.field_of[row.id] != no_field) {
                return true;
            }
        }
        return false;
    };
    const bool two_pins = has_column("pin2") && has_column("measurement2");
    const char* in_units = has_column("unit") ? " in, or its equal in the row's unit" : "";
    for (const input_row& row : calc.inputs) {
        if (!row.noted_when_missing || match.field_of[row.id] != no_field ||
            (two_pins && column_name(row) == "angle")) {
            continue;
        }
        char defaults[128];
        if (row.worked_out_default != nullptr) {
            std::snprintf(defaults, sizeof defaults, "%s", row.worked_out_default);
        } else if (row.male_default == row.female_default) {
            std::snprintf(defaults, sizeof defaults, "%g", row.male_default);
        } else {
            std::snprintf(defaults, sizeof defaults, "%g (male) or %g (female)", row.male_default,
                          row.female_default);
        }
        error(quoted(name) + ": no column " + column_name(row) + ": every row takes " + defaults +
              (row.measure == measure::length ? in_units : ""));
    }
    return true;
}

// A batch in progress: where it reads and writes, what its header said,
// the current row's texts, and whether every row was reported without a
// problem.
struct batch {
    const calculator& calc;
    const std::string& name;
    const header_match& match;
    std::size_t header_size;
    report_sink sink;
    std::vector<std::string_view> passed_texts;
    input_texts texts{};  // an input without a column never has one
    bool sound = true;
};

// A row whose numbers show a decimal comma has its numbers written with
// one; a row that shows neither mark keeps the mark of the rows before.
void follow_decimal_mark(batch& b) {
    for (const input_column& column : b.match.columns) {
        if (!column.number || !b.texts[column.input]) {
            continue;
        }
        for (const char c : *b.texts[column.input]) {
            if (c == ',' || c == '.') {
                b.sink.dialect.decimal_comma = c == ',';
                return;
            }
        }
    }
}

// Names one row's problem on stderr and in its record.
void fail_row(batch& b, long line, const input_texts& texts, const std::string& problem) {
    error_at(b.name, line, problem);
    write_failed_record(b.calc, texts, problem, b.sink);
    b.sound = false;
}

// Reports one row, always as one record.
void report_row(batch& b, const csv_reader& row) {
    // A malformed record's fields are not to be trusted: its record carries
    // none of them.
    const std::size_t fields = row.fault() == nullptr ? row.size() : 0;
    input_texts& texts = b.texts;
    for (const input_column& column : b.match.columns) {
        // A row leaves an optional input out with an empty field: a batch
        // of one-pin and two-pin rows, or of rows with and without a unit.
        const std::string_view text =
            column.field < fields ? trimmed(row.field(column.field)) : std::string_view();
        const bool given = column.field < fields && !(column.optional && text.empty());
        texts[column.input] = given ? std::optional<std::string_view>(text) : std::nullopt;
    }
    for (std::size_t i = 0; i < b.match.passed.size(); ++i) {
        const std::size_t f = b.match.passed[i];
        b.passed_texts[i] = f < fields ? row.field(f) : std::string_view();
    }
    follow_decimal_mark(b);
    if (row.fault() != nullptr || row.size() != b.header_size) {
        fail_row(b, row.line(), texts,
                 row.fault() != nullptr
                     ? row.fault()
                     : std::to_string(row.size()) + " fields, but the header has " +
                           std::to_string(b.header_size));
        return;
    }
    const outcome result = b.calc.report(texts, b.sink);
    switch (result.why) {
    case outcome::reason::none:
        for (const std::string& problem : result.found.problems) {
            error_at(b.name, row.line(), problem);
            b.sound = false;
        }
        for (const std::string& caution : result.found.cautions) {
            error_at(b.name, row.line(), caution);
        }
        return;
    case outcome::reason::no_dovetail:
    case outcome::reason::refused: fail_row(b, row.line(), texts, result.message); return;
    case outcome::reason::unreadable:
        fail_row(b, row.line(), texts,
                 "column " + column_name(b.calc.inputs[result.input]) + ": " + result.problem +
                     ": '" + quoted(texts[result.input].value_or("")) + "'");
        return;
    }
}

// The first input that every row needs, as the message for a missing
// header names it.
std::string first_required(const calculator& calc) {
    for (const input_row& row : calc.inputs) {
        if (row.required) {
            return column_name(row);
        }
    }
    return "";
}

}  // namespace

int run_batch(const calculator& calc, std::FILE* in, const char* file, report_form form,
              std::FILE* out) {
    const std::string name = file;
    begin_buffered_diagnostics();
    struct flush_at_end {
        ~flush_at_end() { end_buffered_diagnostics(); }
    } flushed;
    std::vector<char> room(csv_reader::block_size * 2);
    output_block block(out, room.data(), room.size());
    // Before each read, which may wait for more input, the records so far
    // go out: at the far end of a pipe each row's record comes as soon as
    // its line has gone in. The messages wait for the end.
    csv_reader reader(in, [&] {
        block.flush();
        std::fflush(out);
    });
    const bool has_header = reader.next_header();
    if (reader.read_failed()) {
        error(quoted(name) + ": " + std::strerror(reader.read_error()));
        return 2;
    }
    if (!has_header) {
        error(quoted(name) + ": no header (no column " + first_required(calc) + ")");
        return 2;
    }
    header_match match;
    if (!match_header(calc, reader, name, match)) {
        return 2;
    }
    batch b{calc, name, match, reader.size(), {out, form, false}, {}};
    b.sink.block = &block;
    b.sink.dialect.separator = reader.separator();
    const std::vector<std::string_view> passed_names(match.passed_names.begin(),
                                                     match.passed_names.end());
    b.passed_texts.resize(match.passed.size());
    b.sink.passed = {passed_names.data(), b.passed_texts.data(), match.passed.size()};
    if (form == report_form::csv) {
        write_csv_header(b.sink, calc.outputs.items, calc.outputs.size);
    }
    // A failed write ends the batch, its reason kept for the last check.
    while (!std::ferror(out) && reader.next()) {
        report_row(b, reader);
    }
    block.flush();
    if (std::ferror(out)) {
        remember_write_error(errno);
        return 1;
    }
    if (reader.read_failed()) {
        error(quoted(name) + ": " + std::strerror(reader.read_error()));
        return 1;
    }
    return b.sound ? 0 : 1;
}

}  // namespace dovetail
