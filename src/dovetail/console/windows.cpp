// The console layer on the Windows console: screen, keyboard, speaker ports and clock through the
// Win32 API.
// SPDX-License-Identifier: MIT
//
// How each part of the PC stands in here:
//
// Screen. The layer keeps the PC's attribute byte (text colour in bits 0-3,
// background in bits 4-6, bit 7 from bit 4 of the text colour) and hands it
// to the console, whose attribute bits are laid out alike (on the console
// bit 7 brightens the background instead of blinking). Standard output is a
// console only when GetConsoleMode accepts its handle; _isatty is not asked,
// as it is also true for the NUL device. Text still waiting in stdout is
// flushed before the console is touched, so that it lands in the colours it
// was written in.
//
// Keyboard. A console is read with ReadConsoleInput, one key press at a time,
// with line input and echo off and processed input on, so that Ctrl-C ends
// the run; the previous input mode is put back after every key, and by a
// console control handler and an atexit handler if the run ends during the
// read. A key that _getch gives as two codes, 0 or E0h and then its scan code
// (cursor, function and keypad keys, a key with Alt), is one key here:
// console::special_key. Reading the console directly passes stdio's stdin
// buffer by, which holds nothing when a key is read: a console in line mode
// hands stdio one line at a time, which line input consumes to its end, and
// whatever the user types ahead waits in the console's own input buffer. Any
// other standard input gives its next byte through getc(stdin), the stream
// line input reads.
//
// Tone. The emulated timer ports (timer_ports.cpp) ask for a sound at a pitch
// when the speaker gate opens and for silence when it closes. Beep, the only
// sound service that takes a pitch, must be told a length up front and blocks
// for it; so a worker thread sounds the tone in short Beeps until the gate
// closes, and closing it waits for the worker, so that the retry text follows
// the tone's end.
#include <console/console.h>
#include "line_end.h"
#include "timer_ports.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// ---- Screen ---------------------------------------------------------------

constexpr WORD default_attribute = 0x07;  // light grey on black

// The attribute byte in force; read from the console at first use.
WORD attribute = default_attribute;
bool attribute_read = false;

// Standard output's handle when it is a console, else nullptr.
HANDLE console_output() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return (out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode)) ? out : nullptr;
}

// Starts the setters from the colours the console already shows.
WORD current_attribute() {
    if (!attribute_read) {
        attribute_read = true;
        CONSOLE_SCREEN_BUFFER_INFO info;
        HANDLE out = console_output();
        if (out != nullptr && GetConsoleScreenBufferInfo(out, &info)) {
            attribute = static_cast<WORD>(info.wAttributes & 0xFF);
        }
    }
    return attribute;
}

// Makes the attribute the console's colours for the text that follows.
void set_attribute(WORD value) {
    attribute = value;
    HANDLE out = console_output();
    if (out != nullptr) {
        std::fflush(stdout);
        SetConsoleTextAttribute(out, attribute);
    }
}

// Fills the whole screen buffer with blanks in the current colours.
void clear_console(HANDLE out) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) {
        return;
    }
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD origin = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterA(out, ' ', cells, origin, &written);
    FillConsoleOutputAttribute(out, current_attribute(), cells, origin, &written);
    SetConsoleCursorPosition(out, origin);
}

// ---- Keyboard -------------------------------------------------------------

// The input mode to put back, valid while input_mode_changed is set. The
// control handler runs on a thread of its own, hence the atomic flag.
DWORD saved_input_mode = 0;
std::atomic<bool> input_mode_changed{false};

// Puts the console's input mode back as it was before the key was read.
void restore_input_mode() {
    if (input_mode_changed.exchange(false)) {
        SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), saved_input_mode);
    }
}

// Ctrl-C, Ctrl-Break or closing the window during a read: the mode comes
// back, and FALSE passes the event on to the default handler, which ends the
// process.
BOOL WINAPI restore_on_console_event(DWORD) {
    restore_input_mode();
    return FALSE;
}

// Registers the ways back to the user's input mode, once per run.
void install_mode_restorers() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    SetConsoleCtrlHandler(restore_on_console_event, TRUE);
    std::atexit(restore_input_mode);
}

// Whether standard input is a console, whose input mode is then in `mode`.
bool input_is_console(HANDLE in, DWORD& mode) {
    return in != INVALID_HANDLE_VALUE && GetConsoleMode(in, &mode);
}

// Modifier and lock keys make no key code of their own, as with _getch.
bool is_modifier(WORD virtual_key) {
    switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS: return true;
    default: return false;
    }
}

