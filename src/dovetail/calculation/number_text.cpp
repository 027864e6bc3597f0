// Strict reading, with an optional unit, and shortest round-trip writing of numbers.
// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <charconv>
#include <cmath>

#include <valueio/valueio.h>

namespace dovetail {

// Turns text into finite doubles or into lengths with a unit, and doubles back into text.
// read_length strips a unit from the end and hands the rest to read_number, so both accept the
// same numbers. An ambiguous text comes back flagged and without a value, and ambiguity builds its
// message from that same text.
number_reading read_number(std::string_view text) {
    const valueio::number_reading<double> read =
        valueio::read_double(text.data(), text.size(), valueio::read_mode::whole);
    if (read.status == valueio::number_status::ambiguous) {
        return {std::nullopt, true};
    }
    if (read.status != valueio::number_status::number || !std::isfinite(read.value)) {
        return {};
    }
    return {read.value};
}

std::string ambiguity(std::string_view text) {
    std::string with_point(text);
    std::string without_comma;
    // One pass builds both readings: "1,234" gives "1.234" in with_point and "1234" in
    // without_comma.
    for (char& c : with_point) {
        if (c == ',') {
            c = '.';
        } else {
            without_comma += c;
        }
    }
    return "ambiguous: write " + with_point + " or " + without_comma;
}

length_reading read_length(std::string_view text) {
    struct suffix {
        std::string_view text;
        length_unit unit;
    };
    static constexpr suffix suffixes[] = {
        {"mm", length_unit::millimetre}, {"in", length_unit::inch}, {"\"", length_unit::inch}};
    // Every unit ends in a letter or a quote, never a digit or a point.
    if (!text.empty() && ((text.back() >= '0' && text.back() <= '9') || text.back() == '.')) {
        return {read_number(text), std::nullopt};
    }
    for (const suffix& s : suffixes) {
        if (text.size() >= s.text.size() && text.substr(text.size() - s.text.size()) == s.text) {
            std::string_view number = text.substr(0, text.size() - s.text.size());
            // Just one blank goes: "6 mm" leaves "6", but with two blanks "6 " remains and
            // read_number refuses it. A bare "mm" leaves an empty number, so the unit is set and
            // the value is not.
            if (!number.empty() && number.back() == ' ') {
                number.remove_suffix(1);
            }
            return {read_number(number), s.unit};
        }
    }
    return {read_number(text), std::nullopt};
}

char* write_number(char* first, double value) {
    return std::to_chars(first, first + number_text_size, value).ptr;
}

}  // namespace dovetail
