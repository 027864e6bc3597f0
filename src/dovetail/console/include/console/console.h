// The console layer: the one seam between the calculator and the terminal,
// keyboard, speaker and clock of the machine it runs on.
// SPDX-License-Identifier: MIT
//
// It stands in for the PC hardware the calculator was drawn up for: a text
// screen with colour attributes, a keyboard read one key at a time, channel 2
// of the interval timer with the speaker gate (I/O ports 42h, 43h, 61h) and a
// millisecond clock. Each platform has one implementation of this header
// (posix.cpp, windows.cpp); the tests link a fake that records
// every call. Nothing else in the program touches the terminal; beyond
// the C and C++ libraries, the only other call to the operating system is
// the command line's, which sets standard input to binary mode on Windows
// for a batch.
#ifndef DOVETAIL_CONSOLE_CONSOLE_H
#define DOVETAIL_CONSOLE_CONSOLE_H

#include <cstdint>

namespace console {

// Text screen. Colours are indices into the PC's 16-colour text palette
// (2 green, 14 yellow). Each setter returns the previous colour.
void set_video_mode(int mode);
std::int32_t set_background_colour(std::int32_t colour);
std::int16_t set_text_colour(std::int16_t colour);
// Clears an area (0: the whole screen) to blanks in the current colours,
// cursor to the top-left cell.
void clear_screen(int area);

// Keyboard: one key code, read without echo and without waiting for Enter,
// from the same stdio stream (stdin) that line input uses, so that keys typed
// ahead reach the next read, key or line. A key that sends a sequence of
// codes gives one code for the whole of it (special_key; Escape alone stays
// 1Bh); on a terminal the rest of a sequence may follow its ESC by a few tens
// of milliseconds. Returns EOF at the end of input. The break key (Ctrl-C)
// ends the run instead of arriving.
int read_key();

// The one code read_key returns for a key that sends no single character: a
// cursor, function or keypad key, a key with Alt, or any other escape
// sequence on a terminal; an extended key on the Windows console. It is
// above every character code, so it is never taken for a letter.
constexpr int special_key = 0x100;

// A key question keeps the keyboard in key mode from before its prompt until
// a key is accepted, through the error tone and the retry text: a key typed
// meanwhile is never echoed, and waits for the next read. A read_key outside
// a key question holds key mode for its own read only.
void begin_key_question();
void end_key_question();

// Called once a key question has accepted its key. When the keys do not come
// from a terminal (or console) but from a pipe or a file, each is a byte of
// the input, and the line end (LF or CR LF) right after the accepted one is
// the Enter that closed its line: it is read here, so that the next question
// starts on the next line. On a terminal a key arrives without Enter, and
// nothing is read: what was typed after the key waits for the next read.
void take_key_line_end();

// I/O ports of the interval timer and the speaker gate.
namespace ports {
constexpr std::uint16_t timer_channel_2 = 0x42;  // counter of timer channel 2
constexpr std::uint16_t timer_mode = 0x43;       // timer mode register
constexpr std::uint16_t system_control = 0x61;   // system control port
// Port 61h: bit 0 gates timer channel 2, bit 1 passes its output to the
// speaker.
constexpr std::uint8_t speaker_bits = 0x03;
// The timer's input clock in hertz (the PC's nominal value): a channel
// loaded with divisor d gives timer_clock_hz / d hertz.
constexpr std::int32_t timer_clock_hz = 1193180;
}  // namespace ports
std::uint8_t port_in(std::uint16_t port);
void port_out(std::uint16_t port, std::uint8_t value);

// Milliseconds since the run began. Reading it yields the processor briefly,
// so a loop that polls it does not keep a core busy.
std::int32_t milliseconds();

}  // namespace console

#endif  // DOVETAIL_CONSOLE_CONSOLE_H
