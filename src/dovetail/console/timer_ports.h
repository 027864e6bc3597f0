// The PC's timer channel 2 and speaker gate as every console layer emulates
// them: the port logic decodes the writes once, into a sound and its end.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TIMER_PORTS_H
#define DOVETAIL_TIMER_PORTS_H

namespace console::speaker {

// What the ports ask of the speaker. The port logic (timer_ports.cpp, which
// defines console::port_in and port_out) calls sound() when both bits of the
// gate in port 61h become set, with the pitch of the divisor loaded into
// channel 2, and silence() when either bit is cleared again. Each platform's
// console layer defines the two; the port emulation test records them.
void sound(double hz);
void silence();

}  // namespace console::speaker

#endif  // DOVETAIL_TIMER_PORTS_H
