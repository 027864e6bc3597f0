// The command-line cases of both programs. The expected reports come from
// elsewhere than the code under test: the text report from the program's
// own dialogue, the csv and json records written out in full.
// SPDX-License-Identifier: MIT
#include "command_line_cases.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#ifndef DOVETAIL_VERSION
#error "DOVETAIL_VERSION must give the project's version"
#endif

namespace command_line_cases {

namespace {

using program_runner::command_case;

// ---- The batch files -------------------------------------------------------

const std::string dovetail_header = "kind,angle,pin,height,measurement";

// Good rows and bad ones, with a byte order mark, CR LF, quoted fields, a
// blank line and no line end after the last row.
const std::string parts_csv = "\xEF\xBB\xBF" + dovetail_header +
                              "\r\n"
                              "m,60,0.375,0.5,2.5\r\n"                      // 2
                              "F,45,0.25,0.3,1.5\r\n"                       // 3
                              "\r\n"                                        // 4
                              "\"male\",\"30\",\"0.5\",\"0.25\",\"3\"\r\n"  // 5
                              "x,60,0.375,0.5,2.5\r\n"                      // 6: no kind
                              "m,o.25,0.375,0.5,2.5\r\n"                    // 7: no angle
                              "f,60,\"1,375\",0.5,1\r\n"                    // 8: ambiguous
                              "m,0,0.375,0.5,2.5\r\n"                       // 9: no dovetail
                              "m,60\r\n"                                    // 10: too few fields
                              "\"m\"x,60,0.375,0.5,2.5\r\n"  // 11: text after a quote
                              "m,1e400,0.375,0.5,2.5\r\n"    // 12: beyond a double
                              "m,60,inf,0.5,2.5\r\n"         // 13: not finite
                              "female,60,0.375,0.5,1.0283";  // 14

// Some columns, in another order and case; the others take their defaults.
const std::string subset_csv = "Measurement,KIND\n2.6,m\n1.1,FEMALE\n";

// Columns of the user's own, passed through ahead of the results, and the
// inputs under their aliases.
const std::string passed_csv =
    "id,Kind,note,angle,qty,pin1,depth,measurement1\n"
    "A1,f,\"left, upper\",60,3,0.375,0.5,1.0283\n"
    "A2,m,\"say \"\"hi\"\"\",45,1,0.25,0.3,2\n";

// A spreadsheet's dialect: semicolons, decimal commas, blanks around the
// fields, a row of nothing but separators; a row's numbers keep its decimal
// mark, and a row without one keeps the mark of the row before.
const std::string semicolons_csv =
    "kind;angle;pin;height;measurement\n m ; 60 ; 0,375 ; 0,5 ; 2,5 \n;;;;\n"
    "f;60;3/8;1/2;1.0283\nm;60;0,375;1/2;2 1/2\n";

// Rows of one pin and rows of two, with and without a unit: an empty field
// leaves a second pin, a unit or, with two pins, the angle out.
const std::string mixed_csv =
    "kind,angle,pin,measurement,pin2,measurement2,unit\n"
    "m,60,0.25,2.2,,,\n"
    "m,,0.25,2.3,0.5,2.9830127,in\n";

// The six input columns of dovetail-target. The expected output header repeats them in this order
// before its results, so a change here has to be made in target_csv_header too. The string must be
// defined before target_parts_csv: namespace-scope objects of one source file are built from top
// to bottom, and the next initializer reads it.
const std::string target_header = "kind,edge,width,angle,pin,height";
const std::string target_parts_csv = target_header +
                                     "\n"
                                     "m,t,2.0528,60,0.375,0.5\n"      // 2
                                     "F,Bottom,2.0528,60,0.25,0.5\n"  // 3
                                     "male,top,2.0528,60,0.7,0.5\n"   // 4: too large
                                     "m,b,1.4755,60,0.2,0.5\n"        // 5: too small
                                     "m,x,2,60,0.375,0.5\n"           // 6: no edge
                                     "f,t,2,0,0.375,0.5\n"            // 7: no dovetail
                                     "m,T,,60,0.375,0.5\n"            // 8: an empty width
                                     "m,t,2,5,0.375,0.5\n";           // 9: no real dovetail

const std::pair<const char*, std::string> batch_files[] = {
    {"parts.csv", parts_csv},
    {"subset.csv", subset_csv},
    {"passed.csv", passed_csv},
    {"semicolons.csv", semicolons_csv},
    {"mixed.csv", mixed_csv},
    {"misspelt.csv", "kind,agnle,pin,height,measurement\nm,60,0.375,0.5,2.5\n"},
    {"hieght.csv", "kind,angle,pin,hieght,measurment\nm,60,0.375,0.5,2.5\n"},
    {"impossible.csv", "kind,angle,pin,height,measurement\nm,120,0.375,0.5,2.5\nm,60,-1,0.5,0.5\n"},
    {"twice.csv", "kind,pin,PIN,pin1\nm,1,1,1\n"},
    {"nokind.csv", "angle,pin\n60,0.375\n"},
    {"empty.csv", ""},
    {"blank.csv", "\xEF\xBB\xBF\n\r\n"},
    {"unclosed.csv", "kind,angle,pin,height,measurement\nm,60,0.375,0.5,2.5\n\"f\n"},
    {"target.csv", target_parts_csv},
    {"target_defaults.csv", "edge,kind\nt,m\nb,f\n"},
    {"target_noedge.csv", "kind,width\nm,2\n"},
};

// ---- The expected records -------------------------------------------------

// One record as the program must write it: its CSV row and its JSON line.
// The numbers are the shortest texts of the geometry's results, which the
// geometry tests hold against a coordinate-geometry oracle; here they are
// written out, so that a fault in a program's mapping of results to
// columns cannot pass by being made again in the test.
struct record {
    // The row with its line end, so that rows can be joined with + behind a header to make a whole
    // report. A value that does not apply is an empty field, which is why most records here end in
    // a run of commas: with one pin and no tolerances, the last seven columns of a dovetail record
    // stay empty.
    std::string csv;
    // The same values as one JSON object on its own line, again with its line end. The two forms
    // differ in what stands for nothing: an empty CSV field is null here, except the problem,
    // which is an empty string when there is none. A negative zero is "-0" in the CSV row but
    // "-0.0" here, as negative_zero_height shows.
    std::string json;
};

// What --version writes, as GNU programs write it.
std::string version_text(const std::string& program) {
    // The leading `program + " "` makes a std::string, which lets the rest be joined with +;
    // DOVETAIL_VERSION therefore has to expand to a string literal or something else that can be
    // added to a string. The literals after it are joined by the compiler before any + is applied.
    // Only the first line depends on the program, so both programs are held to the same notice,
    // character for character.
    return program + " " + DOVETAIL_VERSION +
           "\n"
           "Copyright (C) 2026 The dovetail developers.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Twenty columns: five inputs, then the results, with the problem as the tenth. Rows without
// results still carry nineteen separators. Several batch reports below write this header out again
// instead of using the constant, and two have it in another shape (with the user's columns, or
// with semicolons), so a new column has to be added in each of them. For the male defaults the
// widths follow as bottom = 2.5 - 0.375 (1 + cot 30) = 1.4755 and top = 1.4755 + 2 (0.5) cot 60 =
// 2.0528.
const std::string dovetail_csv_header =
    "kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,pin_max,pin_"
    "ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,angle_"
    "uncertainty\n";
// dovetail -m
const record male_defaults{
    "male,60,0.375,0.5,2.5,2.0528312163512954,1.4754809471616728,ok,,,0.21132486540518636,0."
    "6666666666666675,0.33333333333333376,,,,,,,\n",
    "{\"kind\":\"male\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":2.5,\"top\":2."
    "0528312163512954,\"bottom\":1.4754809471616728,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":"
    "0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"};
// dovetail -f
const record female_defaults{
    "female,60,0.375,0.5,1.0283,1.4754687836487044,2.052819052838327,ok,,,0.21132486540518636,0."
    "6666666666666675,0.33333333333333376,,,,,,,\n",
    "{\"kind\":\"female\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":1.0283,\"top\":"
    "1.4754687836487044,\"bottom\":2.052819052838327,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":"
    "0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"};
// dovetail -f -a 45 -p 0.25 -H 0.3 -M 1.5
const record at_45{
    "female,45,0.25,0.3,1.5,1.7535533905932743,2.353553390593272,ok,,,0.17573593128807116,0."
    "35147186257614327,0.17573593128807163,,,,,,,\n",
    "{\"kind\":\"female\",\"angle\":45,\"pin\":0.25,\"height\":0.3,\"measurement\":1.5,\"top\":1."
    "7535533905932743,\"bottom\":2.353553390593272,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.17573593128807116,\"pin_max\":0.35147186257614327,\"pin_"
    "ideal\":0.17573593128807163,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,"
    "\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_"
    "uncertainty\":null}\n"};
// dovetail -m -a 30 -p 0.5 -H 0.25 -M 3
const record at_30{
    "male,30,0.5,0.25,3,1.500000000000002,0.6339745962155656,too-large,0.2679491924311228,the pin "
    "is too large to touch its flanks below the top: the largest pin that fits is "
    "0.2679,0.1830127018922192,0.2679491924311228,0.1339745962155614,,,,,,,\n",
    "{\"kind\":\"male\",\"angle\":30,\"pin\":0.5,\"height\":0.25,\"measurement\":3,\"top\":1."
    "500000000000002,\"bottom\":0.6339745962155656,\"pin_check\":\"too-large\",\"pin_limit\":0."
    "2679491924311228,\"problem\":\"the pin is too large to touch its flanks below the top: the "
    "largest pin that fits is "
    "0.2679\",\"pin_min\":0.1830127018922192,\"pin_max\":0.2679491924311228,\"pin_ideal\":0."
    "1339745962155614,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"};
// dovetail -m -M 2.6
const record subset_male{
    "male,60,0.375,0.5,2.6,2.1528312163512955,1.5754809471616729,ok,,,0.21132486540518636,0."
    "6666666666666675,0.33333333333333376,,,,,,,\n",
    "{\"kind\":\"male\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":2.6,\"top\":2."
    "1528312163512955,\"bottom\":1.5754809471616729,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":"
    "0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"};
// dovetail -f -M 1.1
const record subset_female{
    "female,60,0.375,0.5,1.1,1.5471687836487047,2.1245190528383273,ok,,,0.21132486540518636,0."
    "6666666666666675,0.33333333333333376,,,,,,,\n",
    "{\"kind\":\"female\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":1.1,\"top\":1."
    "5471687836487047,\"bottom\":2.1245190528383273,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":"
    "0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"};

// Twenty-one columns: six inputs, then the results, with the problem as the thirteenth. For the
// male defaults (angle 60, pin 0.375, height 0.5) pin_factor is 1 + cot 30 = 2.7321,
// contact_height is 0.375 / 2 (1 + cos 60) = 0.28125, and the measurement is 1.47545 + 0.375 *
// 2.7321 = 2.49997. The largest pin touches at the full height, 2 (0.5) / (1 + cos 60) = 0.6667,
// and the ideal one at half of it, 0.3333.
const std::string target_csv_header =
    "kind,edge,width,angle,pin,height,measurement,other_width,pin_factor,contact_height,pin_check,"
    "pin_limit,problem,pin_min,pin_max,pin_ideal,pin_suggested,unit,measurement_uncertainty,"
    "measurement_min,measurement_max\n";
// dovetail-target -m -t 2.0528
const record target_male_defaults{
    "male,top,2.0528,60,0.375,0.5,2.4999687836487046,1.4754497308103773,2.7320508075688728,0."
    "2812499999999996,ok,,,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,,,\n",
    "{\"kind\":\"male\",\"edge\":\"top\",\"width\":2.0528,\"angle\":60,\"pin\":0.375,\"height\":0."
    "5,\"measurement\":2.4999687836487046,\"other_width\":1.4754497308103773,\"pin_factor\":2."
    "7320508075688728,\"contact_height\":0.2812499999999996,\"pin_check\":\"ok\",\"pin_limit\":"
    "null,\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_"
    "ideal\":0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"measurement_uncertainty\":"
    "null,\"measurement_min\":null,\"measurement_max\":null}\n"};
// dovetail-target -m -t 2.0528 -p 0.7
const record target_too_large{
    "male,top,2.0528,60,0.7,0.5,3.387885296108588,1.4754497308103773,2.7320508075688728,0."
    "5249999999999992,too-large,0.6666666666666675,the pin is too large to touch its flanks below "
    "the top: the largest pin that fits is "
    "0.6666,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,,,\n",
    "{\"kind\":\"male\",\"edge\":\"top\",\"width\":2.0528,\"angle\":60,\"pin\":0.7,\"height\":0.5,"
    "\"measurement\":3.387885296108588,\"other_width\":1.4754497308103773,\"pin_factor\":2."
    "7320508075688728,\"contact_height\":0.5249999999999992,\"pin_check\":\"too-large\",\"pin_"
    "limit\":0.6666666666666675,\"problem\":\"the pin is too large to touch its flanks below the "
    "top: the largest pin that fits is "
    "0.6666\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":0."
    "33333333333333376,\"pin_suggested\":null,\"unit\":null,\"measurement_uncertainty\":null,"
    "\"measurement_min\":null,\"measurement_max\":null}\n"};
// dovetail-target -f -b 2.0528
const record target_default_female_bottom{
    "female,bottom,2.0528,60,0.375,0.5,1.0282809471616727,1.4754497308103773,2.7320508075688728,0."
    "2812499999999996,ok,,,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,,,\n",
    "{\"kind\":\"female\",\"edge\":\"bottom\",\"width\":2.0528,\"angle\":60,\"pin\":0.375,"
    "\"height\":0.5,\"measurement\":1.0282809471616727,\"other_width\":1.4754497308103773,\"pin_"
    "factor\":2.7320508075688728,\"contact_height\":0.2812499999999996,\"pin_check\":\"ok\",\"pin_"
    "limit\":null,\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,"
    "\"pin_ideal\":0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"measurement_"
    "uncertainty\":null,\"measurement_min\":null,\"measurement_max\":null}\n"};

// dovetail -m -p -1 -M -3
const record negative_pin{
    "male,60,-1,0.5,-3,0.3094010767584955,-0.26794919243112725,too-small,0.21132486540518636,the "
    "pin diameter is -1: no dovetail has it; the measurement is -3: no dovetail has it; the width "
    "across the bottom is -0.2679: no dovetail has "
    "it,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,,,,,\n",
    "{\"kind\":\"male\",\"angle\":60,\"pin\":-1,\"height\":0.5,\"measurement\":-3,\"top\":0."
    "3094010767584955,\"bottom\":-0.26794919243112725,\"pin_check\":\"too-small\",\"pin_limit\":0."
    "21132486540518636,\"problem\":\"the pin diameter is -1: no dovetail has it; the measurement "
    "is -3: no dovetail has it; the width across the bottom is -0.2679: no dovetail has "
    "it\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":0."
    "33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"};
// dovetail -f -p 0.7
const record female_pin_too_large{
    "female,60,0.7,0.5,1.0283,2.3633852961085884,2.940735565298211,too-large,0.6666666666666675,"
    "the pin is too large to touch its flanks below the top: the largest pin that fits is "
    "0.6666,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,,,,,\n",
    "{\"kind\":\"female\",\"angle\":60,\"pin\":0.7,\"height\":0.5,\"measurement\":1.0283,\"top\":2."
    "3633852961085884,\"bottom\":2.940735565298211,\"pin_check\":\"too-large\",\"pin_limit\":0."
    "6666666666666675,\"problem\":\"the pin is too large to touch its flanks below the top: the "
    "largest pin that fits is "
    "0.6666\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":0."
    "33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"};
// dovetail -m -p 0.2
const record male_pin_too_small{
    "male,60,0.2,0.5,2.5,2.530940107675848,1.9535898384862254,too-small,0.21132486540518636,,0."
    "21132486540518636,0.6666666666666675,0.33333333333333376,,,,,,,\n",
    "{\"kind\":\"male\",\"angle\":60,\"pin\":0.2,\"height\":0.5,\"measurement\":2.5,\"top\":2."
    "530940107675848,\"bottom\":1.9535898384862254,\"pin_check\":\"too-small\",\"pin_limit\":0."
    "21132486540518636,\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0."
    "6666666666666675,\"pin_ideal\":0.33333333333333376,\"pin_suggested\":null,\"unit\":null,"
    "\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"};
// dovetail -m -H -0
const record negative_zero_height{
    "male,60,0.375,-0,2.5,1.4754809471616728,1.4754809471616728,too-large,-0,the height is -0: no "
    "dovetail has it,-0,-0,-0,,,,,,,\n",
    "{\"kind\":\"male\",\"angle\":60,\"pin\":0.375,\"height\":-0.0,\"measurement\":2.5,\"top\":1."
    "4754809471616728,\"bottom\":1.4754809471616728,\"pin_check\":\"too-large\",\"pin_limit\":-0.0,"
    "\"problem\":\"the height is -0: no dovetail has "
    "it\",\"pin_min\":-0.0,\"pin_max\":-0.0,\"pin_ideal\":-0.0,\"pin_suggested\":null,\"unit\":"
    "null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"};
// dovetail-target -m -t 2 -a 5
const record target_at_5{
    "male,top,2,5,0.375,0.5,-0.46614022209963757,-9.430052302761318,23.90376554843115,0."
    "3742865058922023,too-small,0.4781695285457439,the width across the bottom is -9.4301: no "
    "dovetail has it; the measurement to aim for is -0.4661: no dovetail has "
    "it,0.4781695285457439,0.5009531389678302,0.2504765694839151,,,,,\n",
    "{\"kind\":\"male\",\"edge\":\"top\",\"width\":2,\"angle\":5,\"pin\":0.375,\"height\":0.5,"
    "\"measurement\":-0.46614022209963757,\"other_width\":-9.430052302761318,\"pin_factor\":23."
    "90376554843115,\"contact_height\":0.3742865058922023,\"pin_check\":\"too-small\",\"pin_"
    "limit\":0.4781695285457439,\"problem\":\"the width across the bottom is -9.4301: no dovetail "
    "has it; the measurement to aim for is -0.4661: no dovetail has "
    "it\",\"pin_min\":0.4781695285457439,\"pin_max\":0.5009531389678302,\"pin_ideal\":0."
    "2504765694839151,\"pin_suggested\":null,\"unit\":null,\"measurement_uncertainty\":null,"
    "\"measurement_min\":null,\"measurement_max\":null}\n"};

// A bad row from stdin, and an unclosed quote: each a record of its own.
const std::string bad_row_out =
    "kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,pin_max,pin_"
    "ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,angle_"
    "uncertainty\nm,60,0.375,0.5,q,,,,,column measurement: not a number: 'q',,,,,,,,,,\n";
// The good row before the fault is still reported in full. The row with the open quote cannot be
// split into fields, so its record carries none of its inputs, not even the kind: nine empty
// fields, the problem as the tenth, ten more empty ones. Compare the row "m,60" of parts.csv,
// which is too short but keeps the two fields it has.
const std::string unclosed_out =
    "kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,pin_max,pin_"
    "ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,angle_"
    "uncertainty\nmale,60,0.375,0.5,2.5,2.0528312163512954,1.4754809471616728,ok,,,0."
    "21132486540518636,0.6666666666666675,0.33333333333333376,,,,,,,\n,,,,,,,,,a quoted field is "
    "not closed,,,,,,,,,,\n";

// dovetail-target -m -t 2 --width-plus 0 --width-minus 0 --pin-class ZZ
const record target_no_zone{
    "male,top,2,60,0.375,0.5,2.4471687836487046,1.4226497308103774,2.7320508075688728,0."
    "2812499999999996,ok,,the tolerance cannot be proven with these pins and this micrometer: the "
    "guard bands leave no reading between "
    "them,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,0.0005464101615137746,2."
    "447715193810218,2.446622373487191\n",
    "{\"kind\":\"male\",\"edge\":\"top\",\"width\":2,\"angle\":60,\"pin\":0.375,\"height\":0.5,"
    "\"measurement\":2.4471687836487046,\"other_width\":1.4226497308103774,\"pin_factor\":2."
    "7320508075688728,\"contact_height\":0.2812499999999996,\"pin_check\":\"ok\",\"pin_limit\":"
    "null,\"problem\":\"the tolerance cannot be proven with these pins and this micrometer: the "
    "guard bands leave no reading between "
    "them\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":0."
    "33333333333333376,\"pin_suggested\":null,\"unit\":null,\"measurement_uncertainty\":0."
    "0005464101615137746,\"measurement_min\":2.447715193810218,\"measurement_max\":2."
    "446622373487191}\n"};

// dovetail -m --unit mm, as its report.
const std::string millimetre_defaults =
    "Dovetail angle = 60.0000 deg\n"
    "Pin diameter = 9.5250 mm\n"
    "Measurement across pins = 63.5000 mm\n"
    "Height of dovetail = 12.7000 mm\n"
    "Measurement across top of dovetail = 52.1419 mm\n"
    "Measurement across bottom of dovetail = 37.4772 mm\n";

// dovetail --batch mixed.csv: the second row's angle, from its pins, is 60
// within the rounding of its readings (P = 0.6830127 / 0.25).
const std::string mixed_out =
    "kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,pin_max,pin_"
    "ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,angle_"
    "uncertainty\n"
    "male,60,0.25,0.5,2.2,2.0943375672974045,1.5169872981077819,ok,,,0.21132486540518636,0."
    "6666666666666675,0.33333333333333376,,,,,,,\n"
    "male,60.00000021683219,0.25,0.5,2.3,2.1943375641437077,1.6169872999999995,ok,,,0."
    "2113248641437078,0.6666666681232976,0.3333333340616488,0.333,in,0.5,2.9830127,,,\n";

// ---- The expected batches ------------------------------------------------

// Every row of a batch gives one record, in order: those that cannot be
// reported carry their inputs as read and the problem. The numbers are the
// records' above; the rest is written out.
const std::string parts_out =
    "kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,pin_max,pin_"
    "ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,angle_"
    "uncertainty\n"
    "male,60,0.375,0.5,2.5,2.0528312163512954,1.4754809471616728,ok,,,0.21132486540518636,0."
    "6666666666666675,0.33333333333333376,,,,,,,\n"
    "female,45,0.25,0.3,1.5,1.7535533905932743,2.353553390593272,ok,,,0.17573593128807116,0."
    "35147186257614327,0.17573593128807163,,,,,,,\n"
    "male,30,0.5,0.25,3,1.500000000000002,0.6339745962155656,too-large,0.2679491924311228,the pin "
    "is too large to touch its flanks below the top: the largest pin that fits is "
    "0.2679,0.1830127018922192,0.2679491924311228,0.1339745962155614,,,,,,,\n"
    "x,60,0.375,0.5,2.5,,,,,\"column kind: not m, f, male or female: 'x'\",,,,,,,,,,\n"
    "m,o.25,0.375,0.5,2.5,,,,,column angle: not a number: 'o.25',,,,,,,,,,\n"
    "f,60,\"1,375\",\"0,5\",1,,,,,\"column pin: ambiguous: write 1.375 or 1375: "
    "'1,375'\",,,,,,,,,,\n"
    "m,0,0.375,0.5,2.5,,,,,a dovetail angle of 0 deg gives no dovetail (its widths are not "
    "finite),,,,,,,,,,\n"
    "m,60,,,,,,,,\"2 fields, but the header has 5\",,,,,,,,,,\n"
    ",,,,,,,,,text after a closing quote,,,,,,,,,,\n"
    "m,1e400,0.375,0.5,2.5,,,,,column angle: not a number: '1e400',,,,,,,,,,\n"
    "m,60,inf,0.5,2.5,,,,,column pin: not a number: 'inf',,,,,,,,,,\n"
    "female,60,0.375,0.5,1.0283,1.4754687836487044,2.052819052838327,ok,,,0.21132486540518636,0."
    "6666666666666675,0.33333333333333376,,,,,,,\n";

const std::string parts_errors =
    "dovetail: parts.csv:5: the pin is too large to touch its flanks below the top: the largest "
    "pin that fits is 0.2679\n"
    "dovetail: parts.csv:6: column kind: not m, f, male or female: 'x'\n"
    "dovetail: parts.csv:7: column angle: not a number: 'o.25'\n"
    "dovetail: parts.csv:8: column pin: ambiguous: write 1.375 or 1375: '1,375'\n"
    "dovetail: parts.csv:9: a dovetail angle of 0 deg gives no dovetail (its widths are not "
    "finite)\n"
    "dovetail: parts.csv:10: 2 fields, but the header has 5\n"
    "dovetail: parts.csv:11: text after a closing quote\n"
    "dovetail: parts.csv:12: column angle: not a number: '1e400'\n"
    "dovetail: parts.csv:13: column pin: not a number: 'inf'\n";

const std::string parts_json =
    "{\"kind\":\"male\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":2.5,\"top\":2."
    "0528312163512954,\"bottom\":1.4754809471616728,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":"
    "0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"
    "{\"kind\":\"female\",\"angle\":45,\"pin\":0.25,\"height\":0.3,\"measurement\":1.5,\"top\":1."
    "7535533905932743,\"bottom\":2.353553390593272,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.17573593128807116,\"pin_max\":0.35147186257614327,\"pin_"
    "ideal\":0.17573593128807163,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,"
    "\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_"
    "uncertainty\":null}\n"
    "{\"kind\":\"male\",\"angle\":30,\"pin\":0.5,\"height\":0.25,\"measurement\":3,\"top\":1."
    "500000000000002,\"bottom\":0.6339745962155656,\"pin_check\":\"too-large\",\"pin_limit\":0."
    "2679491924311228,\"problem\":\"the pin is too large to touch its flanks below the top: the "
    "largest pin that fits is "
    "0.2679\",\"pin_min\":0.1830127018922192,\"pin_max\":0.2679491924311228,\"pin_ideal\":0."
    "1339745962155614,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n"
    "{\"kind\":\"x\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":2.5,\"top\":null,"
    "\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"column kind: not m, f, "
    "male or female: "
    "'x'\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,\"unit\":"
    "null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"
    "{\"kind\":\"m\",\"angle\":\"o.25\",\"pin\":0.375,\"height\":0.5,\"measurement\":2.5,\"top\":"
    "null,\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"column angle: not a "
    "number: "
    "'o.25'\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,\"unit\":"
    "null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"
    "{\"kind\":\"f\",\"angle\":60,\"pin\":\"1,375\",\"height\":0.5,\"measurement\":1,\"top\":null,"
    "\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"column pin: ambiguous: "
    "write 1.375 or 1375: "
    "'1,375'\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,"
    "\"unit\":null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_"
    "uncertainty\":null,\"angle_uncertainty\":null}\n"
    "{\"kind\":\"m\",\"angle\":0,\"pin\":0.375,\"height\":0.5,\"measurement\":2.5,\"top\":null,"
    "\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"a dovetail angle of 0 deg "
    "gives no dovetail (its widths are not "
    "finite)\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,"
    "\"unit\":null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_"
    "uncertainty\":null,\"angle_uncertainty\":null}\n"
    "{\"kind\":\"m\",\"angle\":60,\"pin\":null,\"height\":null,\"measurement\":null,\"top\":null,"
    "\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"2 fields, but the header "
    "has "
    "5\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,\"unit\":null,"
    "\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"
    "{\"kind\":null,\"angle\":null,\"pin\":null,\"height\":null,\"measurement\":null,\"top\":null,"
    "\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"text after a closing "
    "quote\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,\"unit\":"
    "null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"
    "{\"kind\":\"m\",\"angle\":\"1e400\",\"pin\":0.375,\"height\":0.5,\"measurement\":2.5,\"top\":"
    "null,\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"column angle: not a "
    "number: "
    "'1e400'\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,"
    "\"unit\":null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_"
    "uncertainty\":null,\"angle_uncertainty\":null}\n"
    "{\"kind\":\"m\",\"angle\":60,\"pin\":\"inf\",\"height\":0.5,\"measurement\":2.5,\"top\":null,"
    "\"bottom\":null,\"pin_check\":null,\"pin_limit\":null,\"problem\":\"column pin: not a number: "
    "'inf'\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,\"unit\":"
    "null,\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"
    "{\"kind\":\"female\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":1.0283,\"top\":"
    "1.4754687836487044,\"bottom\":2.052819052838327,\"pin_check\":\"ok\",\"pin_limit\":null,"
    "\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,\"pin_ideal\":"
    "0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"pin2\":null,\"measurement2\":null,"
    "\"top_uncertainty\":null,\"bottom_uncertainty\":null,\"angle_uncertainty\":null}\n";

// The user's columns (id, note, qty) move to the front in the order they had, and the inputs
// follow under their own names instead of the aliases: pin1 becomes pin, depth becomes height,
// measurement1 becomes measurement. The notes need their quotes again on the way out, the first
// for its comma and the second for its quote marks, which stay doubled. Row A2 traced: bottom = 2
// - 0.25 (1 + cot 22.5) = 1.1464, top = 1.1464 + 2 (0.3) cot 45 = 1.7464. The case that feeds the
// same text through stdin expects this report unchanged.
const std::string passed_out =
    "id,note,qty,kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,"
    "pin_max,pin_ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,"
    "angle_uncertainty\n"
    "A1,\"left, "
    "upper\",3,female,60,0.375,0.5,1.0283,1.4754687836487044,2.052819052838327,ok,,,0."
    "21132486540518636,0.6666666666666675,0.33333333333333376,,,,,,,\n"
    "A2,\"say "
    "\"\"hi\"\"\",1,male,45,0.25,0.3,2,1.7464466094067257,1.1464466094067278,ok,,,0."
    "17573593128807116,0.35147186257614327,0.17573593128807163,,,,,,,\n";

// The user's columns stay text even when they look like numbers ("qty" is "3", not 3), while the
// inputs are numbers. The quote marks that CSV doubles are escaped with a backslash here, which in
// this source takes three characters before the inner quote. It is expected both from the file and
// from stdin named "-".
const std::string passed_json =
    "{\"id\":\"A1\",\"note\":\"left, "
    "upper\",\"qty\":\"3\",\"kind\":\"female\",\"angle\":60,\"pin\":0.375,\"height\":0.5,"
    "\"measurement\":1.0283,\"top\":1.4754687836487044,\"bottom\":2.052819052838327,\"pin_check\":"
    "\"ok\",\"pin_limit\":null,\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0."
    "6666666666666675,\"pin_ideal\":0.33333333333333376,\"pin_suggested\":null,\"unit\":null,"
    "\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n"
    "{\"id\":\"A2\",\"note\":\"say "
    "\\\"hi\\\"\",\"qty\":\"1\",\"kind\":\"male\",\"angle\":45,\"pin\":0.25,\"height\":0.3,"
    "\"measurement\":2,\"top\":1.7464466094067257,\"bottom\":1.1464466094067278,\"pin_check\":"
    "\"ok\",\"pin_limit\":null,\"problem\":\"\",\"pin_min\":0.17573593128807116,\"pin_max\":0."
    "35147186257614327,\"pin_ideal\":0.17573593128807163,\"pin_suggested\":null,\"unit\":null,"
    "\"pin2\":null,\"measurement2\":null,\"top_uncertainty\":null,\"bottom_uncertainty\":null,"
    "\"angle_uncertainty\":null}\n";

// The report follows the dialect of its input: semicolons between fields, and in each row the
// decimal mark that row used. The first row has decimal commas and its blanks are dropped; the row
// of bare separators gives no record; the female row has a point in 1.0283 and so gets points, its
// fractions 3/8 and 1/2 included. The last row mixes 0,375 with 1/2 and 2 1/2, which come out as
// 0,5 and 2,5. No number needs quoting, because the comma is not the separator.
const std::string semicolons_out =
    "kind;angle;pin;height;measurement;top;bottom;pin_check;pin_limit;problem;pin_min;pin_max;pin_"
    "ideal;pin_suggested;unit;pin2;measurement2;top_uncertainty;bottom_uncertainty;angle_"
    "uncertainty\n"
    "male;60;0,375;0,5;2,5;2,0528312163512954;1,4754809471616728;ok;;;0,21132486540518636;0,"
    "6666666666666675;0,33333333333333376;;;;;;;\n"
    "female;60;0.375;0.5;1.0283;1.4754687836487044;2.052819052838327;ok;;;0.21132486540518636;0."
    "6666666666666675;0.33333333333333376;;;;;;;\n"
    "male;60;0,375;0,5;2,5;2,0528312163512954;1,4754809471616728;ok;;;0,21132486540518636;0,"
    "6666666666666675;0,33333333333333376;;;;;;;\n";

// These rows can be calculated, so they carry widths as well as a problem, unlike an angle of 0,
// whose widths are not finite. At 120 degrees: bottom = 2.5 - 0.375 (1 + cot 60) = 1.9085, and top
// = 1.9085 + 2 (0.5) cot 120 = 1.3311. With a pin of -1: bottom = 0.5 + 2.7321 = 3.2321. The pin
// check is separate from the problem: it says "ok" for the first row, and its "too-small" for the
// second adds no message of its own.
const std::string impossible_out =
    "kind,angle,pin,height,measurement,top,bottom,pin_check,pin_limit,problem,pin_min,pin_max,pin_"
    "ideal,pin_suggested,unit,pin2,measurement2,top_uncertainty,bottom_uncertainty,angle_"
    "uncertainty\n"
    "male,120,0.375,0.5,2.5,1.3311433798642596,1.9084936490538915,ok,,the dovetail angle is 120 "
    "deg: no dovetail has it (it lies above 0 and at most "
    "90),-0.3660254037844433,2.000000000000016,1.000000000000008,,,,,,,\n"
    "male,60,-1,0.5,0.5,3.8094010767584954,3.2320508075688728,too-small,0.21132486540518636,the "
    "pin diameter is -1: no dovetail has "
    "it,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,,,,,\n";

const std::string impossible_errors =
    "dovetail: impossible.csv:2: the dovetail angle is 120 deg: no dovetail has it (it lies above "
    "0 and at most 90)\n"
    "dovetail: impossible.csv:3: the pin diameter is -1: no dovetail has it\n";

const std::string target_parts_out =
    target_csv_header + target_male_defaults.csv +
    "female,bottom,2.0528,60,0.25,0.5,1.3697872981077817,1.4754497308103773,2.7320508075688728,0."
    "18749999999999975,ok,,,0.21132486540518636,0.6666666666666675,0.33333333333333376,,,,,\n" +
    target_too_large.csv +
    "male,bottom,1.4755,60,0.2,0.5,2.0219101615137745,2.052850269189623,2.7320508075688728,0."
    "1499999999999998,too-small,0.21132486540518636,,0.21132486540518636,0.6666666666666675,0."
    "33333333333333376,,,,,\n"
    "m,x,2,60,0.375,0.5,,,,,,,\"column edge: not t, b, top or bottom: 'x'\",,,,,,,,\n"
    "f,t,2,0,0.375,0.5,,,,,,,a dovetail angle of 0 deg gives no dovetail (its results are not "
    "finite),,,,,,,,\n"
    "m,T,,60,0.375,0.5,,,,,,,column width: not a number: '',,,,,,,,\n" +
    target_at_5.csv;

const std::string target_parts_errors =
    "dovetail-target: target.csv:4: the pin is too large to touch its flanks below the top: the "
    "largest pin that fits is 0.6666\n"
    "dovetail-target: target.csv:6: column edge: not t, b, top or bottom: 'x'\n"
    "dovetail-target: target.csv:7: a dovetail angle of 0 deg gives no dovetail (its results are "
    "not finite)\n"
    "dovetail-target: target.csv:8: column width: not a number: ''\n"
    "dovetail-target: target.csv:9: the width across the bottom is -9.4301: no dovetail has it\n"
    "dovetail-target: target.csv:9: the measurement to aim for is -0.4661: no dovetail has it\n";

const std::string target_parts_json =
    target_male_defaults.json +
    "{\"kind\":\"female\",\"edge\":\"bottom\",\"width\":2.0528,\"angle\":60,\"pin\":0.25,"
    "\"height\":0.5,\"measurement\":1.3697872981077817,\"other_width\":1.4754497308103773,\"pin_"
    "factor\":2.7320508075688728,\"contact_height\":0.18749999999999975,\"pin_check\":\"ok\",\"pin_"
    "limit\":null,\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0.6666666666666675,"
    "\"pin_ideal\":0.33333333333333376,\"pin_suggested\":null,\"unit\":null,\"measurement_"
    "uncertainty\":null,\"measurement_min\":null,\"measurement_max\":null}\n" +
    target_too_large.json +
    "{\"kind\":\"male\",\"edge\":\"bottom\",\"width\":1.4755,\"angle\":60,\"pin\":0.2,\"height\":0."
    "5,\"measurement\":2.0219101615137745,\"other_width\":2.052850269189623,\"pin_factor\":2."
    "7320508075688728,\"contact_height\":0.1499999999999998,\"pin_check\":\"too-small\",\"pin_"
    "limit\":0.21132486540518636,\"problem\":\"\",\"pin_min\":0.21132486540518636,\"pin_max\":0."
    "6666666666666675,\"pin_ideal\":0.33333333333333376,\"pin_suggested\":null,\"unit\":null,"
    "\"measurement_uncertainty\":null,\"measurement_min\":null,\"measurement_max\":null}\n"
    "{\"kind\":\"m\",\"edge\":\"x\",\"width\":2,\"angle\":60,\"pin\":0.375,\"height\":0.5,"
    "\"measurement\":null,\"other_width\":null,\"pin_factor\":null,\"contact_height\":null,\"pin_"
    "check\":null,\"pin_limit\":null,\"problem\":\"column edge: not t, b, top or bottom: "
    "'x'\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,\"unit\":"
    "null,\"measurement_uncertainty\":null,\"measurement_min\":null,\"measurement_max\":null}\n"
    "{\"kind\":\"f\",\"edge\":\"t\",\"width\":2,\"angle\":0,\"pin\":0.375,\"height\":0.5,"
    "\"measurement\":null,\"other_width\":null,\"pin_factor\":null,\"contact_height\":null,\"pin_"
    "check\":null,\"pin_limit\":null,\"problem\":\"a dovetail angle of 0 deg gives no dovetail "
    "(its results are not "
    "finite)\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,"
    "\"unit\":null,\"measurement_uncertainty\":null,\"measurement_min\":null,\"measurement_max\":"
    "null}\n"
    "{\"kind\":\"m\",\"edge\":\"T\",\"width\":\"\",\"angle\":60,\"pin\":0.375,\"height\":0.5,"
    "\"measurement\":null,\"other_width\":null,\"pin_factor\":null,\"contact_height\":null,\"pin_"
    "check\":null,\"pin_limit\":null,\"problem\":\"column width: not a number: "
    "''\",\"pin_min\":null,\"pin_max\":null,\"pin_ideal\":null,\"pin_suggested\":null,\"unit\":"
    "null,\"measurement_uncertainty\":null,\"measurement_min\":null,\"measurement_max\":null}"
    "\n" +
    target_at_5.json;

// Everything the dialogue writes for `answers`.
std::string dialogue_output(const std::string& dialogue, const std::string& answers) {
    // The command is the dialogue program alone, without arguments, and `answers` is its whole
    // input, so the dialogue meets the end of input after the last line. Just the captured stdout
    // is returned; how the program ended is not looked at here, so a dialogue that goes wrong
    // shows up through its text.
    return program_runner::run_through_pipes({dialogue}, answers).out;
}

// The report the dialogue gives for `answers`, without the empty line
// before it.
std::string dialogue_report(const std::string& dialogue, const std::string& answers) {
    // Kept in a local so that one run serves both the search and the cut; each call starts the
    // dialogue program anew.
    const std::string out = dialogue_output(dialogue, answers);
    // The newline in the search text ties the match to the start of a line, so the same words in
    // the middle of a line are passed over. The first match is taken.
    const std::size_t report = out.find("\nDovetail angle = ");
    // This test has to come before the `report + 1` below: npos is the largest std::size_t, so
    // adding 1 would wrap to 0 and return the entire output, prompts included, as the expected
    // report.
    if (report == std::string::npos) {
        // ADD_FAILURE notes the failure and carries on. An ASSERT macro cannot stand here, because
        // it leaves the function with a plain `return;` and this one has to return a string.
        ADD_FAILURE() << "the dialogue gave no report for " << answers;
        // An empty expected text lets the rest of the table be built; a case that uses it then
        // expects a program that prints nothing.
        return "";
    }
    // The +1 steps over the newline that was matched, which ends the line before the report. With
    // the match at index 7, the result starts at index 8, with the D of "Dovetail". It runs to the
    // end of the output, so whatever the dialogue writes after the report would become part of the
    // expected text; callers give answers for one calculation.
    return out.substr(report + 1);
}

// The kinds of case, each a line of the tables below.
using arguments = std::vector<std::string>;

// Refused as a whole: the GNU message and hint, status 2.
command_case refused(const std::string& program, std::string name, arguments args,
                     const std::string& message) {
    // The fields are given by position, here and in the helpers below: name, arguments, stdin,
    // status, stdout, stderr. Putting a field into command_case anywhere but at the end would
    // shift them. The message is passed without program name or line end, as both are added here:
    // "give --male or --female" for dovetail becomes "dovetail: give --male or --female", a line
    // end, and "Try 'dovetail --help'." on a second line.
    return {std::move(name),
            std::move(args),
            "",
            2,
            "",
            program + ": " + message + "\nTry '" + program + " --help'.\n"};
}

// Ending with `status` and the message `err`, nothing on stdout.
command_case failing(std::string name, arguments args, int status, std::string err) {
    // Unlike refused(), this adds nothing to the message: `err` needs its program name and its
    // final line end, and no hint is expected after it. The cases pass status 2 for a value or a
    // file that cannot be used and status 1 for inputs that were read but give no dovetail. The
    // empty stdout is part of the expectation, so a CSV header written before the failure would
    // break the case.
    return {std::move(name), std::move(args), "", status, "", std::move(err)};
}

// Any ending: its status, stdout and stderr.
command_case ending(std::string name, arguments args, std::string input, int status,
                    std::string out, std::string err) {
    // The form for combinations the other helpers cannot state: a report together with messages,
    // or a run that needs input. In particular, a note or a caution on stderr with status 0 has to
    // be written this way, because reporting() expects an empty stderr and batch() expects status
    // 1 as soon as there is a message.
    return {std::move(name), std::move(args), std::move(input),
            status,          std::move(out),  std::move(err)};
}

// Reporting `out`, status 0.
command_case reporting(std::string name, arguments args, std::string out) {
    // The empty stderr is expected too, so a caution beside a correct report does not fit this
    // helper. Stdin is empty, which suits runs that take their values from the arguments.
    return {std::move(name), std::move(args), "", 0, std::move(out), ""};
}

// A batch: its report and its messages; status 1 when there are messages.
command_case batch(std::string name, arguments args, std::string out, std::string err,
                   std::string input = "") {
    // Worked out before the return statement moves `err` away, since a moved-from string has no
    // dependable content. The rule covers batches that were processed: one refused as a whole, for
    // a missing file or a bad header, ends with 2 and is written with failing(), and one that
    // merely notes its absent columns ends with 0 and is written with ending().
    const int status = err.empty() ? 0 : 1;
    // `input` stays empty for a batch that names its file; the cases that read the batch from
    // stdin pass its text as the last argument.
    return {std::move(name), std::move(args), std::move(input),
            status,          std::move(out),  std::move(err)};
}

}  // namespace

// Makes a fresh folder under /tmp and writes each entry of batch_files into it, remembering the
// paths for the destructor. The cases name the files without a folder ("parts.csv"), so a program
// finds them only when it runs with this folder as its current one. Trouble is recorded as a test
// failure and does not throw. An object of this class should not be built during the static
// initialization of another source file, as batch_files might not have been filled by then.
batch_folder::batch_folder() {
    // An array and not a pointer to the literal, because mkdtemp overwrites the six X's in place
    // with the characters it chose. The template has to end in exactly these X's for the call to
    // accept it.
    char name[] = "/tmp/dovetail-batches-XXXXXX";
    // mkdtemp picks a name that is not in use and creates the folder in one step, so test programs
    // running side by side each get a folder of their own.
    if (mkdtemp(name) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        // path_ and files_ are still empty here, which is how the destructor knows that there is
        // nothing to remove.
        return;
    }
    // Holds the name with the X's replaced; from here on the destructor has a folder to remove.
    path_ = name;
    // Bound by reference, so the texts are not copied. One file that cannot be written does not
    // stop the loop: the others are still written, and each failure is reported with its own path.
    for (const auto& [file, text] : batch_files) {
        const std::string path = path_ + "/" + file;
        // Binary mode, because the line ends are part of what is tested: parts.csv has CR LF and a
        // byte order mark, and both must reach the file as they stand in the string.
        std::FILE* out = std::fopen(path.c_str(), "wb");
        // The null test comes first, so fwrite is never called without a stream. The length is the
        // string's size, not found by a search for a terminator. For empty.csv it is 0: fwrite
        // returns 0, the two agree, and an empty file is left, as that case needs.
        if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
            ADD_FAILURE() << "cannot write " << path;
        }
        // Needed because the failure branch above also covers a file that could not be opened, and
        // fclose must not be given a null stream.
        if (out != nullptr) {
            std::fclose(out);
        }
        // Added even after a failure, so that a file written in part is removed as well. For one
        // that was never created, the unlink in the destructor fails without consequence.
        files_.push_back(path);
    }
}

// Removes the files first and the folder after them, because rmdir takes only an empty folder. A
// file that a test put there itself is not in files_ and would keep the folder in place. The
// results of the calls are not looked at, so a failed removal does not fail a test.
batch_folder::~batch_folder() {
    for (const std::string& file : files_) {
        // These are full paths, built in the constructor, so the removal does not depend on the
        // current folder of the test program.
        unlink(file.c_str());
    }
    // Empty when mkdtemp failed; there is then no folder of ours to remove.
    if (!path_.empty()) {
        rmdir(path_.c_str());
    }
}

// Builds the table for dovetail. `dialogue` is the command of the interactive program, and it is
// run several times while the table is being built, since its report is the expected text of the
// one-shot cases; it therefore has to be runnable before the first case is tried. The arguments in
// the cases leave out the program's name. Statuses follow one pattern: 0 for a report, with or
// without a caution; 1 when the inputs or results belong to no real dovetail or a batch row has a
// problem; 2 when the arguments or the file are refused.
std::vector<command_case> dovetail_cases(const std::string& dialogue) {
    // Given to refused(), which puts it in front of the message and into the hint. The messages
    // passed to failing(), ending() and batch() have the name written in them instead, so a new
    // program name would have to be changed there as well.
    const std::string p = "dovetail";
    // Shared by --version and -V, which must print the same text.
    const std::string version = version_text(p);
    // Shared by the text and the CSV run with an angle of 0. The cotangent has no finite value
    // there, so neither width has one, and no report can be given. In a batch the same sentence
    // becomes the problem of one row, with the file and line before it, and the rows after it are
    // still handled.
    const std::string angle_0 =
        "dovetail: a dovetail angle of 0 deg gives no dovetail (its widths are not finite)\n";
    // A short name for the table below; a reference, so the string is not copied.
    const std::string& header = dovetail_csv_header;
    // The first answer holds the kind and the angle together ("f45"); pin, height and measurement
    // follow on lines of their own. Four cases below must produce exactly this report from
    // differently written arguments: "1/4" for 0.25, "0,3" for 0.3, "1 1/2" or "+1.5" for 1.5, and
    // "--angle=30 --angle=45", where the later one counts. The widths are bottom = 1.5 + 0.25 (1 +
    // cot 22.5) = 2.3536 and top = 2.3536 - 2 (0.3) cot 45 = 1.7536.
    const std::string typed_45 = dialogue_report(dialogue, "f45\n0.25\n0.3\n1.5\n");
    // Some numbers behind the cases: the two-pin angle comes from (2.9830127 - 2.3) / (0.5 - 0.25)
    // = 2.73205 = 1 + cot 30, hence 60 degrees; the pair with the 0.7 pin gives the same factor
    // from 1.2294229 / 0.45. The limits in the messages are shortened towards a pin that works:
    // the largest, 0.66667, is cut to 0.6666, and the smallest, 0.21132, is raised to 0.2114. A
    // pin of 1e308 is itself a valid double, but multiplied by 2.73 it passes the largest one,
    // about 1.8e308, and the widths become infinite.
    return {
        // The standard options.
        reporting("--version", {"--version"}, version),
        reporting("-V", {"-V"}, version),
        refused(p, "an unknown option", {"--x"}, "unrecognized option '--x'"),
        refused(p, "an unknown option with a value", {"--x=1", "-m"},
                "unrecognized option '--x=1'"),
        refused(p, "an unknown letter", {"-m", "-q"}, "invalid option -- 'q'"),
        refused(p, "an unknown letter among known ones", {"-mqa", "1"}, "invalid option -- 'q'"),
        refused(p, "an unknown control letter, shown", {"-m\x1b"}, "invalid option -- '\\x1B'"),
        refused(p, "a missing value", {"--male", "--pin"}, "option '--pin' requires an argument"),
        refused(p, "a missing value, abbreviated", {"--male", "--pin-t"},
                "option '--pin-tolerance' requires an argument"),
        refused(p, "a missing value of a letter", {"-m", "-p"},
                "option requires an argument -- 'p'"),
        refused(p, "a value where none belongs", {"--male=3"},
                "option '--male' doesn't allow an argument"),
        refused(p, "an ambiguous abbreviation", {"--m"},
                "option '--m' is ambiguous; possibilities: '--male' '--measurement' "
                "'--measurement2' '--measurement-tolerance'"),
        refused(p, "both kinds", {"--male", "--female"}, "--female cannot be used with --male"),
        refused(p, "no kind", {"--angle", "45"}, "give --male or --female"),
        refused(p, "no kind and no batch", {"--output", "csv"},
                "give --male or --female, or --batch"),
        refused(p, "only the end of the options", {"--"}, "give --male or --female, or --batch"),
        refused(p, "an argument besides the options", {"-m", "extra"},
                "unexpected argument 'extra'"),
        failing("an unknown form", {"-m", "--output", "xml"}, 2,
                "dovetail: --output: not text, csv or json: 'xml'\n"),
        // Values read strictly.
        failing("a letter o for a zero", {"-m", "--pin", "o.25"}, 2,
                "dovetail: --pin: not a number: 'o.25'\n"),
        failing("a comma before three digits", {"-m", "-p", "1,234"}, 2,
                "dovetail: --pin: ambiguous: write 1.234 or 1234: '1,234'\n"),
        failing("grouped digits", {"-m", "-M", "1,234.5"}, 2,
                "dovetail: --measurement: not a number: '1,234.5'\n"),
        failing("a fraction of nothing", {"-m", "-p", "3/0"}, 2,
                "dovetail: --pin: not a number: '3/0'\n"),
        failing("trailing letters", {"-m", "--measurement=12abc"}, 2,
                "dovetail: --measurement: not a number: '12abc'\n"),
        failing("an empty value", {"-m", "--angle="}, 2, "dovetail: --angle: not a number: ''\n"),
        failing("inf", {"-f", "-H", "inf"}, 2, "dovetail: --height: not a number: 'inf'\n"),
        failing("nan", {"-f", "-a", "nan"}, 2, "dovetail: --angle: not a number: 'nan'\n"),
        failing("control characters are shown, not sent", {"-m", "-p", "\x1b[31m"}, 2,
                "dovetail: --pin: not a number: '\\x1B[31m'\n"),
        // One-shot runs: the dialogue's report, or a record.
        reporting("male, every default", {"--male"}, dialogue_report(dialogue, "m\n\n\n\n")),
        reporting("female, every default", {"-f"}, dialogue_report(dialogue, "f\n\n\n\n")),
        reporting("every input given", {"-f", "-a", "45", "-p", "0.25", "-H", "0.3", "-M", "1.5"},
                  typed_45),
        reporting("long forms, abbreviations, a repeated option",
                  {"--fem", "--angle=30", "--angle=45", "--pin=0.25", "--height", "0.3",
                   "--measurement=1.5"},
                  typed_45),
        reporting("fractions and a decimal comma",
                  {"-f", "-a", "45", "-p", "1/4", "-H", "0,3", "-M", "1 1/2"}, typed_45),
        reporting("letters together, values attached", {"-fa45", "-p0.25", "-H.3", "-M", "+1.5"},
                  typed_45),
        ending("an angle of 180: finite widths, named as no dovetail's", {"-m", "-a", "180"}, "", 1,
               dialogue_report(dialogue, "m180\n\n\n\n"),
               "dovetail: the dovetail angle is 180 deg: no dovetail has it (it lies above 0 and "
               "at most 90)\n"),
        reporting("text asked for", {"-m", "-o", "text"}, dialogue_report(dialogue, "m\n\n\n\n")),
        reporting("csv", {"-m", "-o", "csv"}, header + male_defaults.csv),
        reporting("json", {"-f", "--output=json"}, female_defaults.json),
        reporting("json, every input",
                  {"-f", "-a", "45", "-p", "0.25", "-H", "0.3", "-M", "1.5", "-o", "json"},
                  at_45.json),
        // Inputs and results that no real dovetail has: the report, then
        // each problem; a pin under the overhang is a caution.
        ending("an angle past 90", {"-m", "--angle", "120"}, "", 1,
               dialogue_report(dialogue, "m120\n\n\n\n"),
               "dovetail: the dovetail angle is 120 deg: no dovetail has it (it lies above 0 and "
               "at most 90)\n"),
        ending("a negative pin, and a top width below zero",
               {"-m", "-p", "-1", "-M", "-3", "-o", "json"}, "", 1, negative_pin.json,
               "dovetail: the pin diameter is -1: no dovetail has it\n"
               "dovetail: the measurement is -3: no dovetail has it\n"
               "dovetail: the width across the bottom is -0.2679: no dovetail has it\n"),
        ending("a pin too large to touch the flanks", {"-f", "-p", "0.7", "-o", "csv"}, "", 1,
               header + female_pin_too_large.csv,
               "dovetail: the pin is too large to touch its flanks below the top: the largest pin "
               "that fits is 0.6666\n"),
        ending("a pin under the overhang: a caution, status 0", {"-m", "-p", "0.2", "-o", "csv"},
               "", 0, header + male_pin_too_small.csv,
               "dovetail: caution: the pin lies under the overhang, so the anvils or gauge blocks "
               "touch the dovetail, not the pins, unless the pins stand out past the end of the "
               "part; the smallest pin that clears it is 0.2114\n"),
        // A slot has no overhang to clear: the same pin suits it. Its bottom is
        // 1.0283 + 0.2 (1 + cot 30) = 1.5747, its top that less 2 (0.5) cot 60.
        ending("a pin a male would call small suits a slot", {"-f", "-p", "0.2", "-o", "csv"}, "",
               0,
               header + "female,60,0.2,0.5,1.0283,0.9973598923241517,1.5747101615137744,ok,,,0."
                        "21132486540518636,0.6666666666666675,0.33333333333333376,,,,,,,\n",
               ""),
        ending("json keeps the sign of zero", {"-m", "-H", "-0", "-o", "json"}, "", 1,
               negative_zero_height.json, "dovetail: the height is -0: no dovetail has it\n"),
        // Units: the defaults are the dialogue's inches, converted at 25.4 mm
        // each (2.0528312 * 25.4 = 52.1419, 1.4754809 * 25.4 = 37.4772), and a
        // length may name its unit.
        reporting("millimetres, every default", {"-m", "--unit", "mm"}, millimetre_defaults),
        reporting("lengths that name their unit, converted",
                  {"-m", "--unit=mm", "-p", "3/8in", "-H", "1/2\"", "-M", "2 1/2 in"},
                  millimetre_defaults),
        failing("a unit without --unit", {"-m", "-p", "6mm"}, 2,
                "dovetail: --pin: give --unit to use units: '6mm'\n"),
        // The dialogue asks for no unit, so --unit alone is the dialogue.
        ending("--unit alone starts the dialogue", {"--unit", "mm"}, "m\n\n\n\n\n", 0,
               dialogue_output(dialogue, "m\n\n\n\n\n"), ""),
        failing("an unknown unit", {"-m", "--unit", "cm"}, 2,
                "dovetail: --unit: not in or mm: 'cm'\n"),
        failing("an unknown pin series", {"-m", "--pin-series=odd"}, 2,
                "dovetail: --pin-series: not gauge, fractional or none: 'odd'\n"),
        failing("a tolerance below 0", {"-m", "--pin-tolerance=-1"}, 2,
                "dovetail: --pin-tolerance: a tolerance is 0 or more: how far either way: '-1'\n"),
        failing("a pin class past its largest pin", {"-m", "--pin-class", "Z", "-p", "1"}, 2,
                "dovetail: --pin-class: covers pins up to 0.825 in only: give --pin-tolerance "
                "instead: 'Z'\n"),
        // Two pins: 0.25 and 0.5 a male 60-degree dovetail's P * 0.25 = 0.6830127
        // apart give its angle back, and the widths from the first pair.
        reporting("the angle from two pins",
                  {"-m", "-p", "0.25", "-M", "2.3", "--pin2", "0.5", "--measurement2", "2.9830127"},
                  "Dovetail angle = 60.0000 deg\n"
                  "Pin diameter = 0.2500\n"
                  "Measurement across pins = 2.3000\n"
                  "Height of dovetail = 0.5000\n"
                  "Measurement across top of dovetail = 2.1943\n"
                  "Measurement across bottom of dovetail = 1.6170\n"
                  "Second pin diameter = 0.5000\n"
                  "Measurement across second pins = 2.9830\n"),
        // Each pin is checked: 0.7 is past 2H / (1 + cos 60) = 0.6667.
        ending("a second pin too large",
               {"-m", "-p", "0.25", "-M", "2.3", "--pin2", "0.7", "--measurement2", "3.5294229"},
               "", 1,
               "Dovetail angle = 60.0000 deg\n"
               "Pin diameter = 0.2500\n"
               "Measurement across pins = 2.3000\n"
               "Height of dovetail = 0.5000\n"
               "Measurement across top of dovetail = 2.1943\n"
               "Measurement across bottom of dovetail = 1.6170\n"
               "Second pin diameter = 0.7000\n"
               "Measurement across second pins = 3.5294\n",
               "dovetail: the second pin is too large to touch its flanks below the top: the "
               "largest pin that fits is 0.6666\n"),
        failing("two pins of one size", {"-m", "--pin2", "0.375", "--measurement2", "2.6"}, 1,
                "dovetail: the two pins are of one size: they give no angle\n"),
        failing("two pins and an angle",
                {"-m", "-a", "50", "--pin2", "0.5", "--measurement2", "2.6"}, 2,
                "dovetail: two pins give the angle: --angle cannot be used with --pin2\n"),
        failing("two pins and an angle tolerance",
                {"-m", "--pin2", "0.5", "--measurement2", "2.9", "--angle-tolerance", "0.1"}, 2,
                "dovetail: two pins give the angle and how sure it is: --angle-tolerance cannot "
                "be used with --pin2\n"),
        failing("a second pin without its measurement", {"-m", "--pin2", "0.5"}, 2,
                "dovetail: --pin2 and --measurement2 go together: give both\n"),
        failing("an angle of 0", {"-m", "-a", "0"}, 1, angle_0),
        failing("an angle of 0, csv: not even the header", {"-m", "-a", "0", "-o", "csv"}, 1,
                angle_0),
        failing("a pin too large for a double", {"-m", "-p", "1e308"}, 1,
                "dovetail: the inputs give no dovetail (its widths are not finite)\n"),
        // Batches.
        batch("good rows and bad ones, each in its place", {"--batch", "parts.csv"}, parts_out,
              parts_errors),
        batch("the same as JSON Lines", {"--batch", "parts.csv", "--output", "json"}, parts_json,
              parts_errors),
        batch("the file named before the option", {"parts.csv", "--batch", "-o", "json"},
              parts_json, parts_errors),
        batch("the file given with =", {"--batch=parts.csv", "-o", "json"}, parts_json,
              parts_errors),
        ending("some columns in another order and case, the others noted",
               {"--batch", "subset.csv"}, "", 0, header + subset_male.csv + subset_female.csv,
               "dovetail: subset.csv: no column angle: every row takes 60\n"
               "dovetail: subset.csv: no column pin: every row takes 0.375\n"
               "dovetail: subset.csv: no column height: every row takes 0.5\n"),
        batch("columns of the user's own pass through; aliases", {"--batch", "passed.csv"},
              passed_out, ""),
        batch("the same as JSON Lines", {"--batch", "passed.csv", "-o", "json"}, passed_json, ""),
        batch("a spreadsheet's semicolons, blanks and empty rows", {"--batch", "semicolons.csv"},
              semicolons_out, ""),
        ending("rows of one pin and of two, with and without a unit", {"--batch", "mixed.csv"}, "",
               0, mixed_out,
               "dovetail: mixed.csv: no column height: every row takes 0.5 in, or its equal in the "
               "row's unit\n"),
        batch("results that no real dovetail has", {"--batch", "impossible.csv"}, impossible_out,
              impossible_errors),
        batch("from stdin", {"--batch"}, passed_out, "", passed_csv),
        batch("from stdin named -", {"--batch", "-", "-o", "json"}, passed_json, "", passed_csv),
        batch("from stdin, a bad row named -", {"--batch"}, bad_row_out,
              "dovetail: -:2: column measurement: not a number: 'q'\n",
              dovetail_header + "\nm,60,0.375,0.5,q\n"),
        failing("an empty input has no header", {"--batch", "empty.csv"}, 2,
                "dovetail: empty.csv: no header (no column kind)\n"),
        failing("a byte order mark and blank lines have none",
                {"--batch", "blank.csv", "-o", "json"}, 2,
                "dovetail: blank.csv: no header (no column kind)\n"),
        batch("an unclosed quote", {"--batch", "unclosed.csv"}, unclosed_out,
              "dovetail: unclosed.csv:3: a quoted field is not closed\n"),
        failing("a misspelt column", {"--batch", "misspelt.csv"}, 2,
                "dovetail: misspelt.csv:1: unknown column 'agnle': did you mean 'angle'?\n"),
        failing("a misspelt column, two letters swapped", {"--batch", "hieght.csv"}, 2,
                "dovetail: hieght.csv:1: unknown column 'hieght': did you mean 'height'?\n"),
        failing("a column named twice, in another case or by its alias", {"--batch", "twice.csv"},
                2, "dovetail: twice.csv:1: column pin is named twice\n"),
        failing("no kind column", {"--batch", "nokind.csv"}, 2,
                "dovetail: nokind.csv:1: the header names no column kind\n"),
        failing("a file that is not there", {"--batch", "missing.csv"}, 2,
                "dovetail: missing.csv: No such file or directory\n"),
        refused(p, "two files", {"--batch", "parts.csv", "subset.csv"},
                "unexpected argument 'subset.csv'"),
        refused(p, "an input option with a batch", {"--batch", "-a", "30", "parts.csv"},
                "--angle cannot be used with --batch"),
        refused(p, "a batch in text", {"--batch", "-o", "text"},
                "--batch writes csv or json, not text"),
    };
}

// Arguments that are bytes, not characters of the system's code page: only
// a POSIX system hands them over as they were written.
std::vector<command_case> byte_cases() {
    // The first argument is split into two literals because a \x escape takes in as many
    // hexadecimal digits as follow: written in one piece, the "31" after 9B would be read as part
    // of the escape. In the second, FF never occurs in UTF-8 and E2 82 is a three-byte character
    // cut short, so those bytes are expected in the form \xFF; C3 A9 between them is a complete
    // character and is expected unchanged. The doubled backslashes in the expected messages are
    // plain text, not escapes.
    return {
        failing("a C1 control in UTF-8 (CSI) is shown, not sent",
                {"-m", "-p",
                 "\xC2\x9B"
                 "31m"},
                2, "dovetail: --pin: not a number: '\\xC2\\x9B31m'\n"),
        failing("bytes that are no UTF-8 are shown, characters kept",
                {"-m", "-p", "\xFF\xC3\xA9\xE2\x82"}, 2,
                "dovetail: --pin: not a number: '\\xFF\xC3\xA9\\xE2\\x82'\n"),
    };
}

// Builds the table for dovetail-target, in the same way as dovetail_cases but with the dialogue of
// this calculator: its first answer holds the kind, the edge and perhaps the angle ("mt60"), then
// come the pin, the height and, last, the width. An empty answer takes the default, so "mt60",
// "0.7", an empty line and "2.0528" stand for the options -p 0.7 -t 2.0528 with the height left at
// 0.5.
std::vector<command_case> target_cases(const std::string& dialogue) {
    // Used for the version text and by refused(); the remaining messages below have the program's
    // name written out.
    const std::string p = "dovetail-target";
    // The header of this program, under the short name that dovetail_cases uses for the header of
    // the other.
    const std::string& header = target_csv_header;
    // Hides the namespace's own male_defaults, which is the record of the other program, for the
    // length of this function. Without this line the cases below would still compile, but would
    // expect dovetail's twenty columns behind a header of twenty-one.
    const record& male_defaults = target_male_defaults;
    const record& too_large = target_too_large;
    // Expected from both the text run and the JSON run with a 0.7 pin, since the messages do not
    // depend on the form of the report. The limit is 2 (0.5) / (1 + cos 60) = 0.66667, cut to four
    // decimals, because a pin of the rounded size 0.6667 would already be past it.
    const std::string pin_too_large =
        "dovetail-target: the pin is too large to touch its flanks below the top: the largest pin "
        "that fits is 0.6666\n";
    // In the case of the exact width the uncertainty of 0.00055 is taken off both ends of a range
    // that has no width: the least reading becomes 2.44717 + 0.00055 = 2.44772 and the greatest
    // 2.44717 - 0.00055 = 2.44662, so the least lies above the greatest and no reading is left.
    // The batch cases show which columns can be left out: a file without widths gets 2.0528 for
    // either edge, which for a slot's bottom gives 2.0528 - 0.375 * 2.7321 = 1.0283, but a file
    // without an edge column is refused with status 2.
    return {
        reporting("--version", {"--version"}, version_text(p)),
        refused(p, "an unknown option", {"--measurement=2"},
                "unrecognized option '--measurement=2'"),
        refused(p, "no drawn width", {"-m"}, "give --top or --bottom"),
        refused(p, "no kind", {"--top", "2"}, "give --male or --female"),
        refused(p, "both widths", {"-m", "--top", "2", "--bottom", "1"},
                "--bottom cannot be used with --top"),
        refused(p, "a missing width", {"-m", "--bottom"}, "option '--bottom' requires an argument"),
        failing("a width that is no number", {"-f", "-b", "2,0.5"}, 2,
                "dovetail-target: --bottom: not a number: '2,0.5'\n"),
        reporting("male, top, every default", {"--male", "--top", "2.0528"},
                  dialogue_report(dialogue, "mt\n\n\n\n")),
        reporting("female, bottom, typed",
                  {"-f", "-b", "1.9", "-a", "55", "-p", "0.25", "-H", "0.4"},
                  dialogue_report(dialogue, "fb55\n0.25\n0.4\n1.9\n")),
        ending("a pin too large", {"-m", "-t", "2.0528", "-p", "0.7"}, "", 1,
               dialogue_report(dialogue, "mt60\n0.7\n\n2.0528\n"), pin_too_large),
        reporting("a pin too small", {"-m", "-b", "1.4755", "-p", "0.2"},
                  dialogue_report(dialogue, "mb60\n0.2\n\n1.4755\n")),
        reporting("csv", {"-m", "-t", "2.0528", "-o", "csv"}, header + male_defaults.csv),
        ending("json, a pin too large", {"-m", "-t", "2.0528", "-p", "0.7", "-o", "json"}, "", 1,
               too_large.json, pin_too_large),
        ending("no real dovetail: the report, then why", {"-m", "-t", "2", "-a", "5", "-o", "csv"},
               "", 1, header + target_at_5.csv,
               "dovetail-target: the width across the bottom is -9.4301: no dovetail has it\n"
               "dovetail-target: the measurement to aim for is -0.4661: no dovetail has it\n"),
        // An exact drawn width and a measurement that is not exact: nothing
        // proves the part good (ZZ: 0.0002 * P = 0.00055 each side).
        ending("no reading proves an exact width",
               {"-m", "-t", "2", "--width-plus", "0", "--width-minus", "0", "--pin-class", "ZZ",
                "-o", "csv"},
               "", 1, header + target_no_zone.csv,
               "dovetail-target: the tolerance cannot be proven with these pins and this "
               "micrometer: the guard bands leave no reading between them\n"),
        failing("an angle of 0", {"-f", "-t", "2", "-a", "0"}, 1,
                "dovetail-target: a dovetail angle of 0 deg gives no dovetail "
                "(its results are not finite)\n"),
        batch("a batch", {"--batch", "target.csv"}, target_parts_out, target_parts_errors),
        batch("a batch as JSON Lines", {"--batch", "-o", "json", "target.csv"}, target_parts_json,
              target_parts_errors),
        ending("a batch without widths takes the dialogue's", {"--batch", "target_defaults.csv"},
               "", 0, header + male_defaults.csv + target_default_female_bottom.csv,
               "dovetail-target: target_defaults.csv: no column width: every row takes the width "
               "of the calculator's own defaults\n"
               "dovetail-target: target_defaults.csv: no column angle: every row takes 60\n"
               "dovetail-target: target_defaults.csv: no column pin: every row takes 0.375\n"
               "dovetail-target: target_defaults.csv: no column height: every row takes 0.5\n"),
        failing("a batch without an edge", {"--batch", "target_noedge.csv"}, 2,
                "dovetail-target: target_noedge.csv:1: the header names no column edge\n"),
        failing("a batch with dovetail's columns: its own pass through", {"--batch", "subset.csv"},
                2, "dovetail-target: subset.csv:1: the header names no column edge\n"),
    };
}

}  // namespace command_line_cases
