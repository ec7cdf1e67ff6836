#include "widgets/notice.h"

#include "platform/font8x8.h"
#include "platform/text.h"

namespace {

// Text row 6, column 5 of the grid, below the undo message, up to the side panel.
constexpr int NOTICE_X = 32;
constexpr int NOTICE_Y = 40;
constexpr int NOTICE_COLUMNS = (296 - NOTICE_X) / GLYPH_SIZE;
constexpr std::size_t NOTICE_LINES = 12;

}  // namespace

void show_notice(Notice& notice, const std::string& text) {
    notice.lines.clear();
    std::string rest = one_line(text);
    while (!rest.empty() && notice.lines.size() < NOTICE_LINES) {
        std::size_t cut = rest.size();
        if (cut > NOTICE_COLUMNS) {
            cut = rest.rfind(' ', NOTICE_COLUMNS);
            if (cut == std::string::npos || cut == 0) cut = NOTICE_COLUMNS;
        }
        notice.lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
    notice.frames_left = NOTICE_FRAMES;
}

void draw_notice(Surface& frame, Notice& notice) {
    if (notice.frames_left <= 0) return;
    for (std::size_t i = 0; i < notice.lines.size(); ++i) {
        text_draw(frame, notice.lines[i], NOTICE_X, NOTICE_Y + static_cast<int>(i) * GLYPH_SIZE,
                  COLOUR_MESSAGE);
    }
    --notice.frames_left;
}
