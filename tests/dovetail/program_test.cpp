// The dovetail program as its users meet it: the real binary on a fresh
// pseudo-terminal, played key by key, and the same dialogue through pipes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef DOVETAIL_PROGRAM
#error "DOVETAIL_PROGRAM must name the dovetail binary"
#endif

namespace {

// How long any one wait for the program may take before the test gives up;
// only there so that a fault shows as a failure instead of a hang.
constexpr int patience_ms = 20000;

// ---- What the user sees --------------------------------------------------

const std::string screen_setup = "\x1b[42m\x1b[93m\x1b[2J\x1b[H";
const std::string title = "DOVETAIL MEASUREMENTS\n\n";
const std::string ask_kind = "(M)ale or (F)emale dovetail ? ";
const std::string male_prompts[] = {"Dovetail angle [60 deg] ? ", "Pin diameter [0.375] ? ",
                                    "Height of dovetail [0.5] ? ", "Measurement across pins [2.5] ? "};
const std::string female_prompts[] = {"Dovetail angle [60 deg] ? ", "Pin diameter [0.375] ? ",
                                      "Depth of dovetail [0.5] ? ", "Measurement between pins [1.0283] ? "};
const std::string male_defaults_report =
    "\n"
    "Dovetail angle = 60.0000 deg\n"
    "Pin diameter = 0.3750\n"
    "Measurement across pins = 2.5000\n"
    "Height of dovetail = 0.5000\n"
    "Measurement across top of dovetail = 2.0528\n"
    "Measurement across bottom of dovetail = 1.4755\n";
const std::string female_defaults_report =
    "\n"
    "Dovetail angle = 60.0000 deg\n"
    "Pin diameter = 0.3750\n"
    "Measurement across pins = 1.0283\n"
    "Height of dovetail = 0.5000\n"
    "Measurement across top of dovetail = 1.4755\n"
    "Measurement across bottom of dovetail = 2.0528\n";
const std::string end_of_input_message =
    "dovetail: end of input before the male/female question was answered\n";

// The four prompts, each followed by what the terminal echoes of its answer.
std::string answered(const std::string (&prompts)[4], const std::vector<std::string>& echoes) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        text += prompts[i] + echoes.at(i);
    }
    return text;
}

// The report for a 45 degree dovetail, whose tangents are exact: tan 45 = 1
// gives a flank run equal to the height, tan 22.5 = sqrt 2 - 1 a pin factor
// of 2 + sqrt 2.
std::string report_at_45(bool male, double pin, double height, double measurement) {
    const double sign = male ? -1.0 : 1.0;
    const double bottom = measurement + sign * pin * (2.0 + std::sqrt(2.0));
    const double top = bottom - sign * 2.0 * height;
    char text[512];
    std::snprintf(text, sizeof text,
                  "\nDovetail angle = 45.0000 deg\nPin diameter = %.4f\n"
                  "Measurement across pins = %.4f\nHeight of dovetail = %.4f\n"
                  "Measurement across top of dovetail = %.4f\n"
                  "Measurement across bottom of dovetail = %.4f\n",
                  pin, measurement, height, top, bottom);
    return text;
}

// A terminal turns each line end the program writes into CR LF.
std::string as_on_terminal(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// How a run ended, for messages.
std::string describe(int status) {
    if (WIFEXITED(status)) {
        return "exit status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status));
    }
    return "status " + std::to_string(status);
}

// The ending a case expects: an exit status, or death by a signal.
struct ending {
    int exit_code;
    int signal;
};
constexpr ending exits(int code) { return {code, 0}; }
constexpr ending killed_by(int sig) { return {-1, sig}; }

void expect_ending(int status, ending expected) {
    if (expected.signal != 0) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == expected.signal)
            << "expected death by signal " << expected.signal << ", got " << describe(status);
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected.exit_code)
            << "expected exit status " << expected.exit_code << ", got " << describe(status);
    }
}

