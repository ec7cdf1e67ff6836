/*
 * Matches 8-bit colours to the palette by what the screen shows, not by raw levels. A picture goes
 * through nearest_colours, which asks nearest_colour about each distinct colour; that expands the
 * entries with rgb_of and ranks them by colour_distance. The way back to levels searches the same
 * expansion, so a channel made from a level returns to that level.
 */
#include "gfx/colour_distance.h"

#include <array>
#include <cstdlib>
#include <unordered_map>

int64_t colour_distance(Rgb8 a, Rgb8 b) {
    const int64_t mean_red = (static_cast<int64_t>(a.red) + b.red) / 2;
    const int64_t dr = static_cast<int64_t>(a.red) - b.red;
    const int64_t dg = static_cast<int64_t>(a.green) - b.green;
    const int64_t db = static_cast<int64_t>(a.blue) - b.blue;
    // Black against full red has mean 127, giving 639 * 65025 = 41550975.
    return (512 + mean_red) * dr * dr + 1024 * dg * dg + (767 - mean_red) * db * db;
}

Rgb8 rgb_of(const DisplayColour& colour) {
    return Rgb8{channel_from_level(colour.red), channel_from_level(colour.green),
                channel_from_level(colour.blue)};
}

uint8_t level_from_channel(uint8_t channel) {
    int best = 0;
    for (int level = 1; level < 64; ++level) {
        // The strict test keeps the lower level on a tie: channel 2 lies 2 from both level 0 (0)
        // and level 1 (4), and gets 0.
        if (std::abs(channel_from_level(level) - channel) <
            std::abs(channel_from_level(best) - channel)) {
            best = level;
        }
    }
    return static_cast<uint8_t>(best);
}

DisplayColour display_colour_of(Rgb8 colour) {
    return DisplayColour{level_from_channel(colour.red), level_from_channel(colour.green),
                         level_from_channel(colour.blue)};
}

int nearest_colour(const DisplayColours& colours, Rgb8 colour, int first) {
    int best = first;
    // -1 means nothing compared yet, so the entry at first is taken whatever its distance.
    int64_t best_distance = -1;
    for (int i = first; i < static_cast<int>(colours.size()); ++i) {
        const int64_t d = colour_distance(colour, rgb_of(colours[static_cast<std::size_t>(i)]));
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

std::vector<uint8_t> nearest_colours(const DisplayColours& colours,
                                     const std::vector<Rgb8>& pixels) {
    // A picture repeats its colours; each is looked up once.
    std::unordered_map<uint32_t, uint8_t> known;
    std::vector<uint8_t> indices;
    indices.reserve(pixels.size());
    for (const Rgb8& pixel : pixels) {
        // Each channel has its own byte, so different colours never share a key: (1, 2, 3) gives
        // 0x010203.
        const uint32_t key = static_cast<uint32_t>(pixel.red) << 16 |
                             static_cast<uint32_t>(pixel.green) << 8 | pixel.blue;
        auto found = known.find(key);
        if (found == known.end()) {
            found = known.emplace(key, static_cast<uint8_t>(nearest_colour(colours, pixel))).first;
        }
        indices.push_back(found->second);
    }
    return indices;
}
