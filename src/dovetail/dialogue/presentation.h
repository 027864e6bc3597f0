// The calculator's look and sound: the yellow-on-green text screen and the
// error tone of the PC speaker, both reached through the console layer.
// SPDX-License-Identifier: MIT
#ifndef DOVETAIL_PRESENTATION_H
#define DOVETAIL_PRESENTATION_H

#include <cstdint>

namespace dovetail {

// Sets 80-column colour text (video mode 3), a green background, yellow text,
// and clears the whole screen with the cursor at the top-left cell.
void scrinit();

// Sounds the speaker at `frequency` hertz (19 or more) for `duration`
// milliseconds and returns when the time is up, the speaker silent again.
// A duration of 0 or less switches the speaker on and at once off.
void tone(std::int16_t frequency, std::int32_t duration);

}  // namespace dovetail

#endif  // DOVETAIL_PRESENTATION_H
