// The command line: options read with getopt_long, --help and --version,
// one-shot runs, and the batch's start. getopt_long's own messages are off
// (opterr = 0), and the GNU-form messages are written here, the same on
// Linux and Windows.
// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "checks.h"
#include "diagnostics.h"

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
// their letters, or past 256 when they have none.
constexpr int batch_key = 256;
constexpr int first_unlettered_key = 257;
constexpr option common_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"output", required_argument, nullptr, 'o'},
    {"batch", optional_argument, nullptr, batch_key},
};

// An option of a one-shot run, from the program's table: it sets the input
// `word_input` to `word`, the input `value_input` to its argument, or both
// (--top W gives the edge and the width).
struct input_option {
    const char* name;
    int key;
    std::size_t word_input;
    const char* word;
    std::size_t value_input;
    const char* argument;
    const char* help;
    const input_row* row;  // the row of the input it sets a value of
};

// Whether one of the program's choices sets the input: then it has no
// option of its own (--top=WIDTH sets the width).
bool set_by_a_choice(const calculator& calc, const input_row& row) {
    for (const input_row& other : calc.inputs) {
        for (const choice& c : other.choices) {
            if (c.value_input == row.id) {
                return true;
            }
        }
    }
    return false;
}

// Every option the table gives, in the table's order: a word input's
// choices, and every other input's own option, unless a choice sets it.
std::vector<input_option> input_options(const calculator& calc) {
    std::vector<input_option> options;
    int unlettered = first_unlettered_key;
    const auto key_of = [&](char letter) { return letter != no_letter ? letter : unlettered++; };
    for (const input_row& row : calc.inputs) {
        if (row.choices.size > 0) {
            for (const choice& c : row.choices) {
                const input_row* valued =
                    c.value_input == no_input ? nullptr : &calc.inputs[c.value_input];
                options.push_back({c.word, key_of(c.letter), row.id, c.word, c.value_input,
                                   c.argument, c.help, valued});
            }
        } else if (!set_by_a_choice(calc, row)) {
            options.push_back({row.name, key_of(row.letter), no_input, nullptr, row.id,
                               row.argument, row.help, &row});
        }
    }
    return options;
}

// What the command line asks for.
struct command {
    input_texts texts{};
    const input_option* set_by[max_inputs] = {};  // the option that gave each input
    const input_option* first_input = nullptr;
    std::optional<report_form> form;
    bool batch = false;
    const char* batch_file = nullptr;  // --batch=FILE
};

