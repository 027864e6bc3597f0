// Which pin to measure a dovetail with: the range of pins that work, the one
// that touches its flank at mid-height, and the nearest size a shop stocks.
// SPDX-License-Identifier: MIT
//
// A pin touches its flank at the contact height D * c, where c = (1 +
// cos A) / 2 is the contact height per unit of diameter (geometry.h). A pin
// that touches near the middle of the flank is judged by the flank's true
// surface, away from a burr at the top edge and a radius or undercut in the
// corner. The same limits hold for both kinds: a female dovetail's pins are
// reached from above, through the narrower top, as a male's are from the side.
#ifndef DOVETAIL_PIN_ADVICE_H
#define DOVETAIL_PIN_ADVICE_H

#include <optional>

#include "units.h"

namespace dovetail {

// The sizes a pin is chosen from.
enum class pin_series {
    gauge,       // gauge pins: steps of 0.001 in, or 0.01 mm
    fractional,  // dowels and drill rod: steps of 1/32 in, or 0.5 mm
    none,        // no sizes: no suggestion
};

// Takes a series and a unit. Returns how many sizes of the series make up
// one unit of length (1000 gauge pins per inch, 100 per millimetre; 32
// fractional sizes per inch, 2 per millimetre), 0 for none. The series'
// sizes are n / this count, for n = 1, 2, ...
int pin_sizes_per_unit(pin_series series, length_unit unit);

// The pins that suit a dovetail, and the one to use.
struct pin_advice {
    double pin_min;    // 2R / P: the smallest pin standing proud of the overhang
    double pin_max;    // H / c: the largest pin touching its flank at or below the top
    double pin_ideal;  // H / (2c): the pin touching its flank at mid-height
    std::optional<double> pin_suggested;  // the series' size nearest pin_ideal
                                          // within [pin_min, pin_max], if any
};

// Takes the dovetail angle in degrees, the height (male) or depth (female),
// the series and the unit of the height. Returns the pin range and the ideal
// pin in that unit, and the suggested size. pin_min and pin_max are the
// limits check_pin judges by, so the suggestion always passes it. Where the
// ideal pin lies outside the range (below 45 degrees it lies under the
// overhang) the suggestion is the size nearest it inside the range; of two
// sizes equally near, the larger. Nothing is checked: an angle or height that
// gives no dovetail gives limits that are not finite, and no suggestion.
pin_advice advise_pin(double angle, double height, pin_series series, length_unit unit);

}  // namespace dovetail

#endif  // DOVETAIL_PIN_ADVICE_H
