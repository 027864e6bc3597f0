// The Windows dovetail program under Wine as its users meet it: on a console
// (Wine's, shown on a pseudo-terminal) key by key, and through pipes, where
// it must say exactly what the Linux program says.
// SPDX-License-Identifier: MIT
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "program_runner.h"

#include <cerrno>
#include <string>
#include <vector>

#if !defined(DOVETAIL_LINUX_PROGRAM) || !defined(DOVETAIL_WINDOWS_PROGRAM) || \
    !defined(TARGET_LINUX_PROGRAM) || !defined(TARGET_WINDOWS_PROGRAM) || !defined(WINE_PROGRAM)
#error "the Linux and Windows programs and Wine must be named"
#endif

namespace {

using program_runner::exec_command;
using program_runner::lf_line_ends;
using program_runner::now_ms;
using program_runner::patience_ms;
using program_runner::piped_result;
using program_runner::reap;
using program_runner::run_through_pipes;

const std::vector<std::string> windows_program = {WINE_PROGRAM, DOVETAIL_WINDOWS_PROGRAM};
const std::vector<std::string> linux_program = {DOVETAIL_LINUX_PROGRAM};
const std::vector<std::string> windows_target = {WINE_PROGRAM, TARGET_WINDOWS_PROGRAM};
const std::vector<std::string> linux_target = {TARGET_LINUX_PROGRAM};

// ---- Through pipes --------------------------------------------------------

struct comparison_case {
    const char* name;
    bool target;  // the companion dovetail-target, not the calculator
    const char* input;
};

// Both kinds with every default, typed answers after rejected keys, an
// unreadable answer, the ends of the angle's range, input that ends early and
// keys on lines of their own; and the companion program's two questions.
const comparison_case comparison_cases[] = {
    {"male, every default", false, "m\n\n\n\n"},
    {"female, every default", false, "f\n\n\n\n"},
    {"male, typed answers after rejected keys", false, "x?M45\n0.25\n0.75\n3.1\n"},
    {"female, typed answers, one unreadable", false, "q F45.5\n0.3125\nabc\n1.75\n"},
    {"male, angle of 180", false, "m180\n\n\n\n"},
    {"female, angle of 0", false, "f0\n\n\n\n"},
    {"input ends at the question", false, "x"},
    {"input ends in the prompts", false, "m45\n0.25"},
    {"line ends as CR LF", false, "f\r\n30\r\n0.5\r\n0.25\r\n2\r\n"},
    {"the key on a line of its own", false, "m\n45\n0.375\n0.5\n2.5\n"},
    {"rejected keys on lines of their own, the accepted one's ended with CR LF", false,
     "x\n7\nF\r\n45\r\n0.25\r\n\r\n1.5\r\n"},
    {"target: male, top width, every default", true, "mt\n\n\n\n"},
    {"target: female, bottom width after a rejected key, typed", true, "fxB55\n0.25\n0.4\n1.9\n"},
    {"target: a pin far too large", true, "mt60\n5\n\n\n"},
    {"target: input ends at the second question", true, "m"},
    {"target: each key on a line of its own", true, "m\nt\n45\n\n\n\n"},
    {"target: a lone CR after the kind is a key of its own", true, "f\rb\n\n\n\n\n"},
};

TEST(WindowsProgramThroughPipes, SaysWhatTheLinuxProgramSays) {
    for (const comparison_case& c : comparison_cases) {
        SCOPED_TRACE(c.name);
        const piped_result on_linux =
            run_through_pipes(c.target ? linux_target : linux_program, c.input);
        const piped_result on_windows =
            run_through_pipes(c.target ? windows_target : windows_program, c.input);
        EXPECT_EQ(lf_line_ends(on_windows.out), on_linux.out);
        EXPECT_EQ(lf_line_ends(on_windows.err), on_linux.err);
        ASSERT_TRUE(WIFEXITED(on_linux.status));
        ASSERT_TRUE(WIFEXITED(on_windows.status));
        EXPECT_EQ(WEXITSTATUS(on_windows.status), WEXITSTATUS(on_linux.status));
    }
}

// ---- On the console -------------------------------------------------------

// The program on Wine's console, which Wine shows on a pseudo-terminal of
// 80 by 25 cells and feeds from the keys typed into it.
class console_session {
public:
    console_session() {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            exec_command(windows_program);
        }
    }
    console_session(const console_session&) = delete;
    console_session& operator=(const console_session&) = delete;
    ~console_session() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) {
            close(terminal_);
        }
    }

    bool started() const { return pid_ > 0; }

    // Types keys as the user does, all at once.
    void type(const std::string& keys) {
        if (write(terminal_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
            ADD_FAILURE() << "the keys could not be typed";
        }
    }

    // Reads what the console shows until its text holds `text`; false if it
    // never does.
    bool wait_for(const std::string& text) {
        const long long deadline = now_ms() + patience_ms;
        while (shown().find(text) == std::string::npos) {
            if (now_ms() > deadline || !read_some(100)) {
                return false;
            }
        }
        return true;
    }

    // Waits until Wine's console has taken the terminal over from its line
    // discipline, which would otherwise echo what is typed before that.
    bool wait_for_console_input() {
        const long long deadline = now_ms() + patience_ms;
        termios mode{};
        while (tcgetattr(terminal_, &mode) == 0 && (mode.c_lflag & (ECHO | ICANON)) != 0) {
            if (now_ms() > deadline || !read_some(10)) {
                return false;
            }
        }
        return true;
    }

    // Reads to the end of the run; returns its status.
    int finish() {
        const long long deadline = now_ms() + patience_ms;
        while (now_ms() < deadline && read_some(100)) {
        }
        ended_ = true;
        return reap(pid_, deadline);
    }

    // Everything written to the terminal.
    const std::string& raw() const { return raw_; }

    // The text shown, without the terminal's control sequences and carriage
    // returns: what the user reads, line by line.
    std::string shown() const {
        std::string text;
        for (std::size_t i = 0; i < raw_.size(); ++i) {
            if (raw_[i] == '\x1b') {
                i = end_of_sequence(i);
            } else if (raw_[i] != '\r') {
                text += raw_[i];
            }
        }
        return text;
    }

    // The index of the last character of the control sequence at `start`.
    std::size_t end_of_sequence(std::size_t start) const {
        std::size_t i = start + 1;
        if (i < raw_.size() && raw_[i] == '[') {
            ++i;
            while (i < raw_.size() && !(raw_[i] >= 0x40 && raw_[i] <= 0x7E)) {
                ++i;
            }
        }
        return i;
    }

private:
    // Reads what is there within `wait_ms`; false once the terminal is closed.
    bool read_some(int wait_ms) {
        pollfd fd = {terminal_, POLLIN, 0};
        if (poll(&fd, 1, wait_ms) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t n = read(terminal_, buffer, sizeof buffer);
        if (n <= 0) {
            return errno == EINTR;
        }
        raw_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int terminal_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string raw_;
};

const std::string title = "DOVETAIL MEASUREMENTS\n\n";
const std::string question = "(M)ale or (F)emale dovetail ? ";
// Wine's Beep rings the terminal's bell.
const std::string retry = "\aerror, try again\n";
const std::vector<std::string> male_prompts = {
    "Dovetail angle [60 deg] ? ", "Pin diameter [0.375] ? ", "Height of dovetail [0.5] ? ",
    "Measurement across pins [2.5] ? "};
const std::vector<std::string> female_prompts = {
    "Dovetail angle [60 deg] ? ", "Pin diameter [0.375] ? ", "Depth of dovetail [0.5] ? ",
    "Measurement between pins [1.0283] ? "};

// The report the Linux program gives through pipes for the same input.
std::string linux_report(const std::string& input) {
    const std::string out = run_through_pipes(linux_program, input).out;
    const std::size_t report = out.find("\nDovetail angle = ");
    return report == std::string::npos ? "(no report from the Linux program)" : out.substr(report);
}

// The four prompts, each with the answer the console echoes after it.
std::string answered(bool male, const std::vector<std::string>& answers) {
    const std::vector<std::string>& prompts = male ? male_prompts : female_prompts;
    std::string text;
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        text += prompts[i] + answers.at(i) + "\n";
    }
    return text;
}

// The text shown from the title on.
std::string from_title(const console_session& session) {
    const std::string shown = session.shown();
    const std::size_t start = shown.find(title);
    return start == std::string::npos ? shown : shown.substr(start);
}

struct key_case {
    const char* name;
    const char* rejected;  // keys typed before the accepted one
    int rejections;        // the keys among them, each rejected on its own
    char accepted;
};

// Wine's console turns the terminal's key sequences into the key presses of
// a Windows console. A key that _getch gives as two codes, 0 or E0h and a
// scan code (cursor, function and keypad keys, a key with Alt, and under
// Wine also Escape), is one key with one tone, never an answer.
const key_case key_cases[] = {
    {"a lower-case m at once", "", 0, 'm'},
    {"an upper-case F at once", "", 0, 'F'},
    {"a letter, a digit and a space, then f", "x7 ", 3, 'f'},
    {"Enter and Tab, then M", "\r\t", 2, 'M'},
    {"cursor up, then m", "\x1b[A", 1, 'm'},
    {"Right arrow, whose scan code 4Dh is an M, then f", "\x1b[C", 1, 'f'},
    {"the four arrows, then f", "\x1b[A\x1b[B\x1b[C\x1b[D", 4, 'f'},
    {"function keys F1, F5 and F12, then m", "\x1bOP\x1b[15~\x1b[24~", 3, 'm'},
    {"End and Ctrl-End, then f", "\x1b[F\x1b[1;5F", 2, 'f'},
    {"Alt-m, then f", "\x1bm", 1, 'f'},
    {"Escape, then m", "\x1b", 1, 'm'},
};

// Reads the terminal's output up to the title's first letter: the colours
// set, the blanks written in them and the cursor's last move.
TEST(WindowsProgramOnConsole, ClearsTheScreenToYellowOnGreenBeforeTheTitle) {
    console_session session;
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(title + question));
    const std::string& raw = session.raw();
    const std::string colours = "\x1b[93m\x1b[42m";  // bright yellow text, green background
    const std::size_t coloured = raw.find(colours);
    ASSERT_NE(coloured, std::string::npos) << "no yellow on green";
    std::size_t blanks = 0;
    std::string last_move;
    std::size_t i = coloured + colours.size();
    for (;
         i < raw.size() && (raw[i] == ' ' || raw[i] == '\r' || raw[i] == '\n' || raw[i] == '\x1b');
         ++i) {
        if (raw[i] == ' ') {
            ++blanks;
        }
        if (raw[i] != '\x1b') {
            continue;
        }
        const std::size_t end = session.end_of_sequence(i);
        if (raw[end] == 'H') {
            last_move = raw.substr(i, end - i + 1);
        }
        EXPECT_NE(raw[end], 'm') << "the colours change before the title";
        i = end;
    }
    EXPECT_EQ(raw.compare(i, 1, "D"), 0) << "the title does not follow the blank screen";
    EXPECT_GE(blanks, 80u * 25u) << "the screen is not blanked in those colours";
    EXPECT_EQ(last_move, "\x1b[H") << "the title does not start in the top-left cell";
}

