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
                              "f,60,\"1,5\",0.5,1\r\n"                      // 8: a pin with a comma
                              "m,0,0.375,0.5,2.5\r\n"                       // 9: no dovetail
                              "m,60\r\n"                                    // 10: too few fields
                              "\"m\"x,60,0.375,0.5,2.5\r\n"  // 11: text after a quote
                              "m,1e400,0.375,0.5,2.5\r\n"    // 12: beyond a double
                              "m,60,inf,0.5,2.5\r\n"         // 13: not finite
                              "female,60,0.375,0.5,1.0283";  // 14

// Some columns, in another order and case; the others take their defaults.
const std::string subset_csv = "Measurement,KIND\n2.6,m\n1.1,FEMALE\n";

const std::string target_header = "kind,edge,width,angle,pin,height";
const std::string target_parts_csv = target_header +
                                     "\n"
                                     "m,t,2.0528,60,0.375,0.5\n"      // 2
                                     "F,Bottom,2.0528,60,0.25,0.5\n"  // 3
                                     "male,top,2.0528,60,0.7,0.5\n"   // 4: too large
                                     "m,b,1.4755,60,0.2,0.5\n"        // 5: too small
                                     "m,x,2,60,0.375,0.5\n"           // 6: no edge
                                     "f,t,2,0,0.375,0.5\n"            // 7: no dovetail
                                     "m,T,,60,0.375,0.5\n";           // 8: an empty width

const std::pair<const char*, std::string> batch_files[] = {
    {"parts.csv", parts_csv},
    {"subset.csv", subset_csv},
    {"unknown.csv", "kind,angle,widht\nm,60,2\n"},
    {"twice.csv", "kind,pin,PIN,pin\nm,1,1,1\n"},
    {"nokind.csv", "angle,pin\n60,0.375\n"},
    {"empty.csv", ""},
    {"unclosed.csv", "kind\nm\n\"f\n"},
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
    std::string csv;
    std::string json;
};

