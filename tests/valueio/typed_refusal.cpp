// The typed calls at compile time: compiled as it is, every call must build; compiled with
// REFUSED_CASE set, its one call of vin (or of vpr, with REFUSED_IN_VPR) must not, and the
// compiler names the type to use.
// SPDX-License-Identifier: MIT
#include <cstdint>

#include <valueio/valueio.h>

#define CALLS(variable, conv)                               \
    valueio::vin("Label", &(variable), conv, 1.0, "units"); \
    valueio::vpr("Label", &(variable), conv)

#if defined(REFUSED_IN_VPR)
#define REFUSED(variable, conv) valueio::vpr("Label", &(variable), conv)
#else
#define REFUSED(variable, conv) valueio::vin("Label", &(variable), conv, 1.0, "units")
#endif

int main() {
#if !defined(REFUSED_CASE)
    char c = 'a';
    char text[valueio::string_buffer_size] = "";
    std::int16_t s = 0;
    std::uint16_t us = 0;
    int i = 0;  // 32 bits on every platform built for
    std::int32_t l = 0;
    std::uint32_t ul = 0;
    float f = 0.0f;
    double d = 0.0;
    void* untyped = &d;
    CALLS(c, "c");
    valueio::vin("Label", text, "s", 0.0, "");
    valueio::vpr("Label", text, "s");
    CALLS(s, "hd");
    CALLS(us, "hu");
    CALLS(i, "ld");
    CALLS(l, "ld");
    CALLS(ul, "lu");
    CALLS(f, "f");
    CALLS(d, "lf");
    valueio::vin("Label", untyped, "lf", 0.0, "");
#if defined(LONG_IS_32_BITS)
    long windows_long = 0;
    unsigned long windows_unsigned_long = 0;
    CALLS(windows_long, "ld");
    CALLS(windows_unsigned_long, "lu");
#endif
#elif REFUSED_CASE == 1
    std::int8_t v = 0;
    REFUSED(v, "hd");
#elif REFUSED_CASE == 2
    std::uint8_t v = 0;
    REFUSED(v, "hu");
#elif REFUSED_CASE == 3
    bool v = false;
    REFUSED(v, "d");
#elif REFUSED_CASE == 4
    long v = 0;  // on LP64
    REFUSED(v, "ld");
#elif REFUSED_CASE == 5
    long long v = 0;
    REFUSED(v, "ld");
#elif REFUSED_CASE == 6
    long double v = 0;
    REFUSED(v, "lf");
#elif REFUSED_CASE == 7
    char v[20] = "";
    REFUSED(v, "s");
#elif REFUSED_CASE == 8
    const double v = 0.0;  // vpr takes it
    valueio::vin("Label", &v, "lf", 1.0, "");
#endif
    return 0;
}
