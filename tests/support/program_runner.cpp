// The runner of the program tests: a pseudo-terminal under a job-control
// shell, and pipes.
// SPDX-License-Identifier: MIT
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

extern char** environ;  // the test's environment, the start of the program's

namespace program_runner {

long long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void exec_command(const std::vector<std::string>& command,
                  const std::vector<std::string>* environment) {
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (environment != nullptr) {
        for (const std::string& entry : *environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        environ = envp.data();
    }
    execvp(argv[0], argv.data());
    _exit(127);
}

int reap(pid_t pid, long long deadline) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (now_ms() > deadline) {
            ADD_FAILURE() << "the program did not end in time";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    return status;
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

// Only a CR right before an LF goes; a lone CR stays.
std::string lf_line_ends(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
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
    if (WIFSTOPPED(status)) {
        return std::string("stopped by signal ") + std::to_string(WSTOPSIG(status));
    }
    return "status " + std::to_string(status);
}

void expect_ending(int status, ending expected) {
    if (expected.signal != 0) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == expected.signal)
            << "expected death by signal " << expected.signal << ", got " << describe(status);
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected.exit_code)
            << "expected exit status " << expected.exit_code << ", got " << describe(status);
    }
}

action key(std::string keys, int prompts) {
    return {mode::key, std::move(keys), 0, prompts, false};
}
action key_in_two_parts(std::string first, std::string later) {
    return {mode::key, std::move(first), 0, 1, false, std::move(later)};
}
action key_during_tone(std::string keys, int prompts) {
    return {mode::key, std::move(keys), 0, prompts, false, "", true};
}
action line(std::string keys) { return {mode::line, std::move(keys), 0, 1, false}; }
action signal_at_key(int sig) { return {mode::key, "", sig, 0, false}; }
action signal_at_line(int sig) { return {mode::line, "", sig, 0, false}; }
action suspend_and_fg_at_key() { return {mode::key, "\x1a", 0, 0, true}; }
action suspend_bg_and_fg_at_key() {
    action a = suspend_and_fg_at_key();
    a.background = true;
    return a;
}
action suspend_and_kill_at_key(int sig) {
    action a = suspend_and_fg_at_key();
    a.kill_signal = sig;
    return a;
}
action suspend_bg_and_kill_at_key(int sig) {
    action a = suspend_bg_and_fg_at_key();
    a.kill_signal = sig;
    return a;
}
action fg_once_stopped_at_read() {
    action a{mode::key, "", 0, 0};
    a.stopped_at_read = true;
    return a;
}
action kill_once_stopped_at_read(int sig) {
    action a = fg_once_stopped_at_read();
    a.kill_signal = sig;
    return a;
}

launch with_environment(std::vector<std::string> environment) {
    return {false, std::move(environment), {}};
}
launch ignoring(std::vector<int> signals) { return {false, {}, std::move(signals)}; }
launch stdout_into_pipe() { return {true, {}, {}}; }
launch in_the_background() {
    launch how;
    how.in_background = true;
    return how;
}
launch stdout_into_pipe_stdin_read_only() {
    launch how = stdout_into_pipe();
    how.stdin_read_only = true;
    return how;
}

