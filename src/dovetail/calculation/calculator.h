// One program as scripts meet it, described by one table: each input with
// its option, letter, batch column, defaults, unit and help; each output with
// its column and label; and how the program works out one dovetail. The
// option parser, --help, the batch header check, the csv header and the json
// names all come from this table.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_CALCULATOR_H
#define DOVETAIL_CALCULATOR_H

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "fields.h"
#include "report_forms.h"

namespace dovetail {

// A constant array seen as a whole, for the tables.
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

// What an input holds, which says how its text is read.
enum class measure {
    word,    // one of its choices' words
    length,  // a length, in the one unit the user works in
    angle,   // degrees
};

// A word an input can take, given by an option of the same name: --male
// gives the kind "male". When `value_input` is an input, the option takes
// an argument for that input too: --top=WIDTH gives the edge "top" and the
// width WIDTH. Batches accept the word or its first letter, in any case.
struct choice {
    const char* word;
    char letter;
    std::size_t value_input;  // no_input, or the input the argument sets
    const char* argument;     // the argument's name in --help
    const char* help;
};

// One input of a program. Its batch column is its name with "_" for "-";
// it has an option of that name, with its letter as the short option
// unless that is no_letter, except when it has choices (they are its
// options) or a choice sets it (--top=WIDTH sets the width).
struct input_row {
    std::size_t id;  // its place in the table, checked when the table is built
    const char* name;
    char letter;
    dovetail::measure measure;  // a word input without choices takes its word as an argument
    const char* argument;       // the argument's name in --help: "DEGREES", "LENGTH"
    const char* help;
    bool required;                   // has no default: every run must give it
    double male_default;             // the defaults, shown in --help (none for a
    double female_default;           // word, nor where `worked_out_default` says)
    const char* worked_out_default;  // --help's words for a default worked out per run
    list<choice> choices;            // a word input's words
    const char* aliases;             // other batch columns for it, blank-separated, or nullptr
    bool noted_when_missing;         // a batch without its column says so once
    bool optional;                   // not given, it asks for nothing: an empty batch
                                     // field leaves it out too
};

// An input's letter when its option has no short form.
inline constexpr char no_letter = '\0';

// The kinds of row, as the programs' tables write them.

// A word given by its choices' options: the kind, the drawn edge.
constexpr input_row choice_row(std::size_t id, const char* name, const char* help,
                               list<choice> choices) {
    return {id,  name, no_letter, measure::word, nullptr, help,  true,
            NAN, NAN,  nullptr,   choices,       nullptr, false, false};
}

// A number every dovetail has, with a default for each kind; a batch
// without its column says so.
constexpr input_row value_row(std::size_t id, const char* name, char letter, measure m,
                              const char* argument, const char* help, double male_default,
                              double female_default, const char* aliases = nullptr) {
    return {id,           name,           letter,  m,  argument, help, false,
            male_default, female_default, nullptr, {}, aliases,  true, false};
}

// A number or word a run may give to ask for more: a second pin, a
// tolerance, a unit.
constexpr input_row optional_row(std::size_t id, const char* name, measure m, const char* argument,
                                 const char* help) {
    return {id,  name, no_letter, m,  argument, help,  false,
            NAN, NAN,  nullptr,   {}, nullptr,  false, true};
}

struct calculator {
    const char* program;
    const char* usage;        // the usage lines after "Usage: " and "  or:  "
    const char* description;  // what the program does, for --help
    const char* examples;     // --help's example of each form, a line each
    list<input_row> inputs;
    list<output_row> outputs;
    // Works out one dovetail and writes its report to the sink, or says why
    // there is none.
    outcome (*report)(const input_texts& texts, const report_sink& sink);
};

// The pin check's two columns, as both programs report them.
inline report_value pin_check_value(const pin_fit& fit) { return word_value(pin_check_word(fit)); }
inline report_value pin_limit_value(const pin_fit& fit) {
    return fit.too_large   ? number_value(fit.largest)
           : fit.too_small ? number_value(fit.smallest)
                           : no_value();
}

// An input's batch column: its name with "_" for "-".
std::string column_name(const input_row& row);

// The record of a batch row that gave no report: the inputs as the row gave
// them (a number where it reads as one, its text where it does not),
// nothing for the results, and `problem` in the problem column.
void write_failed_record(const calculator& calc, const input_texts& texts, std::string_view problem,
                         const report_sink& sink);

// The calculators of the two programs.
const calculator& dovetail_calculator();
const calculator& target_calculator();

}  // namespace dovetail

#endif  // DOVETAIL_CALCULATOR_H
