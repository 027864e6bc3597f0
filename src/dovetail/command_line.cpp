// The command line: options read with getopt_long, one-shot runs, and the
// batch's start. getopt_long's own messages are off (opterr = 0), and the
// GNU-form messages are written here, the same on Linux and Windows.
// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "number_text.h"
#include "questions.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#ifndef DOVETAIL_VERSION
#error "DOVETAIL_VERSION must give the project's version"
#endif

namespace dovetail {

namespace {

// The options both programs have; a program's own options are keyed by
// their letters.
constexpr int batch_key = 256;
constexpr option common_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"output", required_argument, nullptr, 'o'},
    {"batch", no_argument, nullptr, batch_key},
};

// What the command line asks for.
struct command {
    input_texts texts{};
    const input_option* set_by[max_inputs] = {};  // the option that gave each input
    const input_option* first_input = nullptr;
    std::optional<report_form> form;
    bool batch = false;
};

// getopt_long's table: the common options, the program's, and the end.
std::vector<option> long_options(const calculator& calc) {
    std::vector<option> options(std::begin(common_options), std::end(common_options));
    for (const input_option& o : calc.options) {
        options.push_back({o.name, o.value_column == no_column ? no_argument : required_argument,
                           nullptr, o.letter});
    }
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

// The letters, a colon after each that takes an argument; the leading colon
// tells a missing argument apart from an unknown option.
std::string short_options(const std::vector<option>& options) {
    std::string letters = ":";
    for (const option& o : options) {
        if (o.name != nullptr && o.val < batch_key) {
            letters += static_cast<char>(o.val);
            letters += o.has_arg == required_argument ? ":" : "";
        }
    }
    return letters;
}

int usage_error(const calculator& calc, const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", calc.program, message.c_str(), calc.program);
    return 2;
}

const option* option_with_key(const std::vector<option>& options, int key) {
    for (const option& o : options) {
        if (o.name != nullptr && o.val == key) {
            return &o;
        }
    }
    return nullptr;
}

// The GNU text for an option getopt_long refused. A known option's key is
// in optopt, and then argv[optind - 1] is what the user wrote for it; an
// unknown long option has the key 0, an unknown letter its own.
std::string refusal(const std::vector<option>& options, char** argv) {
    const option* known = option_with_key(options, optopt);
    const char* written = argv[optind - 1];
    const bool long_form = std::strncmp(written, "--", 2) == 0;
    const std::string letter = quoted(std::string(1, static_cast<char>(optopt)));
    if (known == nullptr && optopt != 0) {
        return "invalid option -- '" + letter + "'";
    }
    if (known == nullptr) {
        const std::string name(written + 2, std::strcspn(written + 2, "="));
        std::string matches;
        int count = 0;
        for (const option& o : options) {
            if (o.name != nullptr && std::strncmp(o.name, name.c_str(), name.size()) == 0) {
                matches += std::string(" '--") + o.name + "'";
                ++count;
            }
        }
        if (count > 1) {
            return "option '--" + quoted(name) + "' is ambiguous; possibilities:" + matches;
        }
        return "unrecognized option '" + quoted(written) + "'";
    }
    if (!long_form) {
        return "option requires an argument -- '" + letter + "'";
    }
    if (known->has_arg == no_argument) {
        return std::string("option '--") + known->name + "' doesn't allow an argument";
    }
    return std::string("option '--") + known->name + "' requires an argument";
}

std::optional<report_form> read_form(std::string_view text) {
    if (text == "text") {
        return report_form::text;
    }
    if (text == "csv") {
        return report_form::csv;
    }
    if (text == "json") {
        return report_form::json;
    }
    return std::nullopt;
}

// Sets the inputs an option gives. Two options for one input (--male and
// --female) refuse each other; the same option again replaces its value.
bool set_inputs(command& cmd, const input_option& o, const char* argument) {
    for (std::size_t column : {o.word_column, o.value_column}) {
        if (column == no_column) {
            continue;
        }
        if (cmd.set_by[column] != nullptr && cmd.set_by[column] != &o) {
            return false;
        }
        cmd.set_by[column] = &o;
        cmd.texts[column] = column == o.word_column ? o.word : argument;
    }
    if (cmd.first_input == nullptr) {
        cmd.first_input = &o;
    }
    return true;
}

// "--male or --female": the options that give input `column`.
std::string options_for(const calculator& calc, std::size_t column) {
    std::string names;
    for (const input_option& o : calc.options) {
        if (o.word_column == column) {
            names += (names.empty() ? "--" : " or --") + std::string(o.name);
        }
    }
    return names;
}

void print_version(const calculator& calc) {
    std::printf("%s %s\n", calc.program, DOVETAIL_VERSION);
}

// The options both programs share, and what a batch reads.
void print_help(const calculator& calc) {
    calc.describe();
    std::printf(
        "  -o, --output=FORM         text (the report's lines, the default), csv or json\n"
        "      --batch [FILE]        one dovetail for each CSV row of FILE, or of standard\n"
        "                            input when FILE is - or not given; writes CSV, or\n"
        "                            JSON Lines with --output=json\n"
        "  -h, --help                show this help and exit\n"
        "  -V, --version             show the version and exit\n"
        "\n"
        "A batch's header names its columns, in any order and any case:\n ");
    for (std::size_t i = 0; i < calc.inputs.size; ++i) {
        std::printf("%s %s%s", i == 0 ? "" : ",", calc.inputs[i],
                    i < calc.required_inputs ? " (needed)" : "");
    }
    std::printf(
        ".\n"
        "A column not named takes its default. Blank lines are skipped.\n"
        "\n"
        "Exit status: 0 when all is reported; 1 when the inputs give no dovetail,\n"
        "a batch row failed or the output could not be written; 2 when the command\n"
        "line or a batch's header cannot be used.\n");
}

// One dovetail from the options, reported on stdout.
int run_one_shot(const calculator& calc, const command& cmd) {
    for (std::size_t column = 0; column < calc.required_inputs; ++column) {
        if (!cmd.texts[column]) {
            return usage_error(calc, "give " + options_for(calc, column) +
                                         (cmd.first_input == nullptr ? ", or --batch" : ""));
        }
    }
    const row_failure failure =
        calc.report(cmd.texts, {stdout, cmd.form.value_or(report_form::text), true});
    switch (failure.why) {
    case row_failure::reason::none: return 0;
    case row_failure::reason::no_dovetail:
        return no_dovetail(calc.program, failure.angle, calc.results);
    case row_failure::reason::unreadable: break;
    }
    std::fprintf(stderr, "%s: --%s: %s: '%s'\n", calc.program, cmd.set_by[failure.column]->name,
                 failure.problem.c_str(), quoted(cmd.texts[failure.column].value_or("")).c_str());
    return 2;
}

// Standard input as the bytes that come, so that Windows neither drops the
// CRs nor ends the input at a Ctrl-Z byte.
std::FILE* binary_stdin() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return stdin;
}