// getopt_long's table: the common options, the program's, and the end.
std::vector<option> long_options(const std::vector<input_option>& inputs) {
    std::vector<option> options(std::begin(common_options), std::end(common_options));
    for (const input_option& o : inputs) {
        options.push_back(
            {o.name, o.value_input == no_input ? no_argument : required_argument, nullptr, o.key});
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
    error(message + "\nTry '" + calc.program + " --help'.");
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

// The long option the user wrote last, as written: the word before its
// argument, when the argument came as a word of its own.
const char* written_option(char** argv) {
    const char* last = argv[optind - 1];
    if (optarg == last && optind >= 2) {
        return argv[optind - 2];
    }
    return last;
}

// Whether the user abbreviated `o` to a whole word of its name: --measurement
// for --measurement-tolerance names another program's option, or a slip,
// far more likely than this one, so it is not taken for it.
bool stops_at_a_word(const option& o, int argc, char** argv) {
    if (optind > argc || optind < 1) {
        return false;
    }
    const char* written = written_option(argv);
    if (std::strncmp(written, "--", 2) != 0) {
        return false;
    }
    const std::size_t length = std::strcspn(written + 2, "=");
    return length < std::strlen(o.name) && o.name[length] == '-';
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
    for (std::size_t input : {o.word_input, o.value_input}) {
        if (input == no_input) {
            continue;
        }
        if (cmd.set_by[input] != nullptr && cmd.set_by[input] != &o) {
            return false;
        }
        cmd.set_by[input] = &o;
        cmd.texts[input] = input == o.word_input ? o.word : argument;
    }
    if (cmd.first_input == nullptr) {
        cmd.first_input = &o;
    }
    return true;
}

// "--male or --female": the options that give input `input`.
std::string options_for(const std::vector<input_option>& options, std::size_t input) {
    std::string names;
    for (const input_option& o : options) {
        if (o.word_input == input) {
            names += (names.empty() ? "--" : " or --") + std::string(o.name);
        }
    }
    return names;
}

void print_version(const calculator& calc) {
    std::printf(
        "%s %s\n"
        "Copyright (C) 2026 The dovetail developers.\n"
        "License MIT: <https://opensource.org/licenses/MIT>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n",
        calc.program, DOVETAIL_VERSION);
}

// "(default 0.5)", or "(default 2.5 male, 1.0283 female)" when the kinds
// differ.
std::string default_text(const input_row& row) {
    if (row.required || std::isnan(row.male_default)) {
        return "";
    }
    char text[96];
    if (row.male_default == row.female_default) {
        std::snprintf(text, sizeof text, "(default %g)", row.male_default);
    } else {
        std::snprintf(text, sizeof text, "(default %g male, %g female)", row.male_default,
                      row.female_default);
    }
    return text;
}

// One option of --help: its names in 28 columns, then its help and its
// default, each part wrapped at blanks within 80 columns under the help's
// first column, the default kept whole on a line of its own where it does
// not fit beside the help.
void print_option(std::string names, const std::string& help, const std::string& defaults) {
    constexpr std::size_t help_column = 28;
    constexpr std::size_t width = 80;
    if (names.size() + 2 > help_column) {
        std::printf("%s\n", names.c_str());
        names.clear();
    }
    std::string line = names;
    const auto add = [&](const std::string& words) {
        for (std::size_t start = 0; start < words.size();) {
            std::size_t end = words.find(' ', start);
            end = end == std::string::npos ? words.size() : end;
            const std::string word = words.substr(start, end - start);
            const bool fresh = line.size() <= help_column;
            if (!fresh && line.size() + 1 + word.size() > width) {
                std::printf("%s\n", line.c_str());
                line.clear();
            }
            if (line.size() < help_column) {
                line.resize(help_column, ' ');
            } else {
                line += ' ';
            }
            line += word;
            start = end + 1;
        }
    };
    add(help);
    if (!defaults.empty() && line.size() + 1 + defaults.size() > width) {
        std::printf("%s\n", line.c_str());
        line.clear();
    }
    if (!defaults.empty()) {
        line.resize(std::max(line.size(), help_column - 1), ' ');
        line += ' ' + defaults;
    }
    std::printf("%s\n", line.c_str());
}

// The help: the usage lines, the description, each input's options from
// the table, the options both programs share, and what a batch reads.
void print_help(const calculator& calc, const std::vector<input_option>& options) {
    const std::string usage = calc.usage;
    for (std::size_t start = 0, line = 0; start < usage.size(); ++line) {
        const std::size_t end = usage.find('\n', start);
        std::printf("%s%s\n",
                    line == 0 ? "Usage: " : "  or:  ", usage.substr(start, end - start).c_str());
        start = end + 1;
    }
    std::printf("%s\n", calc.description);
    for (const input_option& o : options) {
        std::string names = "  ";
        names += o.key < batch_key ? std::string("-") + static_cast<char>(o.key) + ", " : "    ";
        names += std::string("--") + o.name;
        const bool own_value = o.word_input == no_input;
        if (o.value_input != no_input) {
            names += std::string("=") + (own_value ? o.row->argument : o.argument);
        }
        print_option(names, o.help, own_value && o.row != nullptr ? default_text(*o.row) : "");
    }
    std::printf(
        "  -o, --output=FORM         text (the report's lines, the default), csv or json\n"
        "      --batch[=FILE]        one dovetail for each CSV row of FILE, or of\n"
        "                            standard input when FILE is - or not given;\n"
        "                            writes CSV, or JSON Lines with --output=json\n"
        "  -h, --help                show this help and exit\n"
        "  -V, --version             show the version and exit\n"
        "\n"
        "A batch's header names its columns, in any order and any case:\n");
    // The columns, as many to a line as fit in 80 columns.
    std::string line = " ";
    for (std::size_t i = 0; i < calc.inputs.size; ++i) {
        const std::string column = column_name(calc.inputs[i]) +
                                   (calc.inputs[i].required ? " (needed)" : "") +
                                   (i + 1 < calc.inputs.size ? "," : ".");
        if (line.size() + 1 + column.size() > 80) {
            std::printf("%s\n", line.c_str());
            line = " ";
        }
        line += " " + column;
    }
    std::printf("%s\n", line.c_str());
    std::printf(
        "A column not named takes its default; other columns pass through, first.\n"
        "The separator is the header's: a comma, a semicolon or a tab. Every row gives\n"
        "one record, in order; a row that cannot be reported carries its problem.\n"
        "\n"
        "Exit status: 0 when all is reported; 1 when the inputs or results are no real\n"
        "dovetail, a batch row failed or the output could not be written; 2 when the\n"
        "command line or a batch's header cannot be used.\n"
        "\n"
        "Examples:\n"
        "%s"
        "\n"
        "All lengths are in one unit, whichever you work in, unless --unit names it;\n"
        "the angle is in degrees.\n"
        "Full documentation: man %s\n",
        calc.examples, calc.program);
}

// One dovetail from the options, reported on stdout.
int run_one_shot(const calculator& calc, const std::vector<input_option>& options,
                 const command& cmd) {
    for (const input_row& row : calc.inputs) {
        if (row.required && !cmd.texts[row.id]) {
            return usage_error(calc, "give " + options_for(options, row.id) +
                                         (cmd.first_input == nullptr ? ", or --batch" : ""));
        }
    }
    const outcome failure =
        calc.report(cmd.texts, {stdout, cmd.form.value_or(report_form::text), true});
    switch (failure.why) {
    case outcome::reason::none: return report_findings(failure.found);
    case outcome::reason::no_dovetail: error(failure.message); return 1;
    case outcome::reason::refused: error(failure.message); return 2;
    case outcome::reason::unreadable: break;
    }
    error(std::string("--") + cmd.set_by[failure.input]->name + ": " + failure.problem + ": '" +
          quoted(cmd.texts[failure.input].value_or("")) + "'");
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
int start_batch(const calculator& calc, const command& cmd, const std::vector<const char*>& files) {
    if (cmd.first_input != nullptr) {
        return usage_error(
            calc, std::string("--") + cmd.first_input->name + " cannot be used with --batch");
    }
    if (files.size() > 1) {
        return usage_error(calc, "unexpected argument '" + quoted(files[1]) + "'");
    }
    const report_form form = cmd.form.value_or(report_form::csv);
    if (form == report_form::text) {
        return usage_error(calc, "--batch writes csv or json, not text");
    }
    const char* name = files.empty() ? "-" : files[0];
    const bool from_stdin = std::strcmp(name, "-") == 0;
    std::FILE* in = from_stdin ? binary_stdin() : std::fopen(name, "rb");
    if (in == nullptr) {
        error(quoted(name) + ": " + std::strerror(errno));
        return 2;
    }
    const int status = run_batch(calc, in, name, form, stdout);
    if (!from_stdin) {
        std::fclose(in);
    }
    return status;
}

}  // namespace

bool only_a_unit(int argc, char** argv) {
    const char* word = argc == 2 && std::strncmp(argv[1], "--unit=", 7) == 0 ? argv[1] + 7
                       : argc == 3 && std::strcmp(argv[1], "--unit") == 0    ? argv[2]
                                                                             : nullptr;
    return word != nullptr && (equals_in_any_case(word, "in") || equals_in_any_case(word, "mm"));
}

int run_command_line(const calculator& calc, int argc, char** argv) {
    const std::vector<input_option> inputs = input_options(calc);
    const std::vector<option> options = long_options(inputs);
    const std::string letters = short_options(options);
    command cmd;
    opterr = 0;
    optind = 0;  // a full restart in glibc, musl and MinGW alike
    int index = -1;
    for (int key; (key = getopt_long(argc, argv, letters.c_str(), options.data(), &index)) != -1;
         index = -1) {
        if (index >= 0 && stops_at_a_word(options[static_cast<std::size_t>(index)], argc, argv)) {
            return usage_error(calc, "unrecognized option '" + quoted(written_option(argv)) + "'");
        }
        switch (key) {
        case 'h': print_help(calc, inputs); return 0;
        case 'V': print_version(calc); return 0;
        case batch_key:
            cmd.batch = true;
            cmd.batch_file = optarg != nullptr ? optarg : cmd.batch_file;
            break;
        case 'o':
            cmd.form = read_form(optarg);
            if (!cmd.form) {
                error("--output: not text, csv or json: '" + quoted(optarg) + "'");
                return 2;
            }
            break;
        case '?':
        case ':': return usage_error(calc, refusal(options, argv));
        default:
            for (const input_option& o : inputs) {
                if (o.key == key && !set_inputs(cmd, o, optarg)) {
                    const std::size_t input =
                        o.word_input != no_input ? o.word_input : o.value_input;
                    return usage_error(calc, std::string("--") + o.name +
                                                 " cannot be used with --" +
                                                 cmd.set_by[input]->name);
                }
            }
        }
    }
    if (cmd.batch) {
        std::vector<const char*> files(argv + optind, argv + argc);
        if (cmd.batch_file != nullptr) {
            files.insert(files.begin(), cmd.batch_file);
        }
        return start_batch(calc, cmd, files);
    }
    if (optind < argc) {
        return usage_error(calc, "unexpected argument '" + quoted(argv[optind]) + "'");
    }
    return run_one_shot(calc, inputs, cmd);
}

}  // namespace dovetail