// What --version writes, as GNU programs write it.
std::string version_text(const std::string& program) {
    return program + " " + DOVETAIL_VERSION +
           "\n"
           "Copyright (C) 2026 The dovetail developers.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

const std::string dovetail_csv_header = "kind,angle,pin,height,measurement,top,bottom\n";
// dovetail -m
const record male_defaults{
    "male,60,0.375,0.5,2.5,2.0528312163512954,1.4754809471616728\n",
    "{\"kind\":\"male\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":2.5,\"top\":2."
    "0528312163512954,\"bottom\":1.4754809471616728}\n"};
// dovetail -f
const record female_defaults{
    "female,60,0.375,0.5,1.0283,1.4754687836487044,2.052819052838327\n",
    "{\"kind\":\"female\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":1.0283,\"top\":"
    "1.4754687836487044,\"bottom\":2.052819052838327}\n"};
// dovetail -f -a 45 -p 0.25 -H 0.3 -M 1.5
const record at_45{"female,45,0.25,0.3,1.5,1.7535533905932743,2.353553390593272\n",
                   "{\"kind\":\"female\",\"angle\":45,\"pin\":0.25,\"height\":0.3,\"measurement\":"
                   "1.5,\"top\":1.7535533905932743,\"bottom\":2.353553390593272}\n"};
// dovetail -m -a 30 -p 0.5 -H 0.25 -M 3
const record at_30{"male,30,0.5,0.25,3,1.500000000000002,0.6339745962155656\n",
                   "{\"kind\":\"male\",\"angle\":30,\"pin\":0.5,\"height\":0.25,\"measurement\":3,"
                   "\"top\":1.500000000000002,\"bottom\":0.6339745962155656}\n"};
// dovetail -m -M 2.6
const record subset_male{
    "male,60,0.375,0.5,2.6,2.1528312163512955,1.5754809471616729\n",
    "{\"kind\":\"male\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":2.6,\"top\":2."
    "1528312163512955,\"bottom\":1.5754809471616729}\n"};
// dovetail -f -M 1.1
const record subset_female{
    "female,60,0.375,0.5,1.1,1.5471687836487047,2.1245190528383273\n",
    "{\"kind\":\"female\",\"angle\":60,\"pin\":0.375,\"height\":0.5,\"measurement\":1.1,\"top\":1."
    "5471687836487047,\"bottom\":2.1245190528383273}\n"};

const std::string target_csv_header =
    "kind,edge,width,angle,pin,height,measurement,other_width,pin_factor,contact_height,"
    "pin_check,pin_limit\n";
// dovetail-target -m -t 2.0528
const record target_male_defaults{
    "male,top,2.0528,60,0.375,0.5,2.4999687836487046,1.4754497308103773,2.7320508075688728,0."
    "2812499999999996,ok,\n",
    "{\"kind\":\"male\",\"edge\":\"top\",\"width\":2.0528,\"angle\":60,\"pin\":0.375,\"height\":0."
    "5,\"measurement\":2.4999687836487046,\"other_width\":1.4754497308103773,\"pin_factor\":2."
    "7320508075688728,\"contact_height\":0.2812499999999996,\"pin_check\":\"ok\",\"pin_limit\":"
    "null}\n"};
// dovetail-target -f -b 2.0528 -p 0.25
const record target_female_bottom{
    "female,bottom,2.0528,60,0.25,0.5,1.3697872981077817,1.4754497308103773,2.7320508075688728,0."
    "18749999999999975,ok,\n",
    "{\"kind\":\"female\",\"edge\":\"bottom\",\"width\":2.0528,\"angle\":60,\"pin\":0.25,"
    "\"height\":0.5,\"measurement\":1.3697872981077817,\"other_width\":1.4754497308103773,\"pin_"
    "factor\":2.7320508075688728,\"contact_height\":0.18749999999999975,\"pin_check\":\"ok\",\"pin_"
    "limit\":null}\n"};
// dovetail-target -m -t 2.0528 -p 0.7
const record target_too_large{
    "male,top,2.0528,60,0.7,0.5,3.387885296108588,1.4754497308103773,2.7320508075688728,0."
    "5249999999999992,too-large,0.6666666666666675\n",
    "{\"kind\":\"male\",\"edge\":\"top\",\"width\":2.0528,\"angle\":60,\"pin\":0.7,\"height\":0.5,"
    "\"measurement\":3.387885296108588,\"other_width\":1.4754497308103773,\"pin_factor\":2."
    "7320508075688728,\"contact_height\":0.5249999999999992,\"pin_check\":\"too-large\",\"pin_"
    "limit\":0.6666666666666675}\n"};
// dovetail-target -m -b 1.4755 -p 0.2
const record target_too_small{
    "male,bottom,1.4755,60,0.2,0.5,2.0219101615137745,2.052850269189623,2.7320508075688728,0."
    "1499999999999998,too-small,0.21132486540518636\n",
    "{\"kind\":\"male\",\"edge\":\"bottom\",\"width\":1.4755,\"angle\":60,\"pin\":0.2,\"height\":0."
    "5,\"measurement\":2.0219101615137745,\"other_width\":2.052850269189623,\"pin_factor\":2."
    "7320508075688728,\"contact_height\":0.1499999999999998,\"pin_check\":\"too-small\",\"pin_"
    "limit\":0.21132486540518636}\n"};
// dovetail-target -f -b 2.0528
const record target_default_female_bottom{
    "female,bottom,2.0528,60,0.375,0.5,1.0282809471616727,1.4754497308103773,2.7320508075688728,0."
    "2812499999999996,ok,\n",
    "{\"kind\":\"female\",\"edge\":\"bottom\",\"width\":2.0528,\"angle\":60,\"pin\":0.375,"
    "\"height\":0.5,\"measurement\":1.0282809471616727,\"other_width\":1.4754497308103773,\"pin_"
    "factor\":2.7320508075688728,\"contact_height\":0.2812499999999996,\"pin_check\":\"ok\",\"pin_"
    "limit\":null}\n"};

std::string csv_rows(std::initializer_list<const record*> records) {
    std::string rows;
    for (const record* r : records) {
        rows += r->csv;
    }
    return rows;
}

std::string json_lines(std::initializer_list<const record*> records) {
    std::string lines;
    for (const record* r : records) {
        lines += r->json;
    }
    return lines;
}

// The report the dialogue gives for `answers`, without the empty line
// before it.
std::string dialogue_report(const std::string& dialogue, const std::string& answers) {
    const std::string out = program_runner::run_through_pipes({dialogue}, answers).out;
    const std::size_t report = out.find("\nDovetail angle = ");
    if (report == std::string::npos) {
        ADD_FAILURE() << "the dialogue gave no report for " << answers;
        return "";
    }
    return out.substr(report + 1);
}

// The kinds of case, each a line of the tables below.
using arguments = std::vector<std::string>;

// Refused as a whole: the GNU message and hint, status 2.
command_case refused(const std::string& program, std::string name, arguments args,
                     const std::string& message) {
    return {std::move(name),
            std::move(args),
            "",
            2,
            "",
            program + ": " + message + "\nTry '" + program + " --help'.\n"};
}

// Ending with `status` and the message `err`, nothing on stdout.
command_case failing(std::string name, arguments args, int status, std::string err) {
    return {std::move(name), std::move(args), "", status, "", std::move(err)};
}

// Reporting `out`, status 0.
command_case reporting(std::string name, arguments args, std::string out) {
    return {std::move(name), std::move(args), "", 0, std::move(out), ""};
}

// A batch: its report and its messages; status 1 when there are messages.
command_case batch(std::string name, arguments args, std::string out, std::string err,
                   std::string input = "") {
    const int status = err.empty() ? 0 : 1;
    return {std::move(name), std::move(args), std::move(input),
            status,          std::move(out),  std::move(err)};
}

}  // namespace

