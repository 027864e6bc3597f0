// The command-line cases of both programs. The expected reports come from
// elsewhere than the code under test: the text report from the program's
// own dialogue, the csv and json records from the geometry library, each
// number written as its shortest round-trip text.
// SPDX-License-Identifier: MIT
#include "command_line_cases.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "geometry.h"
#include "number_text.h"
#include "target_dialogue.h"

#ifndef DOVETAIL_VERSION
#error "DOVETAIL_VERSION must give the project's version"
#endif

namespace command_line_cases {

namespace {

using dovetail::drawn_width;
using dovetail::kind;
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

// ---- The expected records --------------------------------------------------

// One value of a record, as the test expects it written.
struct cell {
    std::string name;
    std::string text;
    bool word;
};

std::string shortest(double value) {
    char text[dovetail::number_text_size];
    return std::string(text, dovetail::write_number(text, value));
}

cell number(const char* name, double value) { return {name, shortest(value), false}; }
cell word(const char* name, const char* text) { return {name, text, true}; }

std::string csv_header(const std::vector<cell>& cells) {
    std::string line;
    for (const cell& c : cells) {
        line += (line.empty() ? "" : ",") + c.name;
    }
    return line + "\n";
}

std::string csv_row(const std::vector<cell>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += (i == 0 ? "" : ",") + cells[i].text;
    }
    return line + "\n";
}

std::string json_line(const std::vector<cell>& cells) {
    std::string line = "{";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string value = cells[i].word           ? "\"" + cells[i].text + "\""
                                  : cells[i].text.empty() ? "null"
                                                          : cells[i].text;
        line += (i == 0 ? "\"" : ",\"") + cells[i].name + "\":" + value;
    }
    return line + "}\n";
}

std::vector<cell> dovetail_record(kind k, double angle, double pin, double height,
                                  double measurement) {
    const dovetail::widths w = dovetail::dovetail_widths(k, angle, pin, height, measurement);
    return {word("kind", k == kind::male ? "male" : "female"),
            number("angle", angle),
            number("pin", pin),
            number("height", height),
            number("measurement", measurement),
            number("top", w.top),
            number("bottom", w.bottom)};
}

