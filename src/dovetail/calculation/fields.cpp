// Reading one dovetail's inputs from their texts.
// SPDX-License-Identifier: MIT
#include "fields.h"

#include <utility>

#include "number_text.h"

namespace dovetail {

namespace {

// Whether a field names `word` in full or by its first letter, in any case:
// "F", "female" and "Female" all name "female".
bool names_word(std::string_view text, std::string_view word) {
    // "f" is compared with "f" alone, while "fe" is compared with the whole of "female" and fails
    // on length. An empty text is also compared with the whole word, so it names nothing.
    return equals_in_any_case(text, text.size() == 1 ? word.substr(0, 1) : word);
}

}  // namespace

bool equals_in_any_case(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only A to Z are folded, by 32 ('M' is 77, 'm' is 109); other bytes must match exactly.
        // `word` is not folded, so a capital in it could never match.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The problem is copied into the reader's own string, so a caller may pass a temporary text.
void input_reader::refuse(std::size_t input, std::string_view problem) {
    if (!failed_) {
        failed_ = true;
        refused_input_ = input;
        refused_problem_ = problem;
    }
}

void input_reader::refuse_unread(std::size_t input, bool ambiguous) {
    if (ambiguous) {
        refuse(input, ambiguity(*text_of(input)));
    } else {
        refuse(input, "not a number");
    }
}

// The fallback comes back for a missing text and for an unreadable one; only failed() tells them
// apart.
double input_reader::number(std::size_t input, double fallback) {
    if (!text_of(input)) {
        return fallback;
    }
    const number_reading read = read_number(*text_of(input));
    if (!read.value) {
        refuse_unread(input, read.ambiguous);
        return fallback;
    }
    return *read.value;
}

double input_reader::length_of_text(std::size_t input, double inches) {
    const length_reading read = read_length(*text_of(input));
    if (read.number.value && !read.unit) {
        return *read.number.value;  // a number alone, the commonest
    }
    const double fallback = in_run_unit(inches);
    if (!read.number.value) {
        refuse_unread(input, read.number.ambiguous);
        return fallback;
    }
    // A unit in the text needs a run unit to convert to, so it is refused even when the number
    // itself is good.
    if (!unit_) {
        refuse(input, "give --unit to use units");
        return fallback;
    }
    // The conversion goes through inches: "1/4 in" in a millimetre run is 0.25 inches, then 6.35.
    return from_inches(to_inches(*read.number.value, *read.unit), *unit_);
}

std::optional<length_unit> input_reader::unit_word(std::size_t input) {
    if (!text_of(input)) {
        return std::nullopt;
    }
    if (equals_in_any_case(*text_of(input), "in")) {
        return length_unit::inch;
    }
    if (equals_in_any_case(*text_of(input), "mm")) {
        return length_unit::millimetre;
    }
    refuse(input, "not in or mm");
    return std::nullopt;
}

// The type is written with its namespace because this member's name hides it inside the class.
std::optional<dovetail::pin_series> input_reader::pin_series(std::size_t input) {
    if (!text_of(input)) {
        return std::nullopt;
    }
    // "none" is a choice of its own, distinct from the empty result of an input without a text.
    static constexpr std::pair<const char*, dovetail::pin_series> names[] = {
        {"gauge", pin_series::gauge},
        {"fractional", pin_series::fractional},
        {"none", pin_series::none},
    };
    for (const auto& [name, series] : names) {
        if (equals_in_any_case(*text_of(input), name)) {
            return series;
        }
    }
    refuse(input, "not gauge, fractional or none");
    return std::nullopt;
}

std::optional<dovetail::pin_class> input_reader::pin_class(std::size_t input) {
    if (!text_of(input)) {
        return std::nullopt;
    }
    // The lookup is given capitals, so "zz" is asked for as "ZZ"; the user's text is only viewed,
    // hence the copy.
    std::string upper(*text_of(input));
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    const std::optional<dovetail::pin_class> named = pin_class_named(upper);
    if (!named) {
        refuse(input, "not XX, X, Y, Z or ZZ");
    }
    return named;
}

dovetail::kind input_reader::kind(std::size_t input) {
    const std::string_view text = text_of(input).value_or("");
    if (names_word(text, "female")) {
        return kind::female;
    }
    if (!names_word(text, "male")) {
        refuse(input, "not m, f, male or female");
    }
    return kind::male;
}

drawn_width input_reader::edge(std::size_t input) {
    const std::string_view text = text_of(input).value_or("");
    if (names_word(text, "bottom")) {
        return drawn_width::bottom;
    }
    if (!names_word(text, "top")) {
        refuse(input, "not t, b, top or bottom");
    }
    return drawn_width::top;
}

}  // namespace dovetail
