// Runs this project's programs as their users meet them: the real binary on a
// fresh pseudo-terminal under a minimal job-control shell, played key by key,
// or with its input, output and errors in pipes.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TESTS_PROGRAM_RUNNER_H
#define DOVETAIL_TESTS_PROGRAM_RUNNER_H

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <vector>

namespace program_runner {

// How long any one wait for a program may take before the test gives up;
// only there so that a fault shows as a failure instead of a hang.
constexpr int patience_ms = 20000;

// Milliseconds on a monotonic clock, for the patience limits.
long long now_ms();

// In a child process: becomes `command` (a program and its arguments, found
// on PATH when it has no slash), with `environment` ("NAME=value" entries) as
// its whole environment when one is given; exits 127 if it cannot.
[[noreturn]] void exec_command(const std::vector<std::string>& command,
                               const std::vector<std::string>* environment = nullptr);

// Waits for `pid` to end, killing it once `deadline` (on now_ms's clock) has
// passed; how it ended, as waitpid tells it.
int reap(pid_t pid, long long deadline);

// A terminal turns each line end the program writes into CR LF.
std::string as_on_terminal(const std::string& text);

// A Windows program's text with its CR LF line ends read as LF.
std::string lf_line_ends(const std::string& text);

// How a run ended, as waitpid tells it, in words for messages.
std::string describe(int status);

// The ending a case expects: an exit status, or death by a signal.
struct ending {
    int exit_code;
    int signal;
};
constexpr ending exits(int code) { return {code, 0}; }
constexpr ending killed_by(int sig) { return {-1, sig}; }

// A test failure unless the run ended as expected.
void expect_ending(int status, ending expected);

// ---- The program on a terminal -------------------------------------------

// What the terminal must be doing when the user acts.
enum class mode { key, line };

// One action of the user, once the program has asked its next question in
// the given mode: keys typed (no Enter unless written), a signal sent, or the
// suspend key followed, once the program has stopped, by the shell's job
// control: `fg`; or `bg` first, until the job in the background stops at its
// read of the terminal; or `kill -SIG %1` in place of `fg`, which (as bash
// does for SIGTERM and SIGHUP) continues the stopped job after the signal.
// A job started in the background is met instead, by `fg` or `kill`, once it
// has stopped at its first read of the terminal.
// `prompts` is how many questions the action answers (two keys typed at once
// may answer two; a signal or a suspension answers none). Keys in `later`
// follow the others after a pause shorter than a person types, as the rest
// of a key's sequence may. An action `during_tone` waits instead for the bell
// of the key rejected last and types while the tone sounds.
struct action {
    mode when;
    std::string keys;
    int signal = 0;
    int prompts = 1;
    bool suspend = false;
    std::string later = {};
    bool during_tone = false;
    bool background = false;       // after the suspension: `bg` first
    int kill_signal = 0;           // after the stop: `kill -SIG %1`, not `fg`
    bool stopped_at_read = false;  // started in the background, stopped at its read
};

action key(std::string keys, int prompts = 1);
action key_in_two_parts(std::string first, std::string later);
action key_during_tone(std::string keys, int prompts = 1);
action line(std::string keys);
action signal_at_key(int sig);
action signal_at_line(int sig);
action suspend_and_fg_at_key();
action suspend_bg_and_fg_at_key();
action suspend_and_kill_at_key(int sig);
action suspend_bg_and_kill_at_key(int sig);
action fg_once_stopped_at_read();
action kill_once_stopped_at_read(int sig);

// How the program is started on the terminal, with `arguments` after its
// name. Its environment is the test's with TERM=xterm and without NO_COLOR,
// so that the user's own settings never change a transcript, and then with
// each of `environment`: "NAME=value" sets a variable, a bare "NAME" removes
// it. Every signal is at its default but those in `ignored`, which the
// program finds ignored, as a parent may leave them. Its stdout may go into a
// pipe instead, as in `dovetail | tee`, with stdin then perhaps opened on the
// terminal for reading only, as in `dovetail < /dev/tty | tee`. It may start
// in the background, as with `dovetail &`, the shell keeping the terminal.
struct launch {
    bool stdout_into_pipe = false;
    std::vector<std::string> environment = {};
    std::vector<int> ignored = {};
    std::vector<std::string> arguments = {};
    bool in_background = false;
    bool stdin_read_only = false;
};

launch with_environment(std::vector<std::string> environment);
launch ignoring(std::vector<int> signals);
launch stdout_into_pipe();
launch in_the_background();
launch stdout_into_pipe_stdin_read_only();

// One run of `program` on a fresh pseudo-terminal, under a minimal job
// control shell: the shell process leads the terminal's session and runs the
// program as the foreground job in a process group of its own, as a login
// shell would, takes the terminal back whenever the job stops (leaving its
// mode as the job left it), obeys the test's `fg`, `bg` and `kill`, and
// reports every change of the job's state (stopped, continued, ended) to the
// test. The test keeps the terminal's slave side open, so it can read the
// terminal's mode at any time, also after the end.
class terminal_run {
public:
    explicit terminal_run(const char* program, const launch& how = {});
    ~terminal_run();
    terminal_run(const terminal_run&) = delete;
    terminal_run& operator=(const terminal_run&) = delete;

