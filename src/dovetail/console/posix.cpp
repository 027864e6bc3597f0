// The console layer on POSIX terminals: ECMA-48 colours and clearing, keys
// read in non-canonical no-echo mode with each escape sequence as one key, the
// PC timer and speaker ports sounded through the Linux console's speaker or
// the terminal bell, and a monotonic millisecond clock.
// SPDX-License-Identifier: MIT
//
// Control sequences written to stdout, and only when it is a terminal whose
// TERM is set and not "dumb"; the colours (and their reset) only when
// NO_COLOR is unset or empty as well:
//   ESC [ 4n m    background in ANSI colour n (0 to 7)
//   ESC [ 3n m    text in ANSI colour n (0 to 7)
//   ESC [ 9n m    text in bright ANSI colour n (0 to 7)
//   ESC [ 0 m     the terminal's own attributes, after the last output
//   ESC [ 2 J     erase the whole screen in the current background colour
//   ESC [ H       cursor to the top-left cell
//   BEL           the terminal bell, when the speaker is gated on off a
//                 Linux virtual console (whatever TERM says); when stdout
//                 is no terminal, it goes to the keyboard's terminal instead
//
// Sequences a key may send, each read as one key (ECMA-48):
//   ESC [ p.. i.. F   CSI: parameter bytes 30h-3Fh, intermediate bytes
//                     20h-2Fh, one final byte F 40h-7Eh (cursor keys,
//                     Home/End, function keys, their modified forms)
//   ESC O x           SS3 and one byte (keypad keys in application mode)
//   ESC x             any other byte: a key with Alt
//   ESC ESC ...       Alt with a key that sends a sequence itself
//   ESC               alone: the Escape key
//
// The terminal's own mode is changed only for the length of one key question
// and the attributes only while the dialogue runs; both are put back on every
// way out: after the accepted key, at exit, and in the handlers of the
// signals that end or stop the run. The mode is set only while the job holds
// the terminal: a job in the background leaves it to the shell in front, and
// is never stopped for touching it.
#include <console/console.h>
#include "line_end.h"
#include "timer_ports.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef __linux__
#include <linux/kd.h>
#include <sys/ioctl.h>
#endif

