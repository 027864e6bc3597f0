// The typed vin and vpr: the call a variable picks by itself, and the refusal of a conversion text
// that names a variable of another type.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <valueio/valueio.h>
#include "printed_case.h"
#include "stdio_capture.h"
#include "typed_value.h"

namespace {

// Whether vin and vpr take a variable of type V, found without compiling a call.
template <typename V, typename = void>
struct vin_takes : std::false_type {};
template <typename V>
struct vin_takes<V, std::void_t<decltype(valueio::vin("", std::declval<V&>(), "s", 0.0, ""))>>
    : std::true_type {};
template <typename V, typename = void>
struct vpr_takes : std::false_type {};
template <typename V>
struct vpr_takes<V, std::void_t<decltype(valueio::vpr("", std::declval<const V&>(), "s"))>>
    : std::true_type {};

// A string is a char array that holds 39 characters and the terminator.
static_assert(!vin_takes<char[valueio::string_buffer_size - 1]>::value);
static_assert(vin_takes<char[valueio::string_buffer_size]>::value);
static_assert(vin_takes<char[valueio::string_buffer_size + 1]>::value);
static_assert(!vpr_takes<char[valueio::string_buffer_size - 1]>::value);
static_assert(vpr_takes<char[valueio::string_buffer_size]>::value);

// Hands the variable over with its own type, as a caller's typed variable is.
template <typename Call>
void with_typed_variable(typed_value& variable, Call&& call) {
    std::visit(
        [&call](auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, string_value>) {
                call(x.text);
            } else {
                call(&x);
            }
        },
        variable);
}

std::string printed_typed(const char* label, typed_value value, const char* conv) {
    return stdio_capture::run("",
                              [&] {
                                  with_typed_variable(value, [&](auto&& target) {
                                      valueio::vpr(label, target, conv);
                                  });
                              })
        .printed;
}

// Every variable type with each code that names it prints as untyped.
const printed_case matching_cases[] = {
    {'A', "c", "A"},
    {string_of("abc"), "s", "abc"},
    {std::int16_t{12345}, "hd", "12345"},
    {std::int16_t{1234}, "d", "1,234"},
    {std::int16_t{300}, "%hhd", "44"},
    {std::uint16_t{65535}, "hu", "65535"},
    {std::uint16_t{65535}, "u", "65,535"},
    {std::int32_t{-1234567}, "ld", "-1,234,567"},
    {std::uint32_t{4294967295U}, "%lu", "4,294,967,295"},
    {0.1f, "f", "0.1"},
    {1234.5, "lf", "1,234.5"},
    {0.375, "%.4lf\n", "Pin diameter = 0.3750\n", "Pin diameter"},
};

// A text that names another type's variable: one error line, nothing read.
const printed_case mismatched_cases[] = {
    {1.5f, "lf", "vpr ERROR\n"},
    {1.5, "f", "vpr ERROR\n"},
    {std::int16_t{1}, "ld", "vpr ERROR\n"},
    {std::int16_t{1}, "u", "vpr ERROR\n"},
    {std::uint16_t{1}, "hd", "vpr ERROR\n"},
    {std::int32_t{1}, "d", "vpr ERROR\n"},
    {std::uint32_t{1}, "ld", "vpr ERROR\n"},
    {'A', "s", "vpr ERROR\n"},
    {string_of("abc"), "c", "vpr ERROR\n"},
    {string_of("abc"), "d", "vpr ERROR\n"},
    // The s of "mm/s" names a string.
    {1.5, "%.2lf mm/s", "vpr ERROR\n"},
    // A text naming no type keeps cf's own line.
    {1.5, "x", "cf ERROR\nvpr ERROR\n"},
};

TEST(TypedVprTest, PrintsAsTheUntypedCallForEveryMatchingCode) {
    for (const printed_case& c : matching_cases) {
        SCOPED_TRACE(std::string(c.conv) + " of " + ::testing::PrintToString(c.value));
        EXPECT_EQ(printed_typed(c.label, c.value, c.conv), c.printed);
        EXPECT_EQ(printed_untyped(c.label, c.value, c.conv), c.printed);
    }
}

TEST(TypedVprTest, RefusesATextNamingAnotherType) {
    for (const printed_case& c : mismatched_cases) {
        SCOPED_TRACE(std::string(c.conv) + " of " + ::testing::PrintToString(c.value));
        EXPECT_EQ(printed_typed("Label", c.value, c.conv), c.printed);
    }
}

struct typed_vin_case {
    const char* name;
    typed_value before;  // the caller's variable before the call
    const char* conv;
    std::string printed;
    typed_value stored;
    std::string left;  // what the call leaves of the input "7\nnext\n"
};

const typed_vin_case typed_vin_cases[] = {
    {"the dialogue's own call", 1.0, "lf", "A [60 deg] ? ", 7.0, "next\n"},
    {"short and int are both std::int16_t", std::int16_t{1}, "d", "A [60 deg] ? ", std::int16_t{7},
     "next\n"},
    {"short", std::int16_t{1}, "hd", "A [60 deg] ? ", std::int16_t{7}, "next\n"},
    {"unsigned long", std::uint32_t{1}, "lu", "A [60 deg] ? ", std::uint32_t{7}, "next\n"},
    {"string", string_of("abc"), "s", "A [abc] ? ", string_of("7"), "next\n"},
    // A float would take 8 bytes into 4.
    {"float for a double", 1.0f, "lf", "A [VIN ERROR\n", 1.0f, "7\nnext\n"},
    // A string would take 40 bytes into 8, or into one char.
    {"string for a double", 1.0, "%.2lf mm/s", "A [VIN ERROR\n", 1.0, "7\nnext\n"},
    {"string for a char", 'z', "s", "A [VIN ERROR\n", 'z', "7\nnext\n"},
    {"int for a long", std::int32_t{1}, "d", "A [VIN ERROR\n", std::int32_t{1}, "7\nnext\n"},
    {"long for an int", std::int16_t{1}, "ld", "A [VIN ERROR\n", std::int16_t{1}, "7\nnext\n"},
    {"signed for unsigned", std::uint16_t{1}, "d", "A [VIN ERROR\n", std::uint16_t{1}, "7\nnext\n"},
    {"char for a string", string_of("abc"), "c", "A [VIN ERROR\n", string_of("abc"), "7\nnext\n"},
    {"no type", 1.0, "x", "A [cf ERROR\nVIN ERROR\n", 1.0, "7\nnext\n"},
};

TEST(TypedVinTest, StoresMatchingTypesAndRefusesOthersWithoutReading) {
    for (const typed_vin_case& c : typed_vin_cases) {
        SCOPED_TRACE(c.name);
        typed_value variable = c.before;
        const stdio_capture::result console = stdio_capture::run("7\nnext\n", [&] {
            with_typed_variable(
                variable, [&](auto&& target) { valueio::vin("A", target, c.conv, 60, "deg"); });
        });
        EXPECT_EQ(console.printed, c.printed);
        EXPECT_TRUE(same(variable, c.stored)) << "stored " << variable << ", expected " << c.stored;
        EXPECT_EQ(console.left, c.left);
    }
}

}  // namespace