batch_folder::batch_folder() {
    char name[] = "/tmp/dovetail-batches-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    path_ = name;
    for (const auto& [file, text] : batch_files) {
        const std::string path = path_ + "/" + file;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
            ADD_FAILURE() << "cannot write " << path;
        }
        if (out != nullptr) {
            std::fclose(out);
        }
        files_.push_back(path);
    }
}

batch_folder::~batch_folder() {
    for (const std::string& file : files_) {
        unlink(file.c_str());
    }
    if (!path_.empty()) {
        rmdir(path_.c_str());
    }
}

std::vector<command_case> dovetail_cases(const std::string& dialogue) {
    const std::string p = "dovetail";
    const std::string version = version_text(p);
    const std::string angle_0 =
        "dovetail: a dovetail angle of 0 deg gives no dovetail (its widths are not finite)\n";
    const std::string& header = dovetail_csv_header;
    const std::string parts_rows = csv_rows({&male_defaults, &at_45, &at_30, &female_defaults});
    const std::string parts_lines = json_lines({&male_defaults, &at_45, &at_30, &female_defaults});
    const std::string parts_errors =
        "dovetail: parts.csv:6: column kind: not m, f, male or female: 'x'\n"
        "dovetail: parts.csv:7: column angle: not a number: 'o.25'\n"
        "dovetail: parts.csv:8: column pin: not a number: '1,5'\n"
        "dovetail: parts.csv:9: a dovetail angle of 0 deg gives no dovetail "
        "(its widths are not finite)\n"
        "dovetail: parts.csv:10: 2 fields, but the header has 5\n"
        "dovetail: parts.csv:11: text after a closing quote\n"
        "dovetail: parts.csv:12: column angle: not a number: '1e400'\n"
        "dovetail: parts.csv:13: column pin: not a number: 'inf'\n";
    const std::string typed_45 = dialogue_report(dialogue, "f45\n0.25\n0.3\n1.5\n");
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
        refused(p, "a missing value, abbreviated", {"--male", "--pi"},
                "option '--pin' requires an argument"),
        refused(p, "a missing value of a letter", {"-m", "-p"},
                "option requires an argument -- 'p'"),
        refused(p, "a value where none belongs", {"--male=3"},
                "option '--male' doesn't allow an argument"),
        refused(p, "an ambiguous abbreviation", {"--m"},
                "option '--m' is ambiguous; possibilities: '--male' '--measurement'"),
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
        failing("a decimal comma", {"-m", "-p", "1,5"}, 2,
                "dovetail: --pin: not a number: '1,5'\n"),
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
                  {"--fem", "--angle=30", "--angle=45", "--pin=0.25", "--hei", "0.3", "--meas=1.5"},
                  typed_45),
        reporting("letters together, values attached", {"-fa45", "-p0.25", "-H.3", "-M", "+1.5"},
                  typed_45),
        reporting("an angle of 180", {"-m", "-a", "180"},
                  dialogue_report(dialogue, "m180\n\n\n\n")),
        reporting("text asked for", {"-m", "-o", "text"}, dialogue_report(dialogue, "m\n\n\n\n")),
        reporting("csv", {"-m", "-o", "csv"}, header + male_defaults.csv),
        reporting("json", {"-f", "--output=json"}, female_defaults.json),
        reporting("json, every input",
                  {"-f", "-a", "45", "-p", "0.25", "-H", "0.3", "-M", "1.5", "-o", "json"},
                  at_45.json),
        failing("an angle of 0", {"-m", "-a", "0"}, 1, angle_0),
        failing("an angle of 0, csv: not even the header", {"-m", "-a", "0", "-o", "csv"}, 1,
                angle_0),
        failing("a pin too large for a double", {"-m", "-p", "1e308"}, 1,
                "dovetail: the inputs give no dovetail (its widths are not finite)\n"),
        // Batches.
        batch("good rows and bad ones", {"--batch", "parts.csv"}, header + parts_rows,
              parts_errors),
        batch("the same as JSON Lines", {"--batch", "parts.csv", "--output", "json"}, parts_lines,
              parts_errors),
        batch("the file named before the option", {"parts.csv", "--batch", "-o", "json"},
              parts_lines, parts_errors),
        batch("some columns in another order and case", {"--batch", "subset.csv"},
              header + subset_male.csv + subset_female.csv, ""),
        batch("from stdin", {"--batch"}, header + subset_male.csv + subset_female.csv, "",
              subset_csv),
        batch("from stdin named -", {"--batch", "-", "-o", "json"},
              subset_male.json + subset_female.json, "", subset_csv),
        batch("from stdin, a bad row named -", {"--batch"}, header,
              "dovetail: -:2: column measurement: not a number: 'q'\n",
              dovetail_header + "\nm,60,0.375,0.5,q\n"),
        batch("an empty input: the header alone", {"--batch", "empty.csv"}, header, ""),
        batch("an empty input as JSON Lines: nothing", {"--batch", "empty.csv", "-o", "json"}, "",
              ""),
        batch("an unclosed quote", {"--batch", "unclosed.csv"}, header + male_defaults.csv,
              "dovetail: unclosed.csv:3: a quoted field is not closed\n"),
        failing("an unknown column", {"--batch", "unknown.csv"}, 2,
                "dovetail: unknown.csv:1: unknown column 'widht' (the columns are kind, angle, "
                "pin, height, measurement)\n"),
        failing("a column named twice, in another case", {"--batch", "twice.csv"}, 2,
                "dovetail: twice.csv:1: column pin is named twice\n"),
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