std::vector<cell> target_record(kind k, drawn_width given, double width, double angle, double pin,
                                double height) {
    const dovetail::target t = dovetail::target_measurement(k, given, angle, pin, height, width);
    const dovetail::pin_fit fit = dovetail::check_pin(k, angle, pin, height);
    const bool top = given == drawn_width::top;
    return {word("kind", k == kind::male ? "male" : "female"),
            word("edge", top ? "top" : "bottom"),
            number("width", width),
            number("angle", angle),
            number("pin", pin),
            number("height", height),
            number("measurement", t.measurement),
            number("other_width", top ? t.bottom : t.top),
            number("pin_factor", t.pin_factor),
            number("contact_height", t.contact_height),
            word("pin_check", fit.too_large   ? "too-large"
                              : fit.too_small ? "too-small"
                                              : "ok"),
            {"pin_limit",
             fit.too_large   ? shortest(fit.largest)
             : fit.too_small ? shortest(fit.smallest)
                             : "",
             false}};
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
    const std::string version = p + " " + DOVETAIL_VERSION + "\n";
    const std::string angle_0 =
        "dovetail: a dovetail angle of 0 deg gives no dovetail (its widths are not finite)\n";
    const auto male_defaults = dovetail_record(kind::male, 60, 0.375, 0.5, 2.5);
    const auto female_defaults = dovetail_record(kind::female, 60, 0.375, 0.5, 1.0283);
    const auto at_45 = dovetail_record(kind::female, 45, 0.25, 0.3, 1.5);
    const auto at_30 = dovetail_record(kind::male, 30, 0.5, 0.25, 3);
    const auto subset_male = dovetail_record(kind::male, 60, 0.375, 0.5, 2.6);
    const auto subset_female = dovetail_record(kind::female, 60, 0.375, 0.5, 1.1);
    const std::string header = csv_header(male_defaults);
    const std::string parts_rows =
        csv_row(male_defaults) + csv_row(at_45) + csv_row(at_30) + csv_row(female_defaults);
    const std::string parts_lines =
        json_line(male_defaults) + json_line(at_45) + json_line(at_30) + json_line(female_defaults);
    const std::string parts_errors =
        "dovetail: parts.csv:6: column kind: not m, f, male or female: 'x'\n"
        "dovetail: parts.csv:7: column angle: not a number: 'o.25'\n"
        "dovetail: parts.csv:8: column pin: ambiguous: write 1.375 or 1375: '1,375'\n"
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
                  {"--fem", "--angle=30", "--angle=45", "--pin=0.25", "--hei", "0.3", "--meas=1.5"},
                  typed_45),
        reporting("fractions and a decimal comma",
                  {"-f", "-a", "45", "-p", "1/4", "-H", "0,3", "-M", "1 1/2"}, typed_45),
        reporting("letters together, values attached", {"-fa45", "-p0.25", "-H.3", "-M", "+1.5"},
                  typed_45),
        reporting("an angle of 180", {"-m", "-a", "180"},
                  dialogue_report(dialogue, "m180\n\n\n\n")),
        reporting("text asked for", {"-m", "-o", "text"}, dialogue_report(dialogue, "m\n\n\n\n")),
        reporting("csv", {"-m", "-o", "csv"}, header + csv_row(male_defaults)),
        reporting("json", {"-f", "--output=json"}, json_line(female_defaults)),
        reporting("json, every input",
                  {"-f", "-a", "45", "-p", "0.25", "-H", "0.3", "-M", "1.5", "-o", "json"},
                  json_line(at_45)),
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
              header + csv_row(subset_male) + csv_row(subset_female), ""),
        batch("from stdin", {"--batch"}, header + csv_row(subset_male) + csv_row(subset_female), "",
              subset_csv),
        batch("from stdin named -", {"--batch", "-", "-o", "json"},
              json_line(subset_male) + json_line(subset_female), "", subset_csv),
        batch("from stdin, a bad row named -", {"--batch"}, header,
              "dovetail: -:2: column measurement: not a number: 'q'\n",
              dovetail_header + "\nm,60,0.375,0.5,q\n"),
        batch("an empty input: the header alone", {"--batch", "empty.csv"}, header, ""),
        batch("an empty input as JSON Lines: nothing", {"--batch", "empty.csv", "-o", "json"}, "",
              ""),
        batch("an unclosed quote", {"--batch", "unclosed.csv"}, header + csv_row(male_defaults),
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
    const double male_top = dovetail::default_width(kind::male, drawn_width::top);
    const double female_bottom = dovetail::default_width(kind::female, drawn_width::bottom);
    const auto male_defaults = target_record(kind::male, drawn_width::top, 2.0528, 60, 0.375, 0.5);
    const auto female_bottom_row =
        target_record(kind::female, drawn_width::bottom, 2.0528, 60, 0.25, 0.5);
    const auto too_large = target_record(kind::male, drawn_width::top, 2.0528, 60, 0.7, 0.5);
    const auto too_small = target_record(kind::male, drawn_width::bottom, 1.4755, 60, 0.2, 0.5);
    const auto default_male_top =
        target_record(kind::male, drawn_width::top, male_top, 60, 0.375, 0.5);
    const auto default_female_bottom =
        target_record(kind::female, drawn_width::bottom, female_bottom, 60, 0.375, 0.5);
    const std::string header = csv_header(male_defaults);
    const std::string batch_errors =
        "dovetail-target: target.csv:6: column edge: not t, b, top or bottom: 'x'\n"
        "dovetail-target: target.csv:7: a dovetail angle of 0 deg gives no dovetail "
        "(its results are not finite)\n"
        "dovetail-target: target.csv:8: column width: not a number: ''\n";
    return {
        reporting("--version", {"--version"}, p + " " + DOVETAIL_VERSION + "\n"),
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
        reporting("a pin too large", {"-m", "-t", "2.0528", "-p", "0.7"},
                  dialogue_report(dialogue, "mt\n0.7\n\n2.0528\n")),
        reporting("a pin too small", {"-m", "-b", "1.4755", "-p", "0.2"},
                  dialogue_report(dialogue, "mb\n0.2\n\n1.4755\n")),
        reporting("csv", {"-m", "-t", "2.0528", "-o", "csv"}, header + csv_row(male_defaults)),
        reporting("json, a pin too large", {"-m", "-t", "2.0528", "-p", "0.7", "-o", "json"},
                  json_line(too_large)),
        failing("an angle of 0", {"-f", "-t", "2", "-a", "0"}, 1,
                "dovetail-target: a dovetail angle of 0 deg gives no dovetail "
                "(its results are not finite)\n"),
        batch("a batch", {"--batch", "target.csv"},
              header + csv_row(male_defaults) + csv_row(female_bottom_row) + csv_row(too_large) +
                  csv_row(too_small),
              batch_errors),
        batch("a batch as JSON Lines", {"--batch", "-o", "json", "target.csv"},
              json_line(male_defaults) + json_line(female_bottom_row) + json_line(too_large) +
                  json_line(too_small),
              batch_errors),
        batch("a batch without widths takes the dialogue's", {"--batch", "target_defaults.csv"},
              header + csv_row(default_male_top) + csv_row(default_female_bottom), ""),
        failing("a batch without an edge", {"--batch", "target_noedge.csv"}, 2,
                "dovetail-target: target_noedge.csv:1: the header names no column edge\n"),
        failing("a batch with dovetail's columns", {"--batch", "subset.csv"}, 2,
                "dovetail-target: subset.csv:1: unknown column 'Measurement' (the columns are "
                "kind, edge, width, angle, pin, height)\n"),
    };
}

}  // namespace command_line_cases
