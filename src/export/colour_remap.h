#pragma once

#include <array>
#include <vector>

#include "document/document.h"
#include "gfx/display_colours.h"

// The colours a file's tiles use, moved to the nearest colours of a new palette
// (by gfx/colour_distance). A fill floods by index, so two used colours never
// become one index; index 0, the canvas's ground and the transparent colour,
// stays 0, and no other colour becomes 0. Where a colour's nearest index is
// taken by a nearer match, the nearest free one is taken instead.

using UsedColours = std::array<bool, 256>;

struct MovedFurther {
    int colour = 0;    // the index it had
    int to = 0;        // the index it gets
    int nearest = 0;   // the index it would have got alone
    int taken_by = 0;  // the used colour that got that index
};

struct ColourRemap {
    std::array<int, 256> to{};  // the new index of every old one (unused: itself)
    std::vector<MovedFurther> moved_further;
};

// The colours of the stream's actions of the known kinds, where the colour is
// one of 0-255 (rounded as the replay rounds it).
UsedColours used_colours(const ActionStream& stream, const std::vector<std::string>& names);

ColourRemap plan_remap(const DisplayColours& before, const DisplayColours& after,
                       const UsedColours& used);

// Gives each action of the known kinds its colour's new index; the count of
// actions whose colour changed.
std::size_t apply_remap(const ColourRemap& remap, ActionStream& stream,
                        const std::vector<std::string>& names);