namespace console {

namespace {

// ---- Environment ----------------------------------------------------------

// What may be written to stdout, decided once: control sequences only to a
// terminal that TERM names and that is not "dumb", colours only when NO_COLOR
// is unset or empty too (the no-color.org convention).
struct screen_rights {
    bool controls;
    bool colours;
};

const screen_rights& rights() {
    static const screen_rights decided = [] {
        const char* term = std::getenv("TERM");
        const char* no_color = std::getenv("NO_COLOR");
        const bool controls = isatty(STDOUT_FILENO) != 0 && term != nullptr && *term != '\0' &&
                              std::strcmp(term, "dumb") != 0;
        return screen_rights{controls, controls && (no_color == nullptr || *no_color == '\0')};
    }();
    return decided;
}

// ---- Terminal mode --------------------------------------------------------

// The terminal's own mode, read before the first key question, and the key
// mode made from it.
struct termios own_mode;
struct termios key_mode;
bool have_modes = false;

// Set while a key question wants key mode, and while the terminal is (or is
// being put) in it; the signal handlers read both, as a stop gives the
// terminal its own mode and the question gets its key mode back after it.
volatile std::sig_atomic_t key_mode_wanted = 0;
volatile std::sig_atomic_t in_key_mode = 0;

// Whether the job holds stdin's terminal: it is the terminal's foreground
// process group, or the terminal is not the controlling one, where no job
// control applies. Async-signal-safe.
bool holds_terminal() {
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground == -1 || foreground == getpgrp();
}

// Sets stdin's terminal to `mode` if the job holds it; false if not. SIGTTOU
// is blocked meanwhile, so that a job put in the background between the
// check and the setting is not stopped for it. Async-signal-safe.
bool set_mode(const struct termios& mode) {
    sigset_t tty_output, saved;
    sigemptyset(&tty_output);
    sigaddset(&tty_output, SIGTTOU);
    sigprocmask(SIG_BLOCK, &tty_output, &saved);
    const bool held = holds_terminal();
    if (held) {
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    return held;
}

// Puts stdin's terminal into key mode: no line editing, no echo, the break
// and suspend keys still raising their signals, each read returning at once
// with whatever has been typed (the waiting is done by poll). TCSANOW keeps
// typed-ahead input. Setting it again is harmless, and needed after a stop
// (the shell may have changed the mode meanwhile); the flag goes up first so
// a signal never misses it. In the background nothing is set: the job's
// read of the terminal stops it, and the key mode comes with the foreground.
void enter_key_mode() {
    in_key_mode = 1;
    if (!set_mode(key_mode)) {
        in_key_mode = 0;
    }
}

// Gives the terminal its own mode back; harmless when not in key mode, and
// async-signal-safe. A job in the background leaves the mode to the shell
// that holds the terminal now.
void leave_key_mode() {
    if (!in_key_mode) {
        return;
    }
    set_mode(own_mode);
    in_key_mode = 0;
}

// ---- Attributes -----------------------------------------------------------

// The SGR parameters of the colours set (-1: the terminal's own), for the
// handlers that take them back at a stop or an end and show them again after
// a stop, and whether they are on the screen now (not since taken back).
volatile std::sig_atomic_t shown_background = -1;
volatile std::sig_atomic_t shown_text = -1;
volatile std::sig_atomic_t colours_on_screen = 0;

// ESC [ n m, built without stdio, so that a signal handler may build it too.
struct sgr_sequence {
    char bytes[8];
    std::size_t length;
};

sgr_sequence sgr(int parameter) {
    sgr_sequence s{{'\x1b', '['}, 2};
    char digits[3];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + parameter % 10);
        parameter /= 10;
    } while (parameter > 0 && count < sizeof digits);
    while (count > 0) {
        s.bytes[s.length++] = digits[--count];
    }
    s.bytes[s.length++] = 'm';
    return s;
}

// Writes a sequence straight to stdout's descriptor, past stdio's buffer;
// async-signal-safe.
void write_directly(const sgr_sequence& s) {
    const char* next = s.bytes;
    std::size_t left = s.length;
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

// The terminal's own attributes back, if colours are on the screen.
void reset_attributes() {
    if (colours_on_screen) {
        colours_on_screen = 0;
        write_directly(sgr(0));
    }
}

// The colours shown again, as they were before a stop; once, however many
// handlers ask.
void show_colours_again() {
    if (colours_on_screen || (shown_background < 0 && shown_text < 0)) {
        return;
    }
    colours_on_screen = 1;
    if (shown_background >= 0) {
        write_directly(sgr(shown_background));
    }
    if (shown_text >= 0) {
        write_directly(sgr(shown_text));
    }
}

// ---- Speaker --------------------------------------------------------------

// The terminal that the speaker is reached through (-1: none), whether it is
// a Linux virtual console with a real speaker, and whether that is sounding.
int speaker_fd = -1;
bool on_virtual_console = false;
volatile std::sig_atomic_t speaker_sounding = 0;

// Silences a sounding console speaker; async-signal-safe (one system call).
void speaker_off() {
    if (!speaker_sounding) {
        return;
    }
#ifdef __linux__
    ioctl(speaker_fd, KIOCSOUND, 0UL);
#endif
    speaker_sounding = 0;
}

// Every way out: the terminal's own mode and attributes back, the speaker
// silent.
void restore() {
    leave_key_mode();
    speaker_off();
    reset_attributes();
}

// ---- Signals --------------------------------------------------------------

// Every signal whose default action ends the process, except SIGKILL, which
// cannot be caught; the real-time signals, which end it too, are added where
// the platform has them.
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef __linux__  // elsewhere SIGIO and SIGPWR are ignored by default
    SIGPOLL,   SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

// Installs `handler` for `sig`, restarting interrupted reads.
void handle(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// Installs `handler` unless the signal was ignored when the run began: what
// the parent ignores stays ignored.
void handle_unless_ignored(int sig, void (*handler)(int)) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
        handle(sig, handler);
    }
}

// Restores, then dies of the same signal so the exit status tells the truth.
// SIGTTOU is blocked while it restores, so that a job killed in the
// background (the shell's `kill %1` continues a stopped one) dies instead of
// stopping at its last write to the terminal.
void on_ending_signal(int sig) {
    sigset_t tty_output;
    sigemptyset(&tty_output);
    sigaddset(&tty_output, SIGTTOU);
    sigprocmask(SIG_BLOCK, &tty_output, nullptr);
    restore();
    handle(sig, SIG_DFL);
    raise(sig);
}

// After a stop, in the foreground again: a key question under way gets its
// key mode back (the shell may have changed the mode meanwhile), and the
// colours come back. Continued in the background (`bg`) the job touches
// nothing; its next read of the terminal stops it until `fg`.
void resume() {
    if (!holds_terminal()) {
        return;
    }
    if (key_mode_wanted) {
        enter_key_mode();
    }
    show_colours_again();
}

// Restores the terminal, stops as the suspend key asks, and resumes.
void on_suspend(int sig) {
    const int saved_errno = errno;
    restore();
    handle(sig, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, sig);
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    raise(sig);
    // Here after SIGCONT, or at once if the stop was discarded (an orphaned
    // process group is not stopped by the suspend key).
    handle(sig, on_suspend);
    resume();
    errno = saved_errno;
}

// Any continuation, also after a stop by other means (SIGSTOP, or a read in
// the background) and after `fg` from the background, resumes.
void on_continue(int) {
    const int saved_errno = errno;
    resume();
    errno = saved_errno;
}

// At exit: the output still in stdio's buffer goes first (exit would flush
// it only after this handler), then the terminal is restored.
void restore_at_exit() {
    std::fflush(stdout);
    restore();
}

// Installs the restoration once: at exit and in the signal handlers.
void install_restoration() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    std::atexit(restore_at_exit);
    for (const int sig : ending_signals) {
        handle_unless_ignored(sig, on_ending_signal);
    }
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        handle_unless_ignored(sig, on_ending_signal);
    }
