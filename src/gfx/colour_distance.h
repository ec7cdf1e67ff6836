#pragma once

#include <cstdint>
#include <vector>

#include "gfx/display_colours.h"

// How far apart two colours look. The distance is "redmean": the squared
// differences of 8-bit red, green and blue, weighted by the pair's mean red, a
// cheap approximation of perceived difference that needs no colour space
// conversion. Both the palette remap and the tracing of truecolour pictures use
// it, so that a colour maps the same way wherever it is mapped.

struct Rgb8 {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb8&) const = default;
};

constexpr const char* COLOUR_DISTANCE_NAME = "redmean";

// The redmean distance, scaled by 256 and squared (only its order matters).
int64_t colour_distance(Rgb8 a, Rgb8 b);

// A display colour as the screen shows it, in 8-bit channels.
Rgb8 rgb_of(const DisplayColour& colour);

// The level 0-63 whose 8-bit channel (v << 2 | v >> 4) is nearest to the channel:
// a level written from it shows within 2 of the channel.
uint8_t level_from_channel(uint8_t channel);
DisplayColour display_colour_of(Rgb8 colour);

// The index of the display colour nearest to the colour, the lowest of equals.
// `first` leaves the indices below it out.
int nearest_colour(const DisplayColours& colours, Rgb8 colour, int first = 0);

// Every pixel of a truecolour picture as its nearest display colour.
std::vector<uint8_t> nearest_colours(const DisplayColours& colours,
                                     const std::vector<Rgb8>& pixels);
