// The command line both programs share: --help, --version, one-shot runs
// and batches. Each program describes itself as a `calculator`: its inputs,
// the options that set them, the columns it reports and how it works out
// one dovetail. Everything else here serves both.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_COMMAND_LINE_H
#define DOVETAIL_COMMAND_LINE_H

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "geometry.h"
#include "report_forms.h"

namespace dovetail {

// A constant array seen as a whole, for the calculator's tables.
template <typename T>
struct list {
    const T* items;
    std::size_t size;
    const T* begin() const { return items; }
    const T* end() const { return items + size; }
    const T& operator[](std::size_t i) const { return items[i]; }
};
template <typename T, std::size_t size>
constexpr list<T> list_of(const T (&items)[size]) {
    return {items, size};
}

// The most inputs a program has.
inline constexpr std::size_t max_inputs = 8;

// One dovetail's inputs as texts, by the program's input columns; a column
// without a text takes its default.
using input_texts = std::array<std::optional<std::string_view>, max_inputs>;

// Why one set of inputs gave no report: an input that cannot be read, or
// results that are not finite.
struct row_failure {
    enum class reason { none, unreadable, no_dovetail };
    reason why = reason::none;
    std::size_t column = 0;  // unreadable: the input
    std::string problem;     // unreadable: what is wrong with its text
    double angle = 0.0;      // no_dovetail: the angle, which may be the cause
};

// Reads one dovetail's inputs from their texts. An input that cannot be
// read gives a stand-in value; failure() names the first such input.
class input_reader {
public:
    explicit input_reader(const input_texts& texts) : texts_(texts) {}

    // A finite number (see read_number), or `fallback` without a text.
    double number(std::size_t column, double fallback);
    // m, f, male or female, in any case. The column must have a text.
    dovetail::kind kind(std::size_t column);
    // t, b, top or bottom, in any case. The column must have a text.
    drawn_width edge(std::size_t column);

    bool failed() const { return failure_.why != row_failure::reason::none; }
    const row_failure& failure() const { return failure_; }

private:
    void refuse(std::size_t column, const char* problem);

    const input_texts& texts_;
    row_failure failure_;
};

// The failure of results that are not finite, worked from `angle`.
inline row_failure no_dovetail_at(double angle) {
    return {row_failure::reason::no_dovetail, 0, "", angle};
}

// A user's text as a message quotes it: control bytes are written as \xHH,
// so that no text can move the cursor or change the colours of a terminal.
std::string quoted(std::string_view text);

// Whether `text` is `word` (small letters) in any case of its letters A-Z:
// no locale decides it.
bool equals_in_any_case(std::string_view text, std::string_view word);

// How the command line and the CSV name a kind.
inline const char* kind_name(dovetail::kind k) { return k == kind::male ? "male" : "female"; }

// An option of a one-shot run. It sets the input `word_column` to `word`,
// the input `value_column` to its argument, or both (--top W gives the edge
// and the width). A column it does not set is no_column.
inline constexpr std::size_t no_column = max_inputs;
struct input_option {
    const char* name;
    char letter;
    std::size_t word_column;
    const char* word;
    std::size_t value_column;
};

// One program as scripts meet it.
struct calculator {
    const char* program;
    list<const char*> inputs;     // the input columns, as a batch header names them
    std::size_t required_inputs;  // the first ones, which have no default
    list<input_option> options;
    list<const char*> outputs;  // the columns of a csv or json report
    const char* results;        // what no_dovetail names: "its widths"
    // Works out one dovetail and writes its report to the sink, or says why
    // there is none.
    row_failure (*report)(const input_texts& texts, const report_sink& sink);
    // Writes the usage lines, the description and the input options.
    void (*describe)();
};

// Runs the command line of a program started with arguments: the help, the
// version, one one-shot run or a batch. Returns the exit status: 0; 1 when
// the results are not finite or a batch row failed; 2 for a command line or
// batch header that cannot be used. The caller checks standard output.
int run_command_line(const calculator& calc, int argc, char** argv);

// Runs a batch: reads CSV rows from `in` (named `name` in messages) and
// writes a report record of each to `out` in `form` (csv or json), every
// failed row named on stderr. Returns 0, 1 when a row failed or reading or
// writing failed, or 2 when the header was refused before any row was read.
int run_batch(const calculator& calc, std::FILE* in, const char* name, report_form form,
              std::FILE* out);

}  // namespace dovetail

#endif  // DOVETAIL_COMMAND_LINE_H
