// Fuzz target for the whole dialogue: any bytes as the keys and answer lines
// of one run, with the console layer faked.
//
// Checks that the run ends, and ends one of two ways: status 0 after the
// title and the six report lines with nothing on stderr, or status 1 with one
// clear message on stderr and no report. Every rejected key sounds one tone,
// and the speaker is off at the end.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogue.h"
#include "fuzz_console.h"
#include "stdio_capture.h"

namespace {

using fuzz::fail;

constexpr std::string_view title = "DOVETAIL MEASUREMENTS\n\n";
constexpr std::string_view retry = "error, try again\n";

// The report's six lines: the text before each value and the text after it.
constexpr std::string_view report_lines[6][2] = {
    {"Dovetail angle = ", " deg"},
    {"Pin diameter = ", ""},
    {"Measurement across pins = ", ""},
    {"Height of dovetail = ", ""},
    {"Measurement across top of dovetail = ", ""},
    {"Measurement across bottom of dovetail = ", ""},
};

// True when the text is what "%.4lf" makes of a finite number.
bool is_four_decimals(std::string_view text)
{
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == 0 || point == std::string_view::npos || text.size() != point + 5) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != point && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Checks that the output ends with the last prompt, an empty line and the
// six report lines.
void check_report(std::string_view out)
{
    std::size_t start = out.size();
    for (int newlines = 0; newlines < 7 && start > 0; ) {
        if (out[--start] == '\n') ++newlines;
    }
    // The last prompt, then the empty line (the answer's Enter is not echoed).
    if (start < 4 || out.substr(start - 4, 5) != "] ? \n") {
        fail("the report does not follow the last prompt and an empty line", out);
    }
    std::string_view rest = out.substr(start + 1);
    for (const auto& line : report_lines) {
        const std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        if (text.substr(0, line[0].size()) != line[0]) fail("a report line is missing", out);
        text.remove_prefix(line[0].size());
        if (text.size() < line[1].size() || text.substr(text.size() - line[1].size()) != line[1]) {
            fail("a report line ends wrongly", out);
        }
        text.remove_suffix(line[1].size());
        if (!is_four_decimals(text)) fail("a report value is not a finite number to four decimals", out);
        rest.remove_prefix(end + 1);
    }
}

// Counts the occurrences of a text.
long occurrences(std::string_view text, std::string_view part)
{
    long n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::reset_console();
    fuzz::StdioCapture io(data, size);
    const int status = dovetail::run();
    const std::string out(io.out());
    const std::string err(io.err());
    const fuzz::ConsoleRecord& console = fuzz::console_record();

    if (out.substr(0, title.size()) != title) fail("the run does not start with the title", out);
    if (occurrences(out, title) != 1) fail("the title is written more than once", out);
    if (occurrences(out, retry) != console.tones_started) {
        fail("rejected keys and tones do not pair up", out);
    }
    if ((console.port_61h & 0x03) != 0) fail("the speaker is left on", out);
    if (console.keys_read > static_cast<long>(size) + 1) fail("keys read past the end of input", out);

    if (status == 0) {
        if (!err.empty()) fail("a run with status 0 wrote to stderr", err);
        check_report(out);
    } else if (status == 1) {
        if (err.size() < 12 || err.substr(0, 10) != "dovetail: " || err.back() != '\n' ||
            occurrences(err, "\n") != 1) {
            fail("a run with status 1 has no one-line message on stderr", err);
        }
        if (out.find(report_lines[5][0]) != std::string::npos) {
            fail("a run with status 1 printed a report", out);
        }
    } else {
        fail("the run returned a status other than 0 or 1", std::to_string(status));
    }
    return 0;
}
