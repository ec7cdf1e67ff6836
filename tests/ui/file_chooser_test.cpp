/*
 * Runs the start menu on scripted input and checks what it draws, which item it remembers and
 * which file name it returns. The script handed to WidgetKit supplies the moves, keys and frames;
 * the menu call returns only when a name is chosen or the run ends, and the layers, palette and
 * menu record are read after that. A picture from the middle of a run has to be saved by the
 * script as a shot. Tests that depend on the directory's contents enter a scratch folder before
 * they start the menu.
 */
#include "ui/file_chooser.h"

#include <gtest/gtest.h>

#include "files/bmp.h"
#include "support/png_read.h"
#include "support/scratch_folder.h"
#include "widgets/widget_kit.h"

namespace {

constexpr int START_PICTURE_COLOUR = 50;
// Item n's highlight has colour 70 + n, so a single pixel tells which item is highlighted.
constexpr int UPPER_COLOUR = 60, LOWER_COLOUR = 61, HIGHLIGHT_COLOUR = 70;  // + item

// Layer 9 one colour, and the menu's pieces on layer 2 each in a colour of its own
// (the highlights drawn after the menu pieces that hold their sources).
void paint_pictures(WidgetKit& w) {
    box_draw(w.layer(LAYER_START_PICTURE), 0, 0, 319, 199, START_PICTURE_COLOUR);
    Surface& buttons = w.layer(LAYER_BUTTONS);
    // 51 rows high: drawn at (160,113) it ends at y 163, and the lower piece follows from y 164.
    // Its 197 columns run past the right edge of the screen.
    box_draw(buttons, 1, 99, 197, 149, UPPER_COLOUR);
    box_draw(buttons, 1, 150, 197, 160, LOWER_COLOUR);
    // 153 by 11 pixels: drawn from (159,113) it ends at (311,123), the corner that the first test
    // probes.
    box_draw(buttons, 99, 0, 251, 10, HIGHLIGHT_COLOUR + 0);
    box_draw(buttons, 99, 18, 251, 26, HIGHLIGHT_COLOUR + 1);
    box_draw(buttons, 99, 33, 281, 42, HIGHLIGHT_COLOUR + 2);
    box_draw(buttons, 99, 49, 281, 60, HIGHLIGHT_COLOUR + 3);
}

// The result is empty when the menu ends without a file. The caller owns the menu record, so the
// item reached can still be read afterwards.
std::optional<std::string> run_menu(WidgetKit& w, StartMenu& menu,
                                    const std::string& message = "") {
    return choose_texture_file(w.kit, menu, message, TILEWRIGHT_DATA_DIR);
}

// Shots hold red, green and blue while layers hold colour numbers, so an expected colour has to go
// through the palette and the same level conversion before it can be compared with a shot.
std::array<unsigned char, 3> rgb_of(const Kit& kit, int colour) {
    const DisplayColour& c = kit.display_colours[static_cast<std::size_t>(colour)];
    return {channel_from_level(c.red), channel_from_level(c.green), channel_from_level(c.blue)};
}

}  // namespace

TEST(StartMenu, IsDrawnOverTheStartPictureWithItsPiecesAndTheHighlight) {
    // The pointer is parked at (10,10), away from the items, so that hovering does not change the
    // highlight.
    WidgetKit w("move 10 10\nframes 3\nkey Escape");
    paint_pictures(w);
    StartMenu menu;
    EXPECT_EQ(run_menu(w, menu), std::nullopt) << "Escape ends the menu";
    const Surface& screen = w.layer(LAYER_SCREEN);
    EXPECT_EQ(pixel_get(screen, 100, 50), START_PICTURE_COLOUR);
    EXPECT_EQ(pixel_get(screen, 250, 140), UPPER_COLOUR) << "the upper piece at (160,113)";
    EXPECT_EQ(pixel_get(screen, 160, 163), UPPER_COLOUR);
    EXPECT_EQ(pixel_get(screen, 250, 170), LOWER_COLOUR) << "the lower piece at (160,164)";
    EXPECT_EQ(pixel_get(screen, 159, 113), HIGHLIGHT_COLOUR) << "item 0 highlighted";
    EXPECT_EQ(pixel_get(screen, 311, 123), HIGHLIGHT_COLOUR);
    EXPECT_EQ(pixel_get(screen, 312, 123), UPPER_COLOUR);
    EXPECT_EQ(w.kit.display_colours[COLOUR_TEXT].green, 36) << "the menu's text colour";
    EXPECT_EQ(w.kit.display_colours[COLOUR_TEXT].blue, 63);
}