namespace {

// The name of an environment entry or setting: up to its '=', if any.
std::string variable_name(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The test's environment with TERM=xterm, without NO_COLOR, then `changes`.
std::vector<std::string> program_environment(const std::vector<std::string>& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    std::vector<std::string> settings = {"TERM=xterm", "NO_COLOR"};
    settings.insert(settings.end(), changes.begin(), changes.end());
    for (const std::string& setting : settings) {
        const std::string name = variable_name(setting);
        std::vector<std::string> kept;
        for (const std::string& entry : environment) {
            if (variable_name(entry) != name) {
                kept.push_back(entry);
            }
        }
        if (setting.find('=') != std::string::npos) {
            kept.push_back(setting);
        }
        environment = kept;
    }
    return environment;
}

}  // namespace

// Reads the shell's next report into `value`, waiting for it as long as
// the patience lasts; false when none came.
template <typename T>
bool terminal_run::next_report(T& value) {
    pollfd p{reports_, POLLIN, 0};
    if (poll(&p, 1, patience_ms) <= 0) {
        return false;
    }
    return read(reports_, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// Reads output until `done` holds; a failure naming `what` after the
// patience runs out.
template <typename Condition>
bool terminal_run::wait_until(Condition done, const std::string& what) {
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

terminal_run::terminal_run(const char* program, const launch& how)
    : program_path_(program),
      arguments_(how.arguments),
      environment_(program_environment(how.environment)),
      ignored_(how.ignored),
      in_background_(how.in_background),
      stdin_read_only_(how.stdin_read_only) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int reports[2];
    int commands[2];
    int out[2] = {-1, -1};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0 || pipe(reports) != 0 ||
        pipe(commands) != 0 || (how.stdout_into_pipe && pipe(out) != 0)) {
        ADD_FAILURE() << "openpty or pipe failed";
        failed_ = true;
        return;
    }
    tcgetattr(slave_, &before);
    shell_ = fork();
    if (shell_ == 0) {
        close(reports[0]);
        close(commands[1]);
        close(out[0]);
        be_shell(reports[1], commands[0], out[1]);
    }
    close(reports[1]);
    close(commands[0]);
    close(out[1]);
    reports_ = reports[0];
    commands_ = commands[1];
    stdout_pipe_ = out[0];
    if (!next_report(program_)) {
        ADD_FAILURE() << "the shell did not start the program";
        failed_ = true;
    }
}

terminal_run::~terminal_run() {
    if (!ended_ && program_ > 0) {
        kill(program_, SIGKILL);
    }
    if (shell_ > 0) {
        waitpid(shell_, nullptr, 0);
    }
    close(reports_);
    close(commands_);
    close(stdout_pipe_);
    close(master_);
    close(slave_);
}

// Waits for the next question in the action's mode, then acts.
void terminal_run::act(const action& a) {
    if (failed_) {
        return;
    }
    if (a.stopped_at_read) {
        control_the_stopped_job(a);
        return;
    }
    const std::size_t wanted = answered_ + 1;
    const bool ready =
        a.during_tone ? wait_until([&] { return bells() > bells_before_; }, "the tone")
                      : wait_until([&] { return questions_asked() >= wanted && in_mode(a.when); },
                                   "question " + std::to_string(wanted));
    if (!ready) {
        return;
    }
    if (a.during_tone) {
        termios t{};
        tcgetattr(slave_, &t);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "the tone sounds out of key mode";
    }
    bells_before_ = bells();
    if (a.signal != 0) {
        kill(program_, a.signal);
    } else {
        type_keys_of(a);
    }
    if (a.suspend) {
        control_the_stopped_job(a);
    }
    answered_ += static_cast<std::size_t>(a.prompts);
}

// Types the action's keys, and after a pause its later ones.
void terminal_run::type_keys_of(const action& a) {
    type(a.keys);
    if (!a.later.empty()) {
        const timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
        type(a.later);
    }
}

void terminal_run::type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        ADD_FAILURE() << "could not type on the terminal";
    }
}

// Waits for the program to end and takes all it wrote and the mode it
// left the terminal in.
void terminal_run::finish() {
    while (!failed_ && !ended_) {
        if (await_job_state("the end of the run") && WIFSTOPPED(status)) {
            ADD_FAILURE() << "the job " << describe(status)
                          << " instead of ending; the terminal shows:\n"
                          << output;
            failed_ = true;
        }
    }
    if (failed_) {
        return;
    }
    while (read_output(0)) {
    }
    tcgetattr(slave_, &after);
}