#endif
    handle_unless_ignored(SIGTSTP, on_suspend);
    handle_unless_ignored(SIGCONT, on_continue);
}

// Reads stdin's terminal mode once and derives the key mode from it;
// false when stdin is not a terminal.
bool prepare_key_mode() {
    if (have_modes) {
        return true;
    }
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &own_mode) != 0) {
        return false;
    }
    key_mode = own_mode;
    key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    key_mode.c_cc[VMIN] = 0;
    key_mode.c_cc[VTIME] = 0;
    have_modes = true;
    install_restoration();
    return true;
}

// ---- Screen ---------------------------------------------------------------

// The ANSI colour number of each of the PC palette's first eight colours.
constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The colours last set, the PC's start-up colours before that.
std::int32_t background = 0;
std::int16_t text = 7;

// Shows a colour after the text written so far, and keeps it in `shown` for
// the handlers; it is kept first, so that an end meanwhile still resets it.
void show_colour(volatile std::sig_atomic_t& shown, int parameter) {
    if (!rights().colours) {
        return;
    }
    install_restoration();
    shown = parameter;
    colours_on_screen = 1;
    const sgr_sequence s = sgr(parameter);
    std::fwrite(s.bytes, 1, s.length, stdout);
}

// ---- Speaker gate ---------------------------------------------------------

// Finds the terminal the speaker is reached through and asks it whether it
// is a Linux virtual console (it knows its keyboard type), once.
void find_speaker() {
    static bool found = false;
    if (found) {
        return;
    }
    found = true;
    speaker_fd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : isatty(STDIN_FILENO) ? STDIN_FILENO : -1;
#ifdef __linux__
    char keyboard_type = 0;
    on_virtual_console = speaker_fd >= 0 && ioctl(speaker_fd, KDGKBTYPE, &keyboard_type) == 0;
#endif
}

// One ring of the bell of the terminal the keys come from, and never into a
// pipe or a file: through stdout when it is a terminal (the bell rings on
// any), after the text before it; else straight to the keyboard's terminal,
// through stdin or, where stdin was opened for reading only, through
// /dev/tty when stdin is the controlling terminal that /dev/tty names.
void ring_bell() {
    if (isatty(STDOUT_FILENO)) {
        std::fputs("\a", stdout);
        std::fflush(stdout);
        return;
    }
    if (!isatty(STDIN_FILENO) || write(STDIN_FILENO, "\a", 1) == 1 ||
        tcgetsid(STDIN_FILENO) != getsid(0)) {
        return;
    }
    const int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
        const ssize_t rung = write(tty, "\a", 1);
        static_cast<void>(rung);  // a bell that cannot ring is no error
        close(tty);
    }
}

// The speaker gated on: the console's speaker at the timer's pitch, or else
// one ring of the terminal's bell.
void speaker_on(double hz) {
    find_speaker();
    if (on_virtual_console) {
#ifdef __linux__
        install_restoration();
        speaker_sounding = 1;
        // KIOCSOUND takes the period in ticks of the PC timer's clock,
        // rounded to the nearest.
        const auto period = static_cast<unsigned long>(ports::timer_clock_hz / hz + 0.5);
        ioctl(speaker_fd, KIOCSOUND, period);
#endif
    } else {
        ring_bell();
    }
}

// Monotonic time in milliseconds.
std::int64_t monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// ---- Keys -----------------------------------------------------------------

constexpr int escape = 0x1B;