// Milliseconds on a monotonic clock, for the patience limits.
long long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// ---- The program on a terminal -------------------------------------------

// What the terminal must be doing when the user acts.
enum class mode { key, line };

// One action of the user, once the program has asked its next question in
// the given mode: keys typed (no Enter unless written), a signal sent, or the
// suspend key followed, once the program has stopped, by the shell's `fg`.
// `prompts` is how many questions the action answers (an arrow key's three
// codes answer three; a suspension answers none).
struct action {
    mode when;
    std::string keys;
    int signal = 0;
    int prompts = 1;
    bool suspend = false;
};

action key(std::string keys, int prompts = 1) { return {mode::key, std::move(keys), 0, prompts, false}; }
action line(std::string keys) { return {mode::line, std::move(keys), 0, 1, false}; }
action signal_at_key(int sig) { return {mode::key, "", sig, 1, false}; }
action suspend_and_fg_at_key() { return {mode::key, "\x1a", 0, 0, true}; }

// One run of the program on a fresh pseudo-terminal, under a minimal job
// control shell: the shell process leads the terminal's session and runs the
// program as the foreground job in a process group of its own, as a login
// shell would, and reports every change of the job's state (stopped,
// continued, ended) to the test. The test keeps the terminal's slave side
// open, so it can read the terminal's mode at any time, also after the end.
// The program's stdout may go into a pipe instead, as in `dovetail | tee`.
class terminal_run {
public:
    explicit terminal_run(bool stdout_into_pipe = false) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        int reports[2];
        int out[2] = {-1, -1};
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0 || pipe(reports) != 0 ||
            (stdout_into_pipe && pipe(out) != 0)) {
            ADD_FAILURE() << "openpty or pipe failed";
            failed_ = true;
            return;
        }
        tcgetattr(slave_, &before);
        shell_ = fork();
        if (shell_ == 0) {
            close(reports[0]);
            close(out[0]);
            be_shell(reports[1], out[1]);
        }
        close(reports[1]);
        close(out[1]);
        reports_ = reports[0];
        stdout_pipe_ = out[0];
        if (!next_report(program_)) {
            ADD_FAILURE() << "the shell did not start the program";
            failed_ = true;
        }
    }

    ~terminal_run() {
        if (!ended_ && program_ > 0) {
            kill(program_, SIGKILL);
        }
        if (shell_ > 0) {
            waitpid(shell_, nullptr, 0);
        }
        close(reports_);
        close(stdout_pipe_);
        close(master_);
        close(slave_);
    }

    terminal_run(const terminal_run&) = delete;
    terminal_run& operator=(const terminal_run&) = delete;

    // Waits for the next question in the action's mode, then acts.
    void act(const action& a) {
        if (failed_) {
            return;
        }
        const std::size_t wanted = answered_ + 1;
        if (!wait_until([&] { return questions_asked() >= wanted && in_mode(a.when); },
                        "question " + std::to_string(wanted))) {
            return;
        }
        if (a.signal != 0) {
            kill(program_, a.signal);
        } else if (write(master_, a.keys.data(), a.keys.size()) !=
                   static_cast<ssize_t>(a.keys.size())) {
            ADD_FAILURE() << "could not type on the terminal";
        }
        if (a.suspend) {
            stop_and_continue();
        }
        answered_ += static_cast<std::size_t>(a.prompts);
    }

    // Waits for the program to end and takes all it wrote and the mode it
    // left the terminal in.
    void finish() {
        while (!failed_ && !ended_) {
            await_job_state("the end of the run");
        }
        if (failed_) {
            return;
        }
        while (read_output(0)) {
        }
        tcgetattr(slave_, &after);
    }

    std::string output;  // everything the terminal received, as sent
    std::string piped;   // everything the program wrote into the stdout pipe
    int status = -1;     // how the program ended, as waitpid tells it
    termios before{}, after{};