// In the shell process: leads a new session on the terminal, starts the
// program as the terminal's foreground job (stdout into `out` when that
// is open), and reports the program's pid and then each of its state
// changes on `report`, taking the terminal back at each stop; meanwhile it
// obeys the job commands that come on `commands`.
void terminal_run::be_shell(int report, int commands, int out) {
    close(master_);
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    // As an interactive shell, it is never stopped by its terminal.
    signal(SIGTTOU, SIG_IGN);
    signal(SIGTTIN, SIG_IGN);
    signal(SIGTSTP, SIG_IGN);
    int go[2];
    if (pipe(go) != 0) {
        _exit(127);
    }
    const pid_t program = fork();
    if (program == 0) {
        close(report);
        close(commands);
        close(go[1]);
        char ignored;
        while (read(go[0], &ignored, 1) > 0) {  // until the job is in place
        }
        close(go[0]);
        become_program(out);
    }
    setpgid(program, program);
    if (!in_background_) {
        tcsetpgrp(slave_, program);
    }
    close(go[1]);
    close(go[0]);
    close(out);
    if (write(report, &program, sizeof program) < 0) {
        _exit(127);
    }
    for (;;) {
        int job_status = 0;
        const pid_t changed = waitpid(program, &job_status, WNOHANG | WUNTRACED | WCONTINUED);
        if (changed < 0) {
            _exit(127);
        }
        if (changed == program) {
            if (WIFSTOPPED(job_status)) {
                tcsetpgrp(slave_, getpgrp());
            }
            if (write(report, &job_status, sizeof job_status) < 0 || WIFEXITED(job_status) ||
                WIFSIGNALED(job_status)) {
                _exit(0);
            }
            continue;
        }
        pollfd command{commands, POLLIN, 0};
        job_command c{};
        if (poll(&command, 1, 5) > 0 && read(commands, &c, sizeof c) == sizeof c) {
            obey(c, program);
        }
    }
}

// In the shell process: `fg` gives the job the terminal and continues it,
// `bg` continues it where it is, `kill` sends the signal and then SIGCONT.
void terminal_run::obey(const job_command& c, pid_t job) {
    if (c.what == 'f') {
        tcsetpgrp(slave_, job);
    } else if (c.what == 'k') {
        killpg(job, c.signal);
    }
    killpg(job, SIGCONT);
}

// In the job: the terminal becomes stdin (for reading only if so
// launched), stdout (unless `out` is open) and stderr, every signal at its default but the ignored
// ones, then the program in its environment.
void terminal_run::become_program(int out) {
    setpgid(0, 0);
    const int in = stdin_read_only_ ? open(ttyname(slave_), O_RDONLY) : dup(slave_);
    if (in != STDIN_FILENO) {
        dup2(in, STDIN_FILENO);
        close(in);
    }
    dup2(out >= 0 ? out : slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    close(slave_);
    close(out);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig = 1; sig < NSIG; ++sig) {
        signal(sig, SIG_DFL);
    }
    for (int sig : ignored_) {
        signal(sig, SIG_IGN);
    }
    const rlimit no_core{0, 0};  // SIGQUIT and the like leave no core file behind
    setrlimit(RLIMIT_CORE, &no_core);
    std::vector<std::string> command = {program_path_};
    command.insert(command.end(), arguments_.begin(), arguments_.end());
    exec_command(command, &environment_);
}

// The job has stopped, by the suspend key (with the terminal in its own
// mode), or at its first read if it started in the background. Sent to the
// background or started there, it must stop at its read of the terminal, for
// input, with the mode untouched. Then it is killed, or brought back and
// carries on with the same question.
void terminal_run::control_the_stopped_job(const action& a) {
    if (a.stopped_at_read) {
        if (!await_stop_at_read()) {
            return;
        }
    } else {
        if (!await_job_state("the job to stop") || !WIFSTOPPED(status)) {
            ADD_FAILURE() << "the job did not stop but ended: " << describe(status);
            return;
        }
        termios stopped{};
        tcgetattr(slave_, &stopped);
        EXPECT_EQ(stopped.c_lflag, before.c_lflag) << "terminal mode not restored while stopped";
    }
    if (a.background) {
        tell_shell('b');
        if (!await_job_state("the job to continue in the background") || !WIFCONTINUED(status)) {
            ADD_FAILURE() << "the job did not continue: " << describe(status);
            return;
        }
        if (!await_stop_at_read()) {
            return;
        }
    }
    if (a.kill_signal != 0) {
        tell_shell('k', a.kill_signal);
        return;
    }
    tell_shell('f');
    if (await_job_state("the job to continue") && !WIFCONTINUED(status)) {
        ADD_FAILURE() << "the job did not continue: " << describe(status);
    }
}

// A job in the background must stop when it reads the terminal, for input
// (SIGTTIN), having left the terminal's mode alone.
bool terminal_run::await_stop_at_read() {
    if (!await_job_state("the job in the background to stop at its read")) {
        return false;
    }
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != SIGTTIN) {
        ADD_FAILURE() << "the job in the background did not stop for terminal input: "
                      << describe(status);
        failed_ = true;
        return false;
    }
    termios mode{};
    tcgetattr(slave_, &mode);
    EXPECT_EQ(mode.c_lflag, before.c_lflag) << "terminal mode changed from the background";
    return true;
}