// Types the case's rejected keys, then its accepted one, then Enter for
// every prompt, checking the whole dialogue; returns at the first wait that
// fails.
void judge_keys(const key_case& c) {
    console_session session;
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(title + question));
    ASSERT_TRUE(session.wait_for_console_input());
    session.type(c.rejected);
    std::string expected = title;
    for (int i = 0; i < c.rejections; ++i) {
        expected += question + "\n" + retry;
    }
    expected += question;
    ASSERT_TRUE(session.wait_for(expected)) << session.shown();
    session.type(std::string(1, c.accepted));
    expected += "\n";
    // The first prompt shows with no Enter typed after the key.
    ASSERT_TRUE(session.wait_for(expected + male_prompts[0])) << session.shown();
    const bool male = c.accepted == 'm' || c.accepted == 'M';
    session.type("\r\r\r\r");
    EXPECT_EQ(session.finish(), 0);
    EXPECT_EQ(from_title(session), expected + answered(male, {"", "", "", ""}) +
                                       linux_report(male ? "m\n\n\n\n" : "f\n\n\n\n"));
}

TEST(WindowsProgramOnConsole, JudgesEachKeyUnshownAndWithoutEnter) {
    for (const key_case& c : key_cases) {
        SCOPED_TRACE(c.name);
        judge_keys(c);
    }
}

// Line input and echo are back once the key is read, and what the user types
// ahead of the prompts waits for them.
TEST(WindowsProgramOnConsole, EchoesAnswersTypedAheadOfThePrompts) {
    console_session session;
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(title + question));
    ASSERT_TRUE(session.wait_for_console_input());
    session.type("f45\r0.25\rabc\r1.5\r");
    EXPECT_EQ(session.finish(), 0);
    EXPECT_EQ(from_title(session), title + question + "\n" +
                                       answered(false, {"45", "0.25", "abc", "1.5"}) +
                                       linux_report("f45\n0.25\nabc\n1.5\n"));
}

TEST(WindowsProgramOnConsole, CtrlCAtTheQuestionEndsTheRun) {
    console_session session;
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(title + question));
    ASSERT_TRUE(session.wait_for_console_input());
    session.type("\x03");
    session.finish();
    EXPECT_EQ(from_title(session), title + question);
}

}  // namespace