private:
    // In the shell process: leads a new session on the terminal, starts the
    // program as the terminal's foreground job (stdout into `out` when that
    // is open), and reports the program's pid and then each of its state
    // changes on `report`.
    [[noreturn]] void be_shell(int report, int out) {
        close(master_);
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        int go[2];
        if (pipe(go) != 0) {
            _exit(127);
        }
        const pid_t program = fork();
        if (program == 0) {
            close(report);
            close(go[1]);
            char ignored;
            while (read(go[0], &ignored, 1) > 0) {  // until the job owns the terminal
            }
            close(go[0]);
            become_program(out);
        }
        setpgid(program, program);
        tcsetpgrp(slave_, program);
        close(go[1]);
        close(go[0]);
        close(out);
        if (write(report, &program, sizeof program) < 0) {
            _exit(127);
        }
        for (;;) {
            int job_status = 0;
            if (waitpid(program, &job_status, WUNTRACED | WCONTINUED) != program) {
                _exit(127);
            }
            if (write(report, &job_status, sizeof job_status) < 0 || WIFEXITED(job_status) ||
                WIFSIGNALED(job_status)) {
                _exit(0);
            }
        }
    }

    // In the job: the terminal becomes stdin, stdout (unless `out` is open)
    // and stderr, with default signal handling, then the program.
    [[noreturn]] void become_program(int out) {
        setpgid(0, 0);
        dup2(slave_, STDIN_FILENO);
        dup2(out >= 0 ? out : slave_, STDOUT_FILENO);
        dup2(slave_, STDERR_FILENO);
        close(slave_);
        close(out);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGPIPE, SIGTTOU, SIGTTIN}) {
            signal(sig, SIG_DFL);
        }
        const rlimit no_core{0, 0};  // SIGQUIT leaves no core file behind
        setrlimit(RLIMIT_CORE, &no_core);
        execl(DOVETAIL_PROGRAM, "dovetail", static_cast<char*>(nullptr));
        _exit(127);
    }

    // The suspend key has been typed: the job must stop with the terminal in
    // its own mode, and after `fg` (SIGCONT) carry on with the same question.
    void stop_and_continue() {
        if (!await_job_state("the job to stop") || !WIFSTOPPED(status)) {
            ADD_FAILURE() << "the job did not stop but ended: " << describe(status);
            return;
        }
        termios stopped{};
        tcgetattr(slave_, &stopped);
        EXPECT_EQ(stopped.c_lflag, before.c_lflag) << "terminal mode not restored while stopped";
        kill(program_, SIGCONT);
        if (await_job_state("the job to continue") && !WIFCONTINUED(status)) {
            ADD_FAILURE() << "the job did not continue: " << describe(status);
        }
    }

    // Reads the shell's next report into `value`, waiting for it as long as
    // the patience lasts; false when none came.
    template <typename T>
    bool next_report(T& value) {
        pollfd p{reports_, POLLIN, 0};
        if (poll(&p, 1, patience_ms) <= 0) {
            return false;
        }
        return read(reports_, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
    }

    // Waits for the job's next state change, reading output meanwhile.
    bool await_job_state(const std::string& what) {
        pollfd p{reports_, POLLIN, 0};
        if (!wait_until([&] { return poll(&p, 1, 0) > 0; }, what) || !next_report(status)) {
            failed_ = true;
            return false;
        }
        ended_ = WIFEXITED(status) || WIFSIGNALED(status);
        return true;
    }

    // Reads what the program has written to the terminal and the pipe,
    // waiting up to `timeout` ms for it; false when nothing came.
    bool read_output(int timeout) {
        pollfd p[2] = {{master_, POLLIN, 0}, {stdout_pipe_, POLLIN, 0}};
        if (poll(p, 2, timeout) <= 0) {
            return false;
        }
        bool got = false;
        std::string* texts[2] = {&output, &piped};
        for (int i = 0; i < 2; ++i) {
            char buffer[4096];
            const ssize_t n = (p[i].revents & POLLIN) ? read(p[i].fd, buffer, sizeof buffer) : 0;
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
                got = true;
            }
        }
        return got;
    }

    // Every question ends in "? "; no answer holds it.
    std::size_t questions_asked() const {
        const std::string& questions = stdout_pipe_ >= 0 ? piped : output;
        std::size_t count = 0;
        for (std::size_t at = questions.find("? "); at != std::string::npos;
             at = questions.find("? ", at + 1)) {
            ++count;
        }
        return count;
    }

    // Whether the terminal is in the program's key mode or in line mode.
    bool in_mode(mode m) const {
        termios t{};
        tcgetattr(slave_, &t);
        const bool canonical = (t.c_lflag & ICANON) != 0;
        return m == mode::line ? canonical : !canonical;
    }

    // Reads output until `done` holds; a failure naming `what` after the
    // patience runs out.
    template <typename Condition>
    bool wait_until(Condition done, const std::string& what) {
        const long long deadline = now_ms() + patience_ms;
        while (!done()) {
            if (now_ms() > deadline) {
                ADD_FAILURE() << "gave up waiting for " << what << "; the terminal shows:\n" << output;
                failed_ = true;
                return false;
            }
            read_output(10);
        }
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    int reports_ = -1;
    int stdout_pipe_ = -1;
    pid_t shell_ = -1;
    pid_t program_ = -1;
    std::size_t answered_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

struct terminal_case {
    const char* name;
    std::vector<action> actions;
    ending expected_ending;
    std::string transcript;              // the whole output, when given
    std::vector<std::string> contains;   // parts of it otherwise
};

// Runs each case on its own terminal and checks the transcript, the ending,
// and that the terminal's mode is as the program found it.
void run_terminal_cases(const std::vector<terminal_case>& cases) {
    for (const terminal_case& c : cases) {
        SCOPED_TRACE(c.name);
        terminal_run run;
        for (const action& a : c.actions) {
            run.act(a);
        }
        run.finish();
        if (!c.transcript.empty()) {
            EXPECT_EQ(run.output, as_on_terminal(c.transcript));
        }
        for (const std::string& part : c.contains) {
            EXPECT_NE(run.output.find(as_on_terminal(part)), std::string::npos)
                << "missing: " << part << "\nin: " << run.output;
        }
        expect_ending(run.status, c.expected_ending);
        EXPECT_EQ(run.after.c_lflag, run.before.c_lflag) << "terminal mode not restored";
        EXPECT_EQ(run.after.c_cc[VMIN], run.before.c_cc[VMIN]);
        EXPECT_EQ(run.after.c_cc[VTIME], run.before.c_cc[VTIME]);
    }
}

const std::string rejected_on_terminal = "\n\aerror, try again\n" + ask_kind;

TEST(program_on_a_terminal, runs_the_whole_dialogue_in_yellow_on_green) {
    run_terminal_cases({
        {"all defaults, male",
         {key("m"), line("\n"), line("\n"), line("\n"), line("\n")},
         exits(0),
         screen_setup + title + ask_kind + "\n" + answered(male_prompts, {"\n", "\n", "\n", "\n"}) +
             male_defaults_report,
         {}},
        {"all defaults, female",
         {key("f"), line("\n"), line("\n"), line("\n"), line("\n")},
         exits(0),
         screen_setup + title + ask_kind + "\n" + answered(female_prompts, {"\n", "\n", "\n", "\n"}) +
             female_defaults_report,
         {}},
        {"an answer typed on each prompt",
         {key("F"), line("45\n"), line("0.25\n"), line("0.3\n"), line("1.5\n")},
         exits(0),
         screen_setup + title + ask_kind + "\n" +
             answered(female_prompts, {"45\n", "0.25\n", "0.3\n", "1.5\n"}) +
             report_at_45(false, 0.25, 0.3, 1.5),
         {}},
    });
}

TEST(program_on_a_terminal, rejects_every_other_key_unseen_with_one_tone_and_retry_each) {
    run_terminal_cases({
        {"letters, digit, blank, Escape, Enter, then M",
         {key("x"), key("7"), key(" "), key("\x1b"), key("\r"), key("q"), key("M"), line("\n"),
          line("\n"), line("\n"), line("\n")},
         exits(0),
         screen_setup + title + ask_kind + rejected_on_terminal + rejected_on_terminal +
             rejected_on_terminal + rejected_on_terminal + rejected_on_terminal +
             rejected_on_terminal + "\n" + answered(male_prompts, {"\n", "\n", "\n", "\n"}) +
             male_defaults_report,
         {}},
        {"an arrow key's three codes, then F",
         {key("\x1b[A", 3), key("F"), line("\n"), line("\n"), line("\n"), line("\n")},
         exits(0),
         screen_setup + title + ask_kind + rejected_on_terminal + rejected_on_terminal +
             rejected_on_terminal + "\n" + answered(female_prompts, {"\n", "\n", "\n", "\n"}) +
             female_defaults_report,
         {}},
    });
}

TEST(program_on_a_terminal, restores_the_terminal_on_every_way_out) {
    run_terminal_cases({
        {"end of input at the question",
         {key("\x04")},
         exits(1),
         screen_setup + title + ask_kind + "\n" + end_of_input_message,
         {}},
        {"end of input at a prompt keeps the defaults",
         {key("m"), line("\x04")},
         exits(0),
         "",
         {male_defaults_report}},
        {"Ctrl-C at the question", {key("\x03")}, killed_by(SIGINT), screen_setup + title + ask_kind, {}},
        {"Ctrl-C at a prompt", {key("m"), line("\x03")}, killed_by(SIGINT), "", {male_prompts[0]}},
        {"SIGTERM at the question", {signal_at_key(SIGTERM)}, killed_by(SIGTERM), "", {ask_kind}},
        {"SIGHUP at the question", {signal_at_key(SIGHUP)}, killed_by(SIGHUP), "", {ask_kind}},
        {"SIGQUIT at the question", {signal_at_key(SIGQUIT)}, killed_by(SIGQUIT), "", {ask_kind}},
        {"Ctrl-Z and fg at the question, then the key",
         {suspend_and_fg_at_key(), key("m"), line("\n"), line("\n"), line("\n"), line("\n")},
         exits(0),
         screen_setup + title + ask_kind + "\n" + answered(male_prompts, {"\n", "\n", "\n", "\n"}) +
             male_defaults_report,
         {}},
    });
}

// With only stdout in a pipe, the transcript there is plain, with no
// control sequences and no bell, while the terminal shows only the echo of
// the answers: the keys are still read unseen from it.
TEST(program_on_a_terminal, keeps_a_piped_stdout_plain) {
    terminal_run run(true);
    for (const action& a : {key("x"), key("M"), line("\n"), line("\n"), line("\n"), line("\n")}) {
        run.act(a);
    }
    run.finish();
    EXPECT_EQ(run.piped, title + ask_kind + "\nerror, try again\n" + ask_kind + "\n" +
                             answered(male_prompts, {"", "", "", ""}) + male_defaults_report);
    EXPECT_EQ(run.output, "\r\n\r\n\r\n\r\n");
    expect_ending(run.status, exits(0));
    EXPECT_EQ(run.after.c_lflag, run.before.c_lflag) << "terminal mode not restored";
}

// ---- The program through pipes -------------------------------------------

struct piped_result {
    std::string out;
    std::string err;
    int status = -1;
};

// Runs the program with `input` on a pipe as stdin, collecting stdout and
// stderr from pipes of their own.
piped_result run_through_pipes(const std::string& input) {
    int in[2], out[2], err[2];
    piped_result result;
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        execl(DOVETAIL_PROGRAM, "dovetail", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        ADD_FAILURE() << "could not write the input";
    }
    close(in[1]);
    pollfd readers[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open_readers = 2;
    const long long deadline = now_ms() + patience_ms;
    while (open_readers > 0 && now_ms() < deadline) {
        if (poll(readers, 2, 100) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (readers[i].fd < 0 || !(readers[i].revents & (POLLIN | POLLHUP))) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(readers[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(readers[i].fd);
                readers[i].fd = -1;
                --open_readers;
            }
        }
    }
    if (open_readers > 0) {
        ADD_FAILURE() << "gave up waiting for the program; it wrote:\n" << result.out;
        kill(pid, SIGKILL);
    }
    waitpid(pid, &result.status, 0);
    return result;
}

const std::string rejected_in_pipe = "\nerror, try again\n" + ask_kind;

TEST(program_through_pipes, writes_the_plain_transcript) {
    struct piped_case {
        const char* name;
        std::string input;
        ending expected_ending;
        std::string out;
        std::string err;
    };
    const std::string prompts_of_male = answered(male_prompts, {"", "", "", ""});
    const std::string start = title + ask_kind;
    const piped_case cases[] = {
        {"all defaults, male", "m\n\n\n\n", exits(0), start + "\n" + prompts_of_male + male_defaults_report, ""},
        {"all defaults, female", "F\n\n\n\n", exits(0),
         start + "\n" + answered(female_prompts, {"", "", "", ""}) + female_defaults_report, ""},
        {"rejected keys: letter, line end, digit", "x\n7M\n\n\n\n", exits(0),
         start + rejected_in_pipe + rejected_in_pipe + rejected_in_pipe + "\n" + prompts_of_male +
             male_defaults_report,
         ""},
        {"typed answers", "m45\n0.25\n0.3\n1.5\n", exits(0),
         start + "\n" + prompts_of_male + report_at_45(true, 0.25, 0.3, 1.5), ""},
        {"no input at all", "", exits(1), start + "\n", end_of_input_message},
        {"input ends after rejected keys", "xy", exits(1),
         start + rejected_in_pipe + rejected_in_pipe + "\n", end_of_input_message},
        {"an angle of 0 gives no dovetail", "m0\n\n\n\n", exits(1), start + "\n" + prompts_of_male,
         "dovetail: a dovetail angle of 0 deg gives no dovetail (its widths are not finite)\n"},
    };
    for (const piped_case& c : cases) {
        SCOPED_TRACE(c.name);
        const piped_result result = run_through_pipes(c.input);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        expect_ending(result.status, c.expected_ending);
    }
}

// 180 degrees is no error: the flank's tangent is tiny, and the top width
// huge, positive for a male dovetail and negative for a female one.
TEST(program_through_pipes, reports_an_angle_of_180_degrees) {
    struct extreme_case {
        const char* name;
        std::string input;
        double sign;
    };
    const extreme_case cases[] = {{"male", "m180\n\n\n\n", +1.0}, {"female", "f180\n\n\n\n", -1.0}};
    const std::string top_label = "Measurement across top of dovetail = ";
    for (const extreme_case& c : cases) {
        SCOPED_TRACE(c.name);
        const piped_result result = run_through_pipes(c.input);
        expect_ending(result.status, exits(0));
        EXPECT_NE(result.out.find("Dovetail angle = 180.0000 deg\n"), std::string::npos) << result.out;
        const std::size_t at = result.out.find(top_label);
        ASSERT_NE(at, std::string::npos) << result.out;
        const double top = std::strtod(result.out.c_str() + at + top_label.size(), nullptr);
        EXPECT_GT(top * c.sign, 1e14);
        EXPECT_LT(top * c.sign, 1e15);
    }
}

}  // namespace