// How long after its ESC the rest of a key's sequence may take to arrive. A
// terminal sends a key's bytes at once; nobody types two keys this fast.
constexpr std::int64_t sequence_ms = 50;
constexpr std::int64_t no_deadline = -1;

// What poll waits at most: until `deadline`, or as long as it takes.
int poll_timeout(std::int64_t deadline) {
    if (deadline == no_deadline) {
        return -1;
    }
    const std::int64_t left = deadline - monotonic_ms();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The next byte typed, from stdio's buffer (where typed-ahead keys wait for
// the line reads too) or else from the terminal, waiting in poll until
// `deadline` at most. EOF when none came in time or the terminal hung up.
int next_byte(std::int64_t deadline) {
    bool hung_up = false;
    for (;;) {
        const int byte = std::getc(stdin);  // in key mode a read returns at once
        if (byte != EOF || hung_up) {
            return byte;
        }
        std::clearerr(stdin);  // "nothing yet" is no end of input
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        const int events = poll(&ready, 1, poll_timeout(deadline));
        if (events == 0 || (events < 0 && errno != EINTR)) {
            return EOF;
        }
        hung_up = events > 0 && (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
}

// Whether a byte may stand inside a CSI sequence (parameter and intermediate
// bytes), and whether it ends one.
bool inside_csi(int byte) { return byte >= 0x20 && byte <= 0x3F; }
bool ends_csi(int byte) { return byte >= 0x40 && byte <= 0x7E; }

// The rest of a key whose first byte was ESC: the Escape key when nothing
// follows in time, else the whole sequence, taken as special_key. A byte that
// cannot belong to the sequence is left for the next read.
int rest_after_escape() {
    const std::int64_t deadline = monotonic_ms() + sequence_ms;
    int byte = next_byte(deadline);
    if (byte == EOF) {
        return escape;
    }
    while (byte == escape) {
        byte = next_byte(deadline);
    }
    if (byte == '[') {
        do {
            byte = next_byte(deadline);
        } while (inside_csi(byte));
        if (byte != EOF && !ends_csi(byte)) {
            std::ungetc(byte, stdin);
        }
    } else if (byte == 'O') {
        next_byte(deadline);
    }
    return special_key;
}

}  // namespace

// A terminal emulator has no video modes: its text screen is always there.
void set_video_mode(int) {}

std::int32_t set_background_colour(std::int32_t colour) {
    const std::int32_t previous = background;
    background = colour;
    show_colour(shown_background, 40 + ansi_of_pc[colour & 7]);
    return previous;
}

// Colours 8 to 15 are the bright ones; blink (16 to 31) is not shown.
std::int16_t set_text_colour(std::int16_t colour) {
    const std::int16_t previous = text;
    text = colour;
    const int index = colour & 15;
    show_colour(shown_text, (index < 8 ? 30 : 90) + ansi_of_pc[index & 7]);
    return previous;
}

// A terminal has one screen: every area is the whole of it.
void clear_screen(int) {
    if (rights().controls) {
        std::fputs("\x1b[2J\x1b[H", stdout);
    }
}

void begin_key_question() {
    if (prepare_key_mode()) {
        key_mode_wanted = 1;
        enter_key_mode();
    }
}

void end_key_question() {
    key_mode_wanted = 0;
    leave_key_mode();
}

// Keys come from a terminal exactly when read_key reads them in key mode.
void take_key_line_end() {
    if (!prepare_key_mode()) {
        skip_line_end(stdin);
    }
}

// Outside a key question the read holds key mode for itself. The terminal's
// end-of-file key ends the input here too, as it does for a line read; the
// break key raises SIGINT.
int read_key() {
    if (!prepare_key_mode()) {
        return std::getc(stdin);
    }
    const bool on_its_own = !key_mode_wanted;
    if (on_its_own) {
        begin_key_question();
    }
    int key = next_byte(no_deadline);
    if (key == escape) {
        key = rest_after_escape();
    } else if (own_mode.c_cc[VEOF] != _POSIX_VDISABLE && key == own_mode.c_cc[VEOF]) {
        key = EOF;
    }
    if (on_its_own) {
        end_key_question();
    }
    return key;
}

// What the port logic asks of the speaker, done on this terminal.
void speaker::sound(double hz) { speaker_on(hz); }
void speaker::silence() { speaker_off(); }

// Sleeps a millisecond before each reading so a polling loop stays idle.
std::int32_t milliseconds() {
    static const std::int64_t start = monotonic_ms();
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
    return static_cast<std::int32_t>(monotonic_ms() - start);
}

}  // namespace console
