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
    return equals_in_any_case(text, word) || equals_in_any_case(text, word.substr(0, 1));
}

}  // namespace

bool equals_in_any_case(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

void input_reader::refuse(std::size_t input, std::string problem) {
    if (!failed()) {
        failure_.why = outcome::reason::unreadable;
        failure_.input = input;
        failure_.problem = std::move(problem);
    }
}

double input_reader::number(std::size_t input, double fallback) {
    if (!texts_[input]) {
        return fallback;
    }
    const number_reading read = read_number(*texts_[input]);
    if (!read.value) {
        refuse(input, read.ambiguous ? ambiguity(*texts_[input]) : "not a number");
        return fallback;
    }
    return *read.value;
}

dovetail::kind input_reader::kind(std::size_t input) {
    const std::string_view text = texts_[input].value_or("");
    if (names_word(text, "female")) {
        return kind::female;
    }
    if (!names_word(text, "male")) {
        refuse(input, "not m, f, male or female");
    }
    return kind::male;
}

drawn_width input_reader::edge(std::size_t input) {
    const std::string_view text = texts_[input].value_or("");
    if (names_word(text, "bottom")) {
        return drawn_width::bottom;
    }
    if (!names_word(text, "top")) {
        refuse(input, "not t, b, top or bottom");
    }
    return drawn_width::top;
}

}  // namespace dovetail
