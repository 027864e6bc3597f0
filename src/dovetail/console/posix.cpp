// The console layer on POSIX terminals: ECMA-48 colours and clearing, one key
// read in non-canonical no-echo mode, the PC timer and speaker ports sounded
// through the Linux console's speaker or the terminal bell, and a monotonic
// millisecond clock.
// SPDX-License-Identifier: MIT
//
// Control sequences written to the terminal, and only when stdout is one:
//   ESC [ 4n m    background in ANSI colour n (0 to 7)
//   ESC [ 3n m    text in ANSI colour n (0 to 7)
//   ESC [ 9n m    text in bright ANSI colour n (0 to 7)
//   ESC [ 2 J     erase the whole screen in the current background colour
//   ESC [ H       cursor to the top-left cell
//   BEL           the terminal bell, when the speaker is gated on off a
//                 Linux virtual console
//
// The terminal's own mode is changed only for the length of one key read, and
// put back by leave_key_mode() on every way out: after the read, at exit, and
// in the handlers of the signals that end or stop the run.
#include <console/console.h>
#include "timer_ports.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef __linux__
#include <linux/kd.h>
#include <sys/ioctl.h>
#endif

namespace console {

namespace {

// ---- Terminal mode --------------------------------------------------------

// The terminal's own mode, read before the first key read, and the key mode
// made from it.
struct termios own_mode;
struct termios key_mode;
bool have_modes = false;

// Set while the terminal is (or is being put) in key mode, and while a key
// read is under way; the signal handlers read both.
volatile std::sig_atomic_t in_key_mode = 0;
volatile std::sig_atomic_t reading_key = 0;

// Puts stdin's terminal into key mode: no line editing, no echo, the break
// and suspend keys still raising their signals, each read returning at once
// with whatever has been typed. TCSANOW keeps typed-ahead input. Setting it
// again is harmless, and needed after a stop (the shell may have changed the
// mode meanwhile); the flag goes up first so a signal never misses it.
void enter_key_mode() {
    in_key_mode = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &key_mode);
}

// Gives the terminal its own mode back; harmless when not in key mode, and
// async-signal-safe.
void leave_key_mode() {
    if (!in_key_mode) {
        return;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &own_mode);
    in_key_mode = 0;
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

// Every way out: the terminal's own mode back, the speaker silent.
void restore() {
    leave_key_mode();
    speaker_off();
}

// ---- Signals --------------------------------------------------------------

// Installs `handler` for `sig`, restarting interrupted reads.
void handle(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// Restores, then dies of the same signal so the exit status tells the truth.
void on_ending_signal(int sig) {
    restore();
    handle(sig, SIG_DFL);
    raise(sig);
}

// Restores the terminal, stops as the suspend key asks, and on resuming puts
// back the key mode if a key read was interrupted.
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
    if (reading_key) {
        enter_key_mode();
    }
    errno = saved_errno;
}

// A stop by any other means (SIGSTOP) may have let the shell change the
// terminal's mode; a key read under way gets its key mode back.
void on_continue(int) {
    const int saved_errno = errno;
    if (reading_key) {
        enter_key_mode();
    }
    errno = saved_errno;
}

// Installs the restoration once: at exit and in the signal handlers. A
// signal that was ignored when the run began stays ignored.
void install_restoration() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    std::atexit(restore);
    const struct {
        int sig;
        void (*handler)(int);
    } handlers[] = {{SIGINT, on_ending_signal}, {SIGTERM, on_ending_signal},
                    {SIGHUP, on_ending_signal}, {SIGQUIT, on_ending_signal},
                    {SIGTSTP, on_suspend},      {SIGCONT, on_continue}};
    for (const auto& h : handlers) {
        struct sigaction current {};
        sigaction(h.sig, nullptr, &current);
        if (current.sa_handler != SIG_IGN) {
            handle(h.sig, h.handler);
        }
    }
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
    key_mode.c_cc[VMIN] = 1;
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

// Whether control sequences may be written to stdout.
bool screen_is_terminal() { return isatty(STDOUT_FILENO) != 0; }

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

// The speaker gated on: the console's speaker at the timer's pitch, or else
// one ring of the terminal's bell (never into a pipe).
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
    } else if (screen_is_terminal()) {
        std::fputs("\a", stdout);
        std::fflush(stdout);
    }
}

// Monotonic time in milliseconds.
std::int64_t monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

// A terminal emulator has no video modes: its text screen is always there.
void set_video_mode(int) {}

std::int32_t set_background_colour(std::int32_t colour) {
    const std::int32_t previous = background;
    background = colour;
    if (screen_is_terminal()) {
        std::printf("\x1b[%dm", 40 + ansi_of_pc[colour & 7]);
    }
    return previous;
}

// Colours 8 to 15 are the bright ones; blink (16 to 31) is not shown.
std::int16_t set_text_colour(std::int16_t colour) {
    const std::int16_t previous = text;
    text = colour;
    if (screen_is_terminal()) {
        const int index = colour & 15;
        std::printf("\x1b[%dm", (index < 8 ? 30 : 90) + ansi_of_pc[index & 7]);
    }
    return previous;
}

// A terminal has one screen: every area is the whole of it.
void clear_screen(int) {
    if (screen_is_terminal()) {
        std::fputs("\x1b[2J\x1b[H", stdout);
    }
}

// The terminal's end-of-file key ends the input here too, as it does for a
// line read; the break key raises SIGINT.
int read_key() {
    if (!prepare_key_mode()) {
        return std::getc(stdin);
    }
    reading_key = 1;
    enter_key_mode();
    int key = std::getc(stdin);
    reading_key = 0;
    leave_key_mode();
    if (own_mode.c_cc[VEOF] != _POSIX_VDISABLE && key == own_mode.c_cc[VEOF]) {
        key = EOF;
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