    // Waits for the next question in the action's mode, then acts.
    void act(const action& a);

    // Types keys at once, whatever the program is doing.
    void type(const std::string& keys);

    // Waits for the program to end and takes all it wrote and the mode it
    // left the terminal in.
    void finish();

    std::string output;  // everything the terminal received, as sent
    std::string piped;   // everything the program wrote into the stdout pipe
    int status = -1;     // how the program ended, as waitpid tells it
    termios before{}, after{};

private:
    // What the test asks of the shell for the stopped job.
    struct job_command {
        char what;  // 'f' fg, 'b' bg, 'k' kill
        int signal;
    };
    [[noreturn]] void be_shell(int report, int commands, int out);
    void obey(const job_command& c, pid_t job);
    [[noreturn]] void become_program(int out);
    void type_keys_of(const action& a);
    void control_the_stopped_job(const action& a);
    bool await_stop_at_read();
    void tell_shell(char what, int signal = 0);
    template <typename T>
    bool next_report(T& value);
    bool await_job_state(const std::string& what);
    bool read_output(int timeout);
    std::size_t questions_asked() const;
    std::size_t bells() const;
    bool in_mode(mode m) const;
    template <typename Condition>
    bool wait_until(Condition done, const std::string& what);

    const char* program_path_;
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
    std::vector<int> ignored_;
    bool in_background_ = false;
    bool stdin_read_only_ = false;
    int master_ = -1;
    int slave_ = -1;
    int reports_ = -1;
    int commands_ = -1;
    int stdout_pipe_ = -1;
    pid_t shell_ = -1;
    pid_t program_ = -1;
    std::size_t answered_ = 0;
    std::size_t bells_before_ = 0;  // the bells rung before the last keys were typed
    bool failed_ = false;
    bool ended_ = false;
};

// One run on a terminal: the user's actions and what the run must show.
struct terminal_case {
    std::string name;
    std::vector<action> actions;
    ending expected_ending;
    std::string transcript;             // the whole output, when given
    std::vector<std::string> contains;  // parts of it otherwise
    launch how = {};
};

// Runs each case on its own terminal and checks the transcript, the ending,
// and that the terminal's mode is as the program found it.
void run_terminal_cases(const char* program, const std::vector<terminal_case>& cases);

// ---- The program through pipes -------------------------------------------

struct piped_result {
    std::string out;
    std::string err;
    int status = -1;
};

// Where the program's stdout goes: the pipe the test reads, or a place where
// every write fails: the full device, a closed descriptor, or a pipe whose
// reading end is closed (with SIGPIPE at its default or ignored).
enum class stdout_sink { pipe, full_device, closed, broken_pipe, broken_pipe_sigpipe_ignored };

// Runs `command` (a program and its arguments, found on PATH when it has no
// slash) with `input` on a pipe as stdin, collecting stdout (unless `sink`
// sends it elsewhere) and stderr from pipes of their own; in `directory`
// when one is given.
piped_result run_through_pipes(const std::vector<std::string>& command, const std::string& input,
                               stdout_sink sink = stdout_sink::pipe,
                               const std::string& directory = "");
// The same for a program run without arguments.
piped_result run_through_pipes(const char* program, const std::string& input);

// One run through pipes: its input, and the stdout, stderr and ending it
// must give.
struct piped_case {
    const char* name;
    std::string input;
    ending expected_ending;
    std::string out;
    std::string err;
};

// Runs each case through pipes and checks its stdout, stderr and ending.
void run_piped_cases(const char* program, const std::vector<piped_case>& cases);

// ---- The program's command line ------------------------------------------

// One run with arguments: its input, and the stdout, stderr and exit status
// it must give.
struct command_case {
    std::string name;
    std::vector<std::string> arguments;
    std::string input;
    int exit_code;
    std::string out;
    std::string err;
};

// Runs `program` (its command, such as {wine, program.exe}) with each case's
// arguments in `directory` and checks what it gives. `as_read` is applied to
// stdout and stderr first (a Windows program's CR LF read as LF). A run that
// wrote nothing on either stream is tried again, up to `tries` runs in all:
// Wine now and then loses a whole run's output.
void run_command_cases(const std::vector<std::string>& program,
                       const std::vector<command_case>& cases, const std::string& directory,
                       std::string (*as_read)(const std::string&) = nullptr, int tries = 1);

}  // namespace program_runner

#endif  // DOVETAIL_TESTS_PROGRAM_RUNNER_H
