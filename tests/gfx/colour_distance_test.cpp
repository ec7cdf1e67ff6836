/*
 * Checks the conversion between six-bit levels and eight-bit channels in both directions, then the
 * distance between colours and the palette searches built on it.
 */
#include "gfx/colour_distance.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ColourDistance, ChannelsBecomeTheLevelThatShowsNearestToThem) {
    for (int level = 0; level < 64; ++level) {
        EXPECT_EQ(level_from_channel(channel_from_level(level)), level) << level;
    }
    // Shown levels lie 4 or 5 apart, so the nearest one is at most 2 away from any channel value.
    for (int channel = 0; channel < 256; ++channel) {
        const int shown = channel_from_level(level_from_channel(static_cast<uint8_t>(channel)));
        EXPECT_LE(std::abs(shown - channel), 2) << channel;
    }
}

TEST(ColourDistance, RedmeanWeighsGreenMostAndTheNearestIsTheLowestOfEquals) {
    const Rgb8 grey{128, 128, 128};
    // The same step in each channel: green counts most, then red or blue by the mean red.
    EXPECT_GT(colour_distance(grey, {128, 148, 128}), colour_distance(grey, {148, 128, 128}));
    EXPECT_GT(colour_distance(grey, {128, 148, 128}), colour_distance(grey, {128, 128, 148}));
    EXPECT_EQ(colour_distance(grey, grey), 0);
    EXPECT_EQ(colour_distance({0, 0, 0}, {255, 255, 255}),
              colour_distance({255, 255, 255}, {0, 0, 0}));

    DisplayColours colours{};  // all black
    colours[5] = DisplayColour{63, 0, 0};
    colours[9] = DisplayColour{63, 0, 0};
    colours[12] = DisplayColour{0, 0, 63};
    // Entries 5 and 9 are the same red, so the lower index has to win. Likewise black is found at
    // 0, or at 1 once the search starts there.
    EXPECT_EQ(nearest_colour(colours, {250, 10, 10}), 5);
    EXPECT_EQ(nearest_colour(colours, {10, 10, 240}), 12);
    EXPECT_EQ(nearest_colour(colours, {1, 1, 1}), 0);
    EXPECT_EQ(nearest_colour(colours, {1, 1, 1}, 1), 1) << "index 0 left out";
    EXPECT_EQ(nearest_colours(colours, {{250, 0, 0}, {0, 0, 0}, {250, 0, 0}}),
              (std::vector<uint8_t>{5, 0, 5}));
}