// Alt without Ctrl: Alt with Ctrl is AltGr, which types a character of its
// own.
bool with_alt(const KEY_EVENT_RECORD& key) {
    const DWORD state = key.dwControlKeyState;
    return (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0 &&
           (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) == 0;
}

// The code of the next key press in the console's input; EOF if the console
// cannot be read.
int next_key_code(HANDLE in) {
    for (;;) {
        INPUT_RECORD record;
        DWORD count = 0;
        if (!ReadConsoleInputA(in, &record, 1, &count)) {
            return EOF;
        }
        if (count == 0 || record.EventType != KEY_EVENT) {
            continue;
        }
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        if (!key.bKeyDown || is_modifier(key.wVirtualKeyCode)) {
            continue;
        }
        if (key.uChar.AsciiChar == 0 || with_alt(key)) {
            return console::special_key;
        }
        return static_cast<unsigned char>(key.uChar.AsciiChar);
    }
}

// Reads one key press with line input and echo off, the user's mode back
// right after.
int read_console_key(HANDLE in, DWORD mode) {
    install_mode_restorers();
    saved_input_mode = mode;
    input_mode_changed.store(true);
    const DWORD key_mode = (mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                           ENABLE_PROCESSED_INPUT;
    SetConsoleMode(in, key_mode);
    const int code = next_key_code(in);
    restore_input_mode();
    return code;
}

// ---- Clock ----------------------------------------------------------------

// Real milliseconds since the first reading of the clock.
std::int64_t real_milliseconds() {
    static const ULONGLONG origin = GetTickCount64();
    return static_cast<std::int64_t>(GetTickCount64() - origin);
}

// ---- Speaker --------------------------------------------------------------

// The length of each Beep: the tone ends at most this long after the gate
// closes.
constexpr DWORD beep_ms = 25;

// The worker sounding the tone, and the event by which the gate's closing
// reaches it.
HANDLE tone_worker = nullptr;
HANDLE gate_closed_event = nullptr;

// The worker: Beeps at the pitch it is given until the gate closes. A Beep
// that returns well before its time (Wine's rings the terminal's bell and
// returns at once; any fails outside 37-32767 Hz) has done all it can, and
// the rest of the tone is silent.
DWORD WINAPI sound_until_gate_closes(LPVOID pitch) {
    const auto hz = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pitch));
    do {
        const std::int64_t start = real_milliseconds();
        if (!Beep(hz, beep_ms) || real_milliseconds() - start < beep_ms / 2) {
            WaitForSingleObject(gate_closed_event, INFINITE);
            break;
        }
    } while (WaitForSingleObject(gate_closed_event, 0) == WAIT_TIMEOUT);
    return 0;
}

}  // namespace

namespace console {

// The console is always in text mode at the size its user gave it: there is
// no mode to set.
void set_video_mode(int) {}

std::int32_t set_background_colour(std::int32_t colour) {
    const WORD old = current_attribute();
    set_attribute(static_cast<WORD>((old & 0x8F) | ((static_cast<WORD>(colour) & 0x07) << 4)));
    return (old >> 4) & 0x07;
}

std::int16_t set_text_colour(std::int16_t colour) {
    const WORD old = current_attribute();
    const WORD value = static_cast<WORD>(colour);
    set_attribute(static_cast<WORD>((old & 0x70) | (value & 0x0F) | ((value & 0x10) << 3)));
    return static_cast<std::int16_t>((old & 0x0F) | ((old & 0x80) >> 3));
}

void clear_screen(int area) {
    HANDLE out = console_output();
    if (area != 0 || out == nullptr) {
        return;
    }
    std::fflush(stdout);
    clear_console(out);
}

// The gate opens: a worker sounds the tone, to the nearest hertz Beep takes.
// The gate's edges alternate, so no other worker is running.
void speaker::sound(double hz) {
    if (gate_closed_event == nullptr) {
        gate_closed_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }
    ResetEvent(gate_closed_event);
    const auto pitch = reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(hz + 0.5));
    tone_worker = CreateThread(nullptr, 0, sound_until_gate_closes, pitch, 0, nullptr);
}

// The gate closes: returns once the worker's last Beep has ended.
void speaker::silence() {
    if (tone_worker == nullptr) {
        return;
    }
    SetEvent(gate_closed_event);
    WaitForSingleObject(tone_worker, INFINITE);
    CloseHandle(tone_worker);
    tone_worker = nullptr;
}

int read_key() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!input_is_console(in, mode)) {
        return std::getc(stdin);
    }
    return read_console_key(in, mode);
}

// A key read from the console came without Enter. Any other input is read in
// text mode, where a CR LF already arrives as LF.
void take_key_line_end() {
    DWORD mode = 0;
    if (!input_is_console(GetStdHandle(STD_INPUT_HANDLE), mode)) {
        skip_line_end(stdin);
    }
}

// The console echoes a key only when a read in line mode takes it, so keys
// typed during a key question wait unseen without holding any mode.
void begin_key_question() {}
void end_key_question() {}

// Sleeps a millisecond before each reading so a polling loop stays idle.
std::int32_t milliseconds() {
    Sleep(1);
    return static_cast<std::int32_t>(real_milliseconds());
}

}  // namespace console
