#pragma once

#include <array>
#include <string>
#include <vector>

#include "layout/picture_pieces.h"
#include "machine/kit.h"

// The three pictures and the start picture's colours; problems lists the pixels
// the pieces could not agree on, and is empty when the pictures are good.
struct Pictures {
    Surface start = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    DisplayColours start_colours{};
    Surface buttons;
    Surface small = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The screens the pieces were drawn on, for the check and the previews.
    Surface button_screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    Surface menu_screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    std::array<Surface, 4> highlight_screens;
    std::vector<std::string> problems;
};

// Several pieces of the button picture share source pixels: rows 99-100 serve the
// toolbar and the start menu, rows 48-50 two blocks of the side panel. So every
// piece is first drawn where it appears on the screen, then mapped back into the
// picture; a pixel that two screen places want in different colours stops the
// build, and the pictures are composed again with block_copy and compared.
Pictures make_pictures(const DisplayColours& defaults);

// The screen below with the pieces copied onto it in their order.
Surface compose(const Surface& below, const Surface& picture, const std::vector<PieceCopy>& pieces);

template <std::size_t N>
std::vector<PieceCopy> pieces_of(const std::array<PieceCopy, N>& pieces) {
    return std::vector<PieceCopy>(pieces.begin(), pieces.end());
}
