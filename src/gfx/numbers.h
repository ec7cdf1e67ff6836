#pragma once

#include <cmath>
#include <cstdint>

// Every conversion of a float to a 16-bit signed integer: to the nearest
// integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values beyond the 16-bit range are clamped to it, and a value that is no
// number becomes 0, so that no caller ever sees an undefined conversion.
inline int16_t round_half_even(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 32767.0f) return INT16_MAX;
    if (value <= -32768.0f) return INT16_MIN;
    return static_cast<int16_t>(std::nearbyint(value));  // default rounding: to even
}
