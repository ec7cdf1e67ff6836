/*
 * Checks the dialog that asks for a new file name, and the small panels that show a notice or a
 * directory path. The name rules are tried first by direct calls, then through the dialog, which a
 * WidgetKit script feeds with keys until it returns. The small panels take no input: they are
 * drawn on a fresh surface and their pixels read back. The expected coordinates follow from
 * character cells 8 pixels wide and borders 6 pixels thick.
 */
#include "widgets/dialogs.h"

#include <gtest/gtest.h>

#include <tuple>

#include "canvas/canvas_harness.h"
#include "widgets/widget_kit.h"

namespace {

// The bounding rectangle of what was painted, without the count.
std::tuple<int, int, int, int> extent(const Painted& p) {
    // The count has to go: a border is hollow and text covers part of a panel, so neither has as
    // many pixels as the filled rectangle that rect() describes.
    return {p.min_x, p.min_y, p.max_x, p.max_y};
}

}  // namespace

TEST(NewFileName, KeepsEveryCharacterTrimsAndCutsAtThePoint) {
    struct Case {
        const char* typed;
        std::optional<std::string> name;
    };
    // The cut is made at the first point after the last slash: "a.b.c" gives "a.tex", while
    // "../wall" keeps the points of its directory. If nothing is left between slash and point, as
    // in "sub/.x", there is no name at all.
    const Case cases[] = {
        {"  abc.tex", "abc.tex"},
        {"wall", "wall.tex"},
        {"abcdefghijkl", "abcdefghijkl.tex"},  // no cut to 8 characters
        {"Castle", "Castle.tex"},              // case kept
        {"roof.bmp", "roof.tex"},
        {"a.b.c", "a.tex"},
        {".", std::nullopt},
        {"  ", std::nullopt},
        {"", std::nullopt},
        {".tex", std::nullopt},
        {"sub/wall", "sub/wall.tex"},
        {"sub\\wall", "sub/wall.tex"},
        {"../wall", "../wall.tex"},
        {"sub/", std::nullopt},
        {"sub/.x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(name_with_extension(c.typed, ".tex"), c.name) << '"' << c.typed << '"';
    }
}

TEST(NewFileName, TheDialogAsksInItsPanelAndReturnsTheName) {
    WidgetKit w("type   abc.tex\nframes 2\nkey Enter");
    // The script has three spaces before the name and the screen shows two after the colon, but
    // the returned name has none.
    EXPECT_EQ(ask_new_file_name(w.kit), std::optional<std::string>("abc.tex"));
    const Surface& screen = w.layer(LAYER_SCREEN);
    EXPECT_TRUE(shows_text(screen, "Save new filename as...:  abc.tex ", 8, 102, COLOUR_TEXT));
    EXPECT_EQ(extent(painted(screen, COLOUR_PANEL_BORDER)), extent(rect(0, 92, 319, 117)));
    EXPECT_EQ(pixel_get(screen, 0, 92), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(screen, 319, 117), COLOUR_PANEL_BORDER);
    // Columns 0 to 5 are border and the panel runs from 6 to 313, which leaves 314 to 319 for the
    // right strip; rows 92 to 97 and 112 to 117 close it above and below.
    EXPECT_EQ(pixel_get(screen, 5, 100), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(screen, 6, 98), COLOUR_PANEL);
    EXPECT_EQ(pixel_get(screen, 313, 111), COLOUR_PANEL);
    EXPECT_EQ(pixel_get(screen, 160, 91), 0);
    EXPECT_EQ(pixel_get(screen, 160, 118), 0);
}

TEST(NewFileName, EscapeOrANameLeftEmptyChangesNothing) {
    // The second script does type something, but "." has no stem, so Enter gives the same result
    // as on an empty field.
    for (const char* script : {"type abc\nkey Escape", "type .\nkey Enter", "key Enter"}) {
        WidgetKit w(script);
        EXPECT_EQ(ask_new_file_name(w.kit), std::nullopt) << script;
    }
}

TEST(NewFileName, AClosedWindowEndsTheField) {
    WidgetKit w("type abc\nframes 3\nkey Enter");
    w.kit.close_requested = true;  // the start menu ends the program on it
    EXPECT_EQ(ask_new_file_name(w.kit), std::nullopt);
    // The three typed letters are still in the buffer, so the flag ended the field before it took
    // a key.
    EXPECT_EQ(w.kit.keyboard.chars.size(), 3u) << "nothing was read";
}

namespace {

// The extent of a colour on a fresh frame after one dialog drew on it.
Painted panel_extent(void (*draw)(Surface&), int colour) {
    Surface frame = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    draw(frame);
    return painted(frame, colour);
}

Surface directory_box(const std::string& path) {
    Surface frame = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    show_directory_box(frame, path);
    return frame;
}

}  // namespace

TEST(SmallDialogs, TheNoticeStandsInItsPanel) {
    // The text has 20 characters with its leading blank, 160 pixels: the panel ends at x 159 and
    // the right strip takes 160 to 165.
    EXPECT_EQ(extent(panel_extent(show_not_implemented, COLOUR_PANEL_BORDER)),
              extent(rect(0, 85, 165, 110)));
    EXPECT_EQ(extent(panel_extent(show_not_implemented, COLOUR_PANEL)),
              extent(rect(6, 91, 159, 104)));
    Surface frame = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    show_not_implemented(frame);
    EXPECT_TRUE(shows_text(frame, " Not implemented yet", 1, 95, COLOUR_TEXT));
}

TEST(SmallDialogs, TheDirectoryBoxHasOneOrTwoLines) {
    // A 9-character path: one line, 80 pixels wide, its right strip to x 85.
    const Surface one = directory_box("C:\\TILES1");
    EXPECT_TRUE(shows_text(one, " C:\\TILES1", 1, 95, COLOUR_TEXT));
    EXPECT_EQ(extent(painted(one, COLOUR_PANEL_BORDER)), extent(rect(0, 85, 85, 110)));
    EXPECT_EQ(pixel_get(one, 79, 100), COLOUR_PANEL);
    EXPECT_EQ(pixel_get(one, 80, 100), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(one, 50, 115), 0) << "no second line";

    // A 40-character path: two lines, the second 40 pixels wide (E = 40).
    const std::string path = "/home/someone/textures/castle/walls/roof";
    ASSERT_EQ(path.size(), 40u);
    const Surface two = directory_box(path);
    // The last cell of the first line reaches the right strip, which is drawn after it.
    EXPECT_TRUE(shows_text(two, blank_then(path.substr(0, 35)), 1, 95, COLOUR_TEXT));
    // A blank and 36 characters fill the first line's 37 cells, 296 pixels. The 36th character
    // (index 35) touches the strip, so it is left out of the check above, and the second line
    // starts at index 36 with "roof".
    EXPECT_TRUE(shows_text(two, blank_then(path.substr(36)), 1, 110, COLOUR_TEXT));
    EXPECT_EQ(pixel_get(two, 295, 100), COLOUR_PANEL);
    EXPECT_EQ(pixel_get(two, 296, 100), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(two, 301, 100), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(two, 302, 100), 0);
    EXPECT_EQ(pixel_get(two, 39, 115), COLOUR_PANEL);
    EXPECT_EQ(pixel_get(two, 40, 115), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(two, 45, 115), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(two, 46, 115), 0);
    EXPECT_EQ(pixel_get(two, 20, 125), COLOUR_PANEL_BORDER);
    EXPECT_EQ(pixel_get(two, 20, 126), 0);
}

TEST(SmallDialogs, APathLongerThanTheBoxShowsItsEnd) {
    std::string path = "/srv";
    while (path.size() < 100) path += "/folder" + std::to_string(path.size());
    // Two lines of 36 characters hold 72: three points and the last 69 of the path. The numbers in
    // the folder names make its end differ from its middle.
    std::string shown = "...";
    shown.append(path.substr(path.size() - 69));
    const Surface box = directory_box(path);
    EXPECT_TRUE(shows_text(box, blank_then(shown.substr(0, 35)), 1, 95, COLOUR_TEXT));
    EXPECT_TRUE(shows_text(box, blank_then(shown.substr(36)), 1, 110, COLOUR_TEXT));
    EXPECT_EQ(painted(box, COLOUR_PANEL_BORDER).max_x, 301) << "the two-line box's width";
}
