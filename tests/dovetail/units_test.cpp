// Inches and millimetres, and the gauge-pin classes' tolerances.
// SPDX-License-Identifier: MIT
#include "units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dovetail::length_unit;
using dovetail::pin_class;

// Lengths whose millimetres are exact decimals: 25.4 mm to the inch.
TEST(units, inches_and_millimetres_convert_at_25_4_exactly) {
    struct length_case {
        const char* name;
        double inches, millimetres;
    };
    const length_case cases[] = {
        {"one inch", 1.0, 25.4},
        {"a quarter", 0.25, 6.35},
        {"the dialogue's pin", 0.375, 9.525},
        {"the dialogue's measurement", 2.5, 63.5},
        {"one and three eighths", 1.375, 34.925},
        {"nothing", 0.0, 0.0},
    };
    for (const length_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(dovetail::from_inches(c.inches, length_unit::millimetre), c.millimetres);
        EXPECT_DOUBLE_EQ(dovetail::to_inches(c.millimetres, length_unit::millimetre), c.inches);
        EXPECT_EQ(dovetail::from_inches(c.inches, length_unit::inch), c.inches);
        EXPECT_EQ(dovetail::to_inches(c.inches, length_unit::inch), c.inches);
    }
}

// ASME B89.1.5's bands, and the same in millimetres worked by hand.
TEST(units, each_pin_class_has_its_tolerance_and_name) {
    struct class_case {
        pin_class c;
        const char* name;
        double inches, millimetres;
    };
    const class_case cases[] = {
        {pin_class::xx, "XX", 0.00002, 0.000508}, {pin_class::x, "X", 0.00004, 0.001016},
        {pin_class::y, "Y", 0.00007, 0.001778},   {pin_class::z, "Z", 0.0001, 0.00254},
        {pin_class::zz, "ZZ", 0.0002, 0.00508},
    };
    for (const class_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dovetail::pin_class_tolerance(c.c, length_unit::inch), c.inches);
        EXPECT_DOUBLE_EQ(dovetail::pin_class_tolerance(c.c, length_unit::millimetre),
                         c.millimetres);
        EXPECT_EQ(std::string(dovetail::pin_class_name(c.c)), c.name);
        EXPECT_EQ(dovetail::pin_class_named(c.name), c.c);
    }
    for (const char* wrong : {"", "zz", "XXX", "W", "Z "}) {
        SCOPED_TRACE(std::string("\"") + wrong + "\"");
        EXPECT_FALSE(dovetail::pin_class_named(wrong).has_value());
    }
}

// The classes hold for pins up to 0.825 in: the limit itself in either unit
// is covered, the next thousandth of an inch or hundredth of a millimetre
// is not.
TEST(units, the_classes_cover_pins_up_to_0_825_inch_in_either_unit) {
    struct cover_case {
        const char* name;
        double pin;
        length_unit unit;
        bool covered;
    };
    const cover_case cases[] = {
        {"the dialogue's pin", 0.375, length_unit::inch, true},
        {"0.825 in", 0.825, length_unit::inch, true},
        {"0.826 in", 0.826, length_unit::inch, false},
        {"20.955 mm, the limit", 20.955, length_unit::millimetre, true},
        {"20.96 mm", 20.96, length_unit::millimetre, false},
        {"0.825 mm: well inside", 0.825, length_unit::millimetre, true},
        {"1 in", 1.0, length_unit::inch, false},
    };
    for (const cover_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dovetail::pin_class_covers(c.pin, c.unit), c.covered);
    }
}

}  // namespace
