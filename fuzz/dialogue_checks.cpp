// Checks shared by the fuzz targets of both programs' dialogues: one run on
// the fuzzer's bytes, judged against a short description of the program.
// SPDX-License-Identifier: MIT
//
// A run ends one of three ways: status 0 after the title, the key questions,
// the prompts and the report, with nothing on stderr but cautions; status 1
// after the same report, with each problem on a line of stderr; or status 1
// with one message line on stderr and no report. Every rejected key sounds one tone
// and writes one retry line, and the speaker is off at the end.
#include "dialogue_checks.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "finding.h"
#include "fuzz_console.h"
#include "stdio_capture.h"

namespace fuzz {

namespace {

constexpr std::string_view retry = "error, try again\n";
// How every prompt ends; the answer's Enter is not echoed, so the last
// prompt is followed at once by the report's empty line.
constexpr std::string_view prompt_end = "] ? ";
constexpr std::string_view last_prompt_end = "] ? \n";

// What the key questions should make of the input. Each key is one byte of
// it, lowered from A to Z only, and an accepted key takes the LF or CR LF
// right after it, so the questions can be replayed here.
struct key_answers {
    std::vector<int> accepted;  // the key each answered question accepted
    long rejected = 0;          // the keys rejected on the way
    long reads = 0;             // the keys read, the read that meets the end included
    bool all_answered = false;
};

// Replays the key questions over the input's leading bytes.
key_answers replay_key_questions(const std::vector<std::string_view>& questions,
                                 const std::uint8_t* data, std::size_t size) {
    key_answers answers;
    std::size_t at = 0;
    for (const std::string_view accepted : questions) {
        for (;;) {
            ++answers.reads;
            if (at == size)
                return answers;
            const int byte = data[at++];
            const int key = byte >= 'A' && byte <= 'Z' ? byte + 32 : byte;
            if (accepted.find(static_cast<char>(key)) != std::string_view::npos) {
                answers.accepted.push_back(key);
                const std::string_view rest(reinterpret_cast<const char*>(data) + at, size - at);
                at += rest.substr(0, 1) == "\n" ? 1 : rest.substr(0, 2) == "\r\n" ? 2 : 0;
                break;
            }
            ++answers.rejected;
        }
    }
    answers.all_answered = true;
    return answers;
}

// True when the text is what "%.4lf" makes of a finite number.
bool is_four_decimals(std::string_view text) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == 0 || point == std::string_view::npos || text.size() != point + 5)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != point && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// Counts the occurrences of a text.
long occurrences(std::string_view text, std::string_view part) {
    long n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Whether any label of the program's report appears in the output.
bool shows_report_line(const program& p, std::string_view out) {
    for (const report_line& line : p.lines) {
        if (out.find(line.male) != std::string_view::npos ||
            out.find(line.female) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Reads the fixed report lines back; the report must follow the last prompt
// and its empty line directly.
report read_report(const program& p, bool male, std::string_view out) {
    const std::size_t last_prompt = out.rfind(last_prompt_end);
    if (last_prompt == std::string_view::npos) {
        fail("the report does not follow the last prompt and an empty line", out);
    }
    std::string_view rest = out.substr(last_prompt + last_prompt_end.size());
    report r{male, {}, {}, out};
    for (const report_line& line : p.lines) {
        double value = 0;
        if (!take_value_line(rest, male ? line.male : line.female, line.after, &value)) {
            fail("a report line is missing, or its value is not a finite number to four decimals",
                 out);
        }
        r.values.push_back(value);
    }
    r.tail = rest;
    return r;
}

// Whether every line of `err` is one of the program's messages, and, when
// `cautions` alone, each a caution.
bool messages_only(const program& p, std::string_view err, bool cautions) {
    const std::string prefix = std::string(p.name) + ": " + (cautions ? "caution: " : "");
    while (!err.empty()) {
        const std::size_t end = err.find('\n');
        if (end == std::string_view::npos || end <= prefix.size() ||
            err.substr(0, prefix.size()) != prefix) {
            return false;
        }
        err.remove_prefix(end + 1);
    }
    return true;
}

// The report, then whatever follows its fixed lines.
void check_report(const program& p, const key_answers& keys, std::string_view out) {
    const report r = read_report(p, keys.accepted.front() == 'm', out);
    if (p.check_tail != nullptr) {
        p.check_tail(r);
    } else if (!r.tail.empty()) {
        fail("the report goes on past its last line", out);
    }
}

// The checks of a run that ended with status 0.
void check_success(const program& p, const key_answers& keys, std::string_view out,
                   std::string_view err) {
    if (!messages_only(p, err, true))
        fail("a run with status 0 wrote to stderr what is no caution", err);
    if (!keys.all_answered)
        fail("a run with status 0 without an answer to every key question", out);
    check_report(p, keys, out);
}

// The checks of a run that ended with status 1: a report and its problems,
// or a message and no report.
void check_failure(const program& p, const key_answers& keys, std::string_view out,
                   std::string_view err) {
    if (err.empty() || !messages_only(p, err, false))
        fail("a run with status 1 has no message lines with the program's name on stderr", err);
    if (shows_report_line(p, out)) {
        if (messages_only(p, err, true))
            fail("a run with status 1 after its report names no problem", err);
        check_report(p, keys, out);
        return;
    }
    if (occurrences(err, "\n") != 1)
        fail("a run with status 1 and no report has more than one message", err);
}

}  // namespace

bool take_value_line(std::string_view& rest, std::string_view before, std::string_view after,
                     double* value) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos)
        return false;
    std::string_view text = rest.substr(0, end);
    if (text.substr(0, before.size()) != before)
        return false;
    text.remove_prefix(before.size());
    if (text.size() < after.size() || text.substr(text.size() - after.size()) != after)
        return false;
    text.remove_suffix(after.size());
    if (!is_four_decimals(text))
        return false;
    *value = std::strtod(std::string(text).c_str(), nullptr);
    rest.remove_prefix(end + 1);
    return true;
}

void check_run(const program& p, const std::uint8_t* data, std::size_t size) {
    const key_answers keys = replay_key_questions(p.questions, data, size);
    reset_console();
    stdio_capture::capture io({reinterpret_cast<const char*>(data), size});
    const int status = p.run();
    const std::string out(io.printed());
    const std::string err(io.errors());
    const ConsoleRecord& console = console_record();

    if (out.substr(0, p.title.size()) != p.title)
        fail("the run does not start with the title", out);
    if (occurrences(out, p.title) != 1)
        fail("the title is written more than once", out);
    if (console.keys_read != keys.reads)
        fail("the keys read are not those the questions need", out);
    if (occurrences(out, retry) != keys.rejected || console.tones_started != keys.rejected) {
        fail("rejected keys, retry lines and tones do not pair up", out);
    }
    if ((console.port_61h & 0x03) != 0)
        fail("the speaker is left on", out);
    if (occurrences(out, prompt_end) != (keys.all_answered ? p.prompts : 0)) {
        fail("the prompts are not those that follow the key questions", out);
    }

    if (status == 0) {
        check_success(p, keys, out, err);
    } else if (status == 1) {
        check_failure(p, keys, out, err);
    } else {
        fail("the run returned a status other than 0 or 1", std::to_string(status));
    }
}

}  // namespace fuzz