std::vector<command_case> target_cases(const std::string& dialogue) {
    const std::string p = "dovetail-target";
    const std::string& header = target_csv_header;
    const record& male_defaults = target_male_defaults;
    const record& female_bottom_row = target_female_bottom;
    const record& too_large = target_too_large;
    const record& too_small = target_too_small;
    const std::string batch_errors =
        "dovetail-target: target.csv:6: column edge: not t, b, top or bottom: 'x'\n"
        "dovetail-target: target.csv:7: a dovetail angle of 0 deg gives no dovetail "
        "(its results are not finite)\n"
        "dovetail-target: target.csv:8: column width: not a number: ''\n";
    return {
        reporting("--version", {"--version"}, version_text(p)),
        refused(p, "an unknown option", {"--measurement=2"},
                "unrecognized option '--measurement=2'"),
        refused(p, "no drawn width", {"-m"}, "give --top or --bottom"),
        refused(p, "no kind", {"--top", "2"}, "give --male or --female"),
        refused(p, "both widths", {"-m", "--top", "2", "--bottom", "1"},
                "--bottom cannot be used with --top"),
        refused(p, "a missing width", {"-m", "--bottom"}, "option '--bottom' requires an argument"),
        failing("a width that is no number", {"-f", "-b", "2,05"}, 2,
                "dovetail-target: --bottom: not a number: '2,05'\n"),
        reporting("male, top, every default", {"--male", "--top", "2.0528"},
                  dialogue_report(dialogue, "mt\n\n\n\n")),
        reporting("female, bottom, typed",
                  {"-f", "-b", "1.9", "-a", "55", "-p", "0.25", "-H", "0.4"},
                  dialogue_report(dialogue, "fb55\n0.25\n0.4\n1.9\n")),
        reporting("a pin too large", {"-m", "-t", "2.0528", "-p", "0.7"},
                  dialogue_report(dialogue, "mt60\n0.7\n\n2.0528\n")),
        reporting("a pin too small", {"-m", "-b", "1.4755", "-p", "0.2"},
                  dialogue_report(dialogue, "mb60\n0.2\n\n1.4755\n")),
        reporting("csv", {"-m", "-t", "2.0528", "-o", "csv"}, header + male_defaults.csv),
        reporting("json, a pin too large", {"-m", "-t", "2.0528", "-p", "0.7", "-o", "json"},
                  too_large.json),
        failing("an angle of 0", {"-f", "-t", "2", "-a", "0"}, 1,
                "dovetail-target: a dovetail angle of 0 deg gives no dovetail "
                "(its results are not finite)\n"),
        batch("a batch", {"--batch", "target.csv"},
              header + male_defaults.csv + female_bottom_row.csv + too_large.csv + too_small.csv,
              batch_errors),
        batch("a batch as JSON Lines", {"--batch", "-o", "json", "target.csv"},
              male_defaults.json + female_bottom_row.json + too_large.json + too_small.json,
              batch_errors),
        batch("a batch without widths takes the dialogue's", {"--batch", "target_defaults.csv"},
              header + male_defaults.csv + target_default_female_bottom.csv, ""),
        failing("a batch without an edge", {"--batch", "target_noedge.csv"}, 2,
                "dovetail-target: target_noedge.csv:1: the header names no column edge\n"),
        failing("a batch with dovetail's columns", {"--batch", "subset.csv"}, 2,
                "dovetail-target: subset.csv:1: unknown column 'Measurement' (the columns are "
                "kind, edge, width, angle, pin, height)\n"),
    };
}

}  // namespace command_line_cases
