// One dovetail's inputs as the texts a command line or a batch row gives,
// and their reading: strictly, a whole text or nothing.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_FIELDS_H
#define DOVETAIL_FIELDS_H

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "checks.h"
#include "geometry.h"
#include "pin_advice.h"
#include "units.h"

namespace dovetail {

// The most inputs a program has.
inline constexpr std::size_t max_inputs = 24;

// Stands for "no input" where a table names one.
inline constexpr std::size_t no_input = max_inputs;

// One dovetail's inputs as texts, by the program's inputs; an input without
// a text takes its default.
using input_texts = std::array<std::optional<std::string_view>, max_inputs>;

// What became of one set of inputs: no report, because an input cannot be
// read, the inputs cannot be used together, or the results are not finite;
// or a report, with what the checks found in it.
struct outcome {
    enum class reason {
        none,         // reported
        unreadable,   // an input's text is no value of its kind: exit 2
        refused,      // the inputs cannot be used together: exit 2
        no_dovetail,  // the results cannot be worked out: exit 1
    };
    reason why = reason::none;
    std::size_t input = 0;  // unreadable: the input
    std::string problem;    // unreadable: what is wrong with its text
    std::string message;    // refused, no_dovetail: why
    findings found;         // reported: the problems and cautions
};

// No report, for `why` (refused or no_dovetail) with `message`.
inline outcome no_report(outcome::reason why, std::string message) {
    outcome o;
    o.why = why;
    o.message = std::move(message);
    return o;
}

// Reads one dovetail's inputs from their texts. An input that cannot be
// read gives a stand-in value; failure() names the first such input.
class input_reader {
public:
    // Reads `texts`; the text of `left_out`, if one is named, stands for none.
    explicit input_reader(const input_texts& texts, std::size_t left_out = no_input)
        : texts_(texts), left_out_(left_out) {}

    // The unit the run's lengths are in, once an input has named it; none
    // until then, and a length's text may name no unit.
    void use_unit(std::optional<length_unit> unit) { unit_ = unit; }
    std::optional<length_unit> unit() const { return unit_; }

    // Whether the input has a text.
    bool given(std::size_t input) const { return text_of(input).has_value(); }

    // A finite number (see read_number), or `fallback` without a text.
    double number(std::size_t input, double fallback);
    // A length in the run's unit: a number, and where the run has a unit,
    // a unit after it if the text names one ("6mm", "1/4 in"), converted at
    // 25.4 mm per inch. Without a text, `inches` in the run's unit.
    double length(std::size_t input, double inches) {
        return given(input) ? length_of_text(input, inches) : in_run_unit(inches);
    }
    // The unit an input names: in or mm, in any case; nothing without a text.
    std::optional<length_unit> unit_word(std::size_t input);
    // A series of pin sizes: gauge, fractional or none; nothing without a text.
    std::optional<dovetail::pin_series> pin_series(std::size_t input);
    // A gauge-pin class: XX, X, Y, Z or ZZ, in any case; nothing without a text.
    std::optional<dovetail::pin_class> pin_class(std::size_t input);
    // m, f, male or female, in any case. The input must have a text.
    dovetail::kind kind(std::size_t input);
    // t, b, top or bottom, in any case. The input must have a text.
    drawn_width edge(std::size_t input);

    bool failed() const { return failed_; }
    // The outcome of a failed reading: the input refused, and why.
    outcome failure() const {
        outcome o;
        o.why = outcome::reason::unreadable;
        o.input = refused_input_;
        o.problem = refused_problem_;
        return o;
    }

    // Refuses the input's text with `problem`, unless an input was refused
    // before: the first refusal is the one named.
    void refuse(std::size_t input, std::string_view problem);

private:
    // Refuses a text that is no number, naming an ambiguous one's readings:
    // out of the way of the readings that succeed.
    void refuse_unread(std::size_t input, bool ambiguous);
    // A length that has a text.
    double length_of_text(std::size_t input, double inches);
    double in_run_unit(double inches) const { return unit_ ? from_inches(inches, *unit_) : inches; }

    const std::optional<std::string_view>& text_of(std::size_t input) const {
        return input == left_out_ ? no_text : texts_[input];
    }
    static constexpr std::optional<std::string_view> no_text{};

    const input_texts& texts_;
    std::size_t left_out_;
    // The first refusal, if any: kept apart from an outcome, which a reading
    // that succeeds would only make and throw away.
    bool failed_ = false;
    std::size_t refused_input_ = 0;
    std::string refused_problem_;
    std::optional<length_unit> unit_;
};

// Whether `text` is `word` (small letters) in any case of its letters A-Z:
// no locale decides it.
bool equals_in_any_case(std::string_view text, std::string_view word);

// How the command line and the reports name a kind and an edge.
inline const char* kind_name(dovetail::kind k) { return k == kind::male ? "male" : "female"; }
inline const char* edge_name(drawn_width w) { return w == drawn_width::top ? "top" : "bottom"; }

}  // namespace dovetail

#endif  // DOVETAIL_FIELDS_H