// A batch from FILE, or from stdin when FILE is - or not given.
int start_batch(const calculator& calc, const command& cmd, int operands, char** operand) {
    if (cmd.first_input != nullptr) {
        return usage_error(
            calc, std::string("--") + cmd.first_input->name + " cannot be used with --batch");
    }
    if (operands > 1) {
        return usage_error(calc, "unexpected argument '" + quoted(operand[1]) + "'");
    }
    const report_form form = cmd.form.value_or(report_form::csv);
    if (form == report_form::text) {
        return usage_error(calc, "--batch writes csv or json, not text");
    }
    const char* name = operands == 1 ? operand[0] : "-";
    const bool from_stdin = std::strcmp(name, "-") == 0;
    std::FILE* in = from_stdin ? binary_stdin() : std::fopen(name, "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "%s: %s: %s\n", calc.program, quoted(name).c_str(),
                     std::strerror(errno));
        return 2;
    }
    const int status = run_batch(calc, in, name, form, stdout);
    if (!from_stdin) {
        std::fclose(in);
    }
    return status;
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

namespace {

// Whether a batch field names `word` in full or by its first letter, in any
// case: "F", "female" and "Female" all name "female".
bool names_word(std::string_view text, std::string_view word) {
    return equals_in_any_case(text, word) || equals_in_any_case(text, word.substr(0, 1));
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

void input_reader::refuse(std::size_t column, const char* problem) {
    if (!failed()) {
        failure_ = {row_failure::reason::unreadable, column, problem, 0.0};
    }
}

double input_reader::number(std::size_t column, double fallback) {
    if (!texts_[column]) {
        return fallback;
    }
    const number_reading read = read_number(*texts_[column]);
    if (!read.value) {
        refuse(column, read.ambiguous ? ambiguity(*texts_[column]).c_str() : "not a number");
        return fallback;
    }
    return *read.value;
}

dovetail::kind input_reader::kind(std::size_t column) {
    const std::string_view text = texts_[column].value_or("");
    if (names_word(text, "female")) {
        return kind::female;
    }
    if (!names_word(text, "male")) {
        refuse(column, "not m, f, male or female");
    }
    return kind::male;
}

drawn_width input_reader::edge(std::size_t column) {
    const std::string_view text = texts_[column].value_or("");
    if (names_word(text, "bottom")) {
        return drawn_width::bottom;
    }
    if (!names_word(text, "top")) {
        refuse(column, "not t, b, top or bottom");
    }
    return drawn_width::top;
}

int run_command_line(const calculator& calc, int argc, char** argv) {
    const std::vector<option> options = long_options(calc);
    const std::string letters = short_options(options);
    command cmd;
    opterr = 0;
    for (int key;
         (key = getopt_long(argc, argv, letters.c_str(), options.data(), nullptr)) != -1;) {
        switch (key) {
        case 'h': print_help(calc); return 0;
        case 'V': print_version(calc); return 0;
        case batch_key: cmd.batch = true; break;
        case 'o':
            cmd.form = read_form(optarg);
            if (!cmd.form) {
                std::fprintf(stderr, "%s: --output: not text, csv or json: '%s'\n", calc.program,
                             quoted(optarg).c_str());
                return 2;
            }
            break;
        case '?':
        case ':': return usage_error(calc, refusal(options, argv));
        default:
            for (const input_option& o : calc.options) {
                if (o.letter == key && !set_inputs(cmd, o, optarg)) {
                    const std::size_t column =
                        o.word_column != no_column ? o.word_column : o.value_column;
                    return usage_error(calc, std::string("--") + o.name +
                                                 " cannot be used with --" +
                                                 cmd.set_by[column]->name);
                }
            }
        }
    }
    if (cmd.batch) {
        return start_batch(calc, cmd, argc - optind, argv + optind);
    }
    if (optind < argc) {
        return usage_error(calc, "unexpected argument '" + quoted(argv[optind]) + "'");
    }
    return run_one_shot(calc, cmd);
}

}  // namespace dovetail