TEST(StartMenu, ThePointerAndTheArrowsMoveTheHighlightAndTheItemIsKept) {
    struct Case {
        const char* what;
        int start_item;
        const char* script;
        int item;
    };
    // The frames after the last move or key let the menu act on it and draw the result before the
    // Escape that is added below.
    const Case cases[] = {
        {"hover over item 2", 0, "move 200 150\nframes 3", 2},
        {"item 3's area", 0, "move 318 169\nframes 3", 3},
        {"between the items the highlight stays", 1, "move 200 125\nframes 3", 1},
        {"Up on item 0 goes to item 3", 0, "move 10 10\nkey Up\nframes 3", 3},
        {"Down on item 3 goes to item 0", 3, "move 10 10\nkey Down\nframes 3", 0},
        {"Down twice", 0, "move 10 10\nkey Down\nframes 1\nkey Down\nframes 3", 2},
    };
    for (const Case& c : cases) {
        WidgetKit w(std::string(c.script) + "\nkey Escape");
        paint_pictures(w);
        StartMenu menu{c.start_item};
        run_menu(w, menu);
        EXPECT_EQ(menu.menu_item, c.item) << c.what << ": the shell's record keeps it";
        // A row inside each item's highlight. Column 159 is one pixel left of the menu's pieces,
        // so without the highlight the start picture would show there.
        const int y = c.item == 0 ? 113 : c.item == 1 ? 131 : c.item == 2 ? 146 : 162;
        EXPECT_EQ(pixel_get(w.layer(LAYER_SCREEN), 159, y), HIGHLIGHT_COLOUR + c.item) << c.what;
    }
}

TEST(StartMenu, APressAnywhereInTheClickAreaRunsTheHighlightedItem) {
    ScratchFolder folder;
    folder.enter();
    // Read after entering the folder, because the text is that of the current directory.
    const std::string directory = read_directory_text();
    // Item 3 highlighted by hovering, then a press in the gap above it (y 157).
    WidgetKit w("move 200 165\nframes 2\nmove 200 157\nframes 2\ndown\nframes 3\nkey Escape");
    StartMenu menu;
    // At y 157 the pointer is on no item, so the press runs item 3 only because the earlier hover
    // left it highlighted.
    run_menu(w, menu);
    EXPECT_EQ(menu.menu_item, ITEM_DIRECTORY);
    // Compares the first 35 characters, or the whole path if it is shorter.
    EXPECT_TRUE(
        shows_text(w.layer(LAYER_SCREEN), blank_then(directory.substr(0, 35)), 1, 95, COLOUR_TEXT))
        << directory;
}

TEST(StartMenu, ANoticeAskedForWithEnterStaysUntilTheNextKey) {
    ScratchFolder folder;
    folder.enter();
    // Two Downs lead from item 0 to item 2, with a frame between them. The first shot is taken 20
    // frames after Enter, the second 3 frames after the key that dismisses the notice.
    WidgetKit w(
        "move 10 10\nkey Down\nframes 1\nkey Down\nframes 1\nkey Enter\nframes 20\n"
        "shot shown.png\nkey x\nframes 3\nshot gone.png\nkey Escape");
    StartMenu menu;
    run_menu(w, menu);
    const auto shown = read_png("shown.png");
    const auto gone = read_png("gone.png");
    // Both shots must exist before they are dereferenced below.
    ASSERT_TRUE(shown && gone);
    EXPECT_EQ(shown->at(100, 100), rgb_of(w.kit, COLOUR_PANEL)) << "still there 20 frames later";
    EXPECT_EQ(shown->at(3, 100), rgb_of(w.kit, COLOUR_PANEL_BORDER));
    EXPECT_NE(gone->at(100, 100), rgb_of(w.kit, COLOUR_PANEL)) << "gone after the next key";
}

TEST(StartMenu, ShowsWhyAFileCannotBeUsedInTheMessageColour) {
    WidgetKit w("frames 3\nkey Escape");
    StartMenu menu;
    // Too long for one row: the text breaks at the space after 37 characters, the space is
    // dropped, and the rest starts 8 pixels lower.
    run_menu(w, menu, "wall.tex: line 3: a number is missing where the tile's box should begin");
    const Surface& screen = w.layer(LAYER_SCREEN);
    EXPECT_TRUE(shows_text(screen, "wall.tex: line 3: a number is missing", 0, 0, COLOUR_MESSAGE));
    EXPECT_TRUE(shows_text(screen, "where the tile's box should begin", 0, 8, COLOUR_MESSAGE));
}

