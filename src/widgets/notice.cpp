/*
 * Holds a message as wrapped lines with a count of frames left, which each draw lowers by one
 * until nothing is drawn.
 */
#include "widgets/notice.h"

#include "gfx/font8x8.h"
#include "text/text.h"

namespace {

// Text row 6, column 5 of the grid, below the undo message, up to the side panel.
constexpr int NOTICE_X = 32;
constexpr int NOTICE_Y = 40;
// (296 - 32) / 8 gives 33 characters a line.
constexpr int NOTICE_COLUMNS = (296 - NOTICE_X) / GLYPH_SIZE;
constexpr std::size_t NOTICE_LINES = 12;

}  // namespace

void show_notice(Notice& notice, const std::string& text, int frames) {
    notice.lines = wrap_words(one_line(text), NOTICE_COLUMNS);
    // Lines past the twelfth are dropped without a mark.
    if (notice.lines.size() > NOTICE_LINES) notice.lines.resize(NOTICE_LINES);
    notice.frames_left = frames;
}

bool notice_showing(const Notice& notice) {
    return notice.frames_left > 0;
}

void draw_notice(Surface& frame, Notice& notice) {
    if (!notice_showing(notice)) return;
    for (std::size_t i = 0; i < notice.lines.size(); ++i) {
        text_draw(frame, notice.lines[i], NOTICE_X, NOTICE_Y + static_cast<int>(i) * GLYPH_SIZE,
                  COLOUR_MESSAGE);
    }
    // Only drawn frames count, so draw once a frame.
    --notice.frames_left;
}