void terminal_run::tell_shell(char what, int signal) {
    const job_command c{what, signal};
    if (write(commands_, &c, sizeof c) != static_cast<ssize_t>(sizeof c)) {
        ADD_FAILURE() << "could not reach the shell";
    }
}

// Waits for the job's next state change, reading output meanwhile.
bool terminal_run::await_job_state(const std::string& what) {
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
bool terminal_run::read_output(int timeout) {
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
std::size_t terminal_run::questions_asked() const {
    const std::string& questions = stdout_pipe_ >= 0 ? piped : output;
    std::size_t count = 0;
    for (std::size_t at = questions.find("? "); at != std::string::npos;
         at = questions.find("? ", at + 1)) {
        ++count;
    }
    return count;
}

// The bells the program has rung so far, on the terminal or into the pipe.
std::size_t terminal_run::bells() const {
    std::size_t count = 0;
    for (const std::string* text : {&output, &piped}) {
        for (char c : *text) {
            count += c == '\a' ? 1 : 0;
        }
    }
    return count;
}

// Whether the terminal is in the program's key mode or in line mode.
bool terminal_run::in_mode(mode m) const {
    termios t{};
    tcgetattr(slave_, &t);
    const bool canonical = (t.c_lflag & ICANON) != 0;
    return m == mode::line ? canonical : !canonical;
}

void run_terminal_cases(const char* program, const std::vector<terminal_case>& cases) {
    for (const terminal_case& c : cases) {
        SCOPED_TRACE(c.name);
        terminal_run run(program, c.how);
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

namespace {

// Points the child's stdout at `sink`: `out` is the pipe the test reads,
// `dead` one whose reading end is already closed.
void attach_stdout(stdout_sink sink, int out, int dead) {
    const bool broken =
        sink == stdout_sink::broken_pipe || sink == stdout_sink::broken_pipe_sigpipe_ignored;
    signal(SIGPIPE, sink == stdout_sink::broken_pipe_sigpipe_ignored ? SIG_IGN : SIG_DFL);
    if (sink == stdout_sink::closed) {
        close(STDOUT_FILENO);
    } else if (sink == stdout_sink::full_device) {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        close(full);
    } else {
        dup2(broken ? dead : out, STDOUT_FILENO);
    }
}

}  // namespace

piped_result run_through_pipes(const std::vector<std::string>& command, const std::string& input,
                               stdout_sink sink, const std::string& directory) {
    int in[2], out[2], err[2], dead[2];
    piped_result result;
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0 || pipe(dead) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    close(dead[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        attach_stdout(sink, out[1], dead[1]);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], dead[1]}) {
            close(fd);
        }
        if (!directory.empty() && chdir(directory.c_str()) != 0) {
            _exit(127);
        }
        exec_command(command);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    close(dead[1]);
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
    }
    result.status = reap(pid, deadline);
    return result;
}

piped_result run_through_pipes(const char* program, const std::string& input) {
    return run_through_pipes(std::vector<std::string>{program}, input);
}

void run_piped_cases(const char* program, const std::vector<piped_case>& cases) {
    for (const piped_case& c : cases) {
        SCOPED_TRACE(c.name);
        const piped_result result = run_through_pipes(program, c.input);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        expect_ending(result.status, c.expected_ending);
    }
}

void run_command_cases(const std::vector<std::string>& program,
                       const std::vector<command_case>& cases, const std::string& directory,
                       std::string (*as_read)(const std::string&), int tries) {
    for (const command_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> command = program;
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        piped_result result;
        for (int run = 0; run < tries && result.out.empty() && result.err.empty(); ++run) {
            result = run_through_pipes(command, c.input, stdout_sink::pipe, directory);
        }
        EXPECT_EQ(as_read != nullptr ? as_read(result.out) : result.out, c.out);
        EXPECT_EQ(as_read != nullptr ? as_read(result.err) : result.err, c.err);
        expect_ending(result.status, exits(c.exit_code));
    }
}

}  // namespace program_runner
