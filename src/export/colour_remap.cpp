/*
 * Finds which colours the tiles use, plans a new index for each, and rewrites the actions. The
 * three steps belong together: the plan must be made from the used colours of the same stream it
 * is applied to, because unused colours keep their own index and may share it with a moved one.
 * Finding and rewriting both go through colour_index, so they agree on which actions count.
 */
#include "export/colour_remap.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "gfx/colour_distance.h"
#include "gfx/numbers.h"

namespace {

constexpr std::size_t ACTION_NUMBERS = 6;
constexpr std::size_t COLOUR_AT = 4;
constexpr std::size_t KIND_AT = 5;

// The action's colour as the replay draws it (rounded to the nearest whole
// number), or -1 when it is no colour to move: an action of an unknown kind
// draws nothing, and a colour outside 0-255 is left as it was written.
int colour_index(std::span<const float> action) {
    const int kind = round_half_even(action[KIND_AT]);
    if (kind < KIND_LINE || kind > KIND_FILL) return -1;
    const int index = round_half_even(action[COLOUR_AT]);
    return index >= 0 && index <= 255 ? index : -1;
}

}  // namespace

UsedColours used_colours(const ActionStream& stream, const std::vector<std::string>& names) {
    UsedColours used{};
    for (const StoredTile& tile : stored_tiles(stream, names)) {
        // The bound leaves out a last group of fewer than six numbers, which colour_index could
        // not read.
        for (std::size_t a = 0; a + ACTION_NUMBERS <= tile.actions.size(); a += ACTION_NUMBERS) {
            const int index = colour_index(tile.actions.subspan(a, ACTION_NUMBERS));
            if (index >= 0) used[static_cast<std::size_t>(index)] = true;
        }
    }
    return used;
}

ColourRemap plan_remap(const DisplayColours& before, const DisplayColours& after,
                       const UsedColours& used) {
    ColourRemap remap;
    for (int i = 0; i < 256; ++i) remap.to[static_cast<std::size_t>(i)] = i;
    // Every pair of a used colour (0 aside) and a new index from 1 on, nearest
    // first; each colour takes the nearest index still free.
    std::vector<std::tuple<int64_t, int, int>> pairs;
    std::array<int, 256> nearest{};
    for (int u = 1; u < 256; ++u) {
        if (!used[static_cast<std::size_t>(u)]) continue;
        const Rgb8 colour = rgb_of(before[static_cast<std::size_t>(u)]);
        nearest[static_cast<std::size_t>(u)] = nearest_colour(after, colour, 1);
        for (int c = 1; c < 256; ++c) {
            pairs.emplace_back(colour_distance(colour, rgb_of(after[static_cast<std::size_t>(c)])),
                               u, c);
        }
    }
    // Sorts by distance, then old index, then new index, so equal distances always give the same
    // plan.
    std::sort(pairs.begin(), pairs.end());
    std::array<bool, 256> placed{};
    std::array<int, 256> taken_by{};
    taken_by.fill(-1);
    // If used colours 3 and 7 are both nearest to 12, at distances 10 and 4, the pair (4, 7, 12)
    // comes first and 7 gets 12. Colour 3 then takes its nearest index not yet taken. There are
    // 255 places for at most 255 colours, so each used colour gets one.
    for (const auto& [distance, u, c] : pairs) {
        if (placed[static_cast<std::size_t>(u)] || taken_by[static_cast<std::size_t>(c)] >= 0) {
            continue;
        }
        placed[static_cast<std::size_t>(u)] = true;
        taken_by[static_cast<std::size_t>(c)] = u;
        remap.to[static_cast<std::size_t>(u)] = c;
    }
    for (int u = 1; u < 256; ++u) {
        const int to = remap.to[static_cast<std::size_t>(u)];
        const int best = nearest[static_cast<std::size_t>(u)];
        if (used[static_cast<std::size_t>(u)] && to != best) {
            remap.moved_further.push_back(
                MovedFurther{u, to, best, taken_by[static_cast<std::size_t>(best)]});
        }
    }
    return remap;
}

std::size_t apply_remap(const ColourRemap& remap, ActionStream& stream,
                        const std::vector<std::string>& names) {
    std::size_t changed = 0;
    for (const StoredTile& tile : stored_tiles(stream, names)) {
        // The data pointer of an empty span need not point into the stream, and the subtraction
        // below needs one that does.
        if (tile.actions.empty()) continue;
        // The write goes through the stream at this offset. With first at 8, the colour of the
        // second action is at 8 + 6 + 4 = 18.
        const auto first = static_cast<std::size_t>(tile.actions.data() - stream.data());
        for (std::size_t a = 0; a + ACTION_NUMBERS <= tile.actions.size(); a += ACTION_NUMBERS) {
            const int index = colour_index(tile.actions.subspan(a, ACTION_NUMBERS));
            if (index < 0) continue;
            const int to = remap.to[static_cast<std::size_t>(index)];
            // A colour that keeps its index keeps its written value too: 3.4 counts as 3 and stays
            // 3.4 when 3 maps to 3.
            if (to == index) continue;
            // Each new index comes from the action's own old one, so a plan that swaps 3 and 7
            // works in one pass.
            stream[first + a + COLOUR_AT] = static_cast<float>(to);
            ++changed;
        }
    }
    return changed;
}
