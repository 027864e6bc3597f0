// UTF-8 as user text arrives: where a well-formed character begins and how
// long it is, so that a message or a JSON string can show the rest safely.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_UTF8_H
#define DOVETAIL_UTF8_H

#include <cstddef>
#include <string_view>

namespace dovetail {

// The length of the well-formed UTF-8 character at the start of `text`
// (1 to 4 bytes; overlong forms, surrogates and code points past U+10FFFF
// are not well-formed), or 0 when it does not start with one.
inline std::size_t utf8_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The code point of a well-formed two-byte character: the C1 controls
// U+0080 to U+009F are the ones that start C2 80 to C2 9F.
inline bool is_c1_control(std::string_view character) {
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
           static_cast<unsigned char>(character[1]) <= 0x9F;
}

}  // namespace dovetail

#endif  // DOVETAIL_UTF8_H