TEST(StartMenu, NewFileGivesTheNameTyped) {
    // Enter on item 0 opens the name field. The script has several blanks before the name, and the
    // result must have none.
    WidgetKit w("frames 2\nkey Enter\nframes 2\ntype   abc.tex\nkey Enter");
    StartMenu menu;
    EXPECT_EQ(run_menu(w, menu), std::optional<std::string>("abc.tex"));
}

TEST(StartMenu, AFileChosenFromTheListKeepsItsRealName) {
    ScratchFolder folder;
    folder.enter();
    folder.put("Roof.TEX", "");
    folder.put("wall.tex", "");
    // The first Down and Enter open the file list; the second Down moves from Roof.TEX to
    // wall.tex.
    WidgetKit w("frames 2\nkey Down\nframes 1\nkey Enter\nframes 3\nkey Down\nframes 1\nkey Enter");
    StartMenu menu;
    EXPECT_EQ(run_menu(w, menu), std::optional<std::string>("wall.tex"));
    EXPECT_EQ(menu.menu_item, ITEM_FILE_LIST);
}

TEST(StartMenu, AClosedWindowOrTheScriptsEndEndTheMenu) {
    {
        // The script has frames to spare, so only the close request can end the menu here.
        WidgetKit w("frames 200");
        w.kit.close_requested = true;
        StartMenu menu;
        EXPECT_EQ(run_menu(w, menu), std::nullopt);
        EXPECT_FALSE(run_over(w.kit)) << "ended by the closed window";
    }
    {
        // No key and no close request: the menu has to notice by itself that the script has run
        // out.
        WidgetKit w("frames 5");
        StartMenu menu;
        EXPECT_EQ(run_menu(w, menu), std::nullopt);
        EXPECT_TRUE(run_over(w.kit));
    }
}

TEST(FileListing, TheDirectorysTextureFilesOrTheNoticeWhenThereAreNone) {
    ScratchFolder folder;
    folder.enter();
    FileNameList none = read_file_listing();
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.empty_text, NO_TEXTURE_FILES);
    folder.put("b.TEX", "");
    folder.put("a.tex", "");
    folder.put("c.txt", "");
    // Sorted although b.TEX was put first, the extension matched in either case, and c.txt left
    // out.
    EXPECT_EQ(read_file_listing().names, (std::vector<std::string>{"a.tex", "b.TEX"}));
    EXPECT_EQ(read_directory_text(), std::filesystem::current_path().string());
}

TEST(StartMenu, ItsColoursAreTheStartPicturesWithColour15LightBlue) {
    ScratchFolder folder;
    folder.enter();
    DisplayColours picture_colours{};
    picture_colours[8] = DisplayColour{5, 6, 7};
    // Red in the picture, so that the menu's own light blue is seen to replace it.
    picture_colours[15] = DisplayColour{63, 0, 0};
    std::filesystem::create_directory("pics");
    ASSERT_TRUE(write_bmp("pics/tessed.bmp", make_surface(320, 200), picture_colours).ok);
    // Starts out all zero, so the 5, 6, 7 below can only come from the picture.
    DisplayColours colours{};
    set_menu_colours(colours, TILEWRIGHT_DATA_DIR);
    EXPECT_EQ(colours[8].red, 5);
    EXPECT_EQ(colours[8].green, 6);
    EXPECT_EQ(colours[8].blue, 7);
    EXPECT_EQ(colours[15].red, 0);
    EXPECT_EQ(colours[15].green, 36);
    EXPECT_EQ(colours[15].blue, 63);

    // Without the picture the default palette keeps the menu readable.
    std::filesystem::remove("pics/tessed.bmp");
    std::filesystem::create_directory("data");
    std::filesystem::copy_file(std::filesystem::path(TILEWRIGHT_DATA_DIR) / "pal256.pal",
                               "data/pal256.pal");
    // A fresh set, so that nothing from the first call can pass for the fallback.
    DisplayColours fallback{};
    set_menu_colours(fallback, folder.path / "data");
    EXPECT_EQ(fallback[8].red, 21) << "the default palette's colour 8";
    // Colour 15 is replaced after the default palette is loaded too.
    EXPECT_EQ(fallback[15].green, 36);
}
