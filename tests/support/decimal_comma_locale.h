// Finds a locale with a decimal comma, for checking that valueio and the
// programs read and write numbers the same whatever locale a host sets.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TESTS_DECIMAL_COMMA_LOCALE_H
#define DOVETAIL_TESTS_DECIMAL_COMMA_LOCALE_H

#include <clocale>
#include <cstdio>
#include <cstring>

namespace support {

// The name of a locale whose decimal point the C library writes as a comma,
// or null when the system has none; the C locale is in force on return. On
// Debian: install `locales`, uncomment de_DE.UTF-8 in /etc/locale.gen and
// run locale-gen.
inline const char* decimal_comma_locale() {
    static const char* const found = []() -> const char* {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                char text[8];
                std::snprintf(text, sizeof text, "%.1f", 1.5);
                std::setlocale(LC_ALL, "C");
                if (std::strcmp(text, "1,5") == 0) {
                    return name;
                }
            }
        }
        return nullptr;
    }();
    return found;
}

}  // namespace support

#endif  // DOVETAIL_TESTS_DECIMAL_COMMA_LOCALE_H
