// The PC's timer channel 2 and speaker gate as the console layers emulate
// them: one piece of port logic, and a sound that each platform makes.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_TIMER_PORTS_H
#define DOVETAIL_TIMER_PORTS_H

#include <cstdint>

namespace console::speaker {

// Called by the port logic when both bits of the gate in port 61h become set
// and when either is cleared again, with the divisor loaded into channel 2
// (0 stands for the timer's longest period, 65536). Each platform's console
// layer defines the two: its way of sounding 1193180 / divisor Hz.
void gate_opened(std::uint16_t divisor);
void gate_closed(std::uint16_t divisor);

}  // namespace console::speaker

#endif  // DOVETAIL_TIMER_PORTS_H
