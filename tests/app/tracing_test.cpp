/*
 * Runs scripts of key presses, typing, pointer moves and screenshots through a complete editor,
 * then checks the PNG shots, the editor's state and the folder listing. The order of set-up
 * matters: the scratch folder is entered first because the picture files and shots have relative
 * names, and a picture is written before the script that loads it. Expected pixels come from the
 * editor's own display colours, read after the run, so a test names a colour index and does not
 * fix RGB values. Sample points are chosen to lie clearly on one side of a border in the picture.
 */
#include "app/app_support.h"
#include "files/bmp.h"
#include "gfx/colour_distance.h"
#include "support/picture_bytes.h"

// Tracing over a background picture, through the whole program: L and a name
// load it, F9 hides and shows it, the paint tool and the pick see it.

namespace {

// Both indexes differ from 0, because the tests expect colour 0 wherever the background is hidden
// or does not reach.
constexpr int GROUND = 41, BOX = 40;

// wall.bmp: colour 41 with a box of colour 40 at (100,60)-(150,100). Its own
// colour table is one dark colour, which the editor does not use.
void write_wall() {
    // The picture covers the whole screen, so any canvas point a test samples has a picture pixel
    // under it.
    Surface picture = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    box_draw(picture, 0, 0, 319, 199, GROUND);
    box_draw(picture, 100, 60, 150, 100, BOX);
    DisplayColours own{};
    for (DisplayColour& c : own) c = DisplayColour{1, 2, 3};
    // A failed ASSERT leaves only this helper and not the test that called it, so a test goes on
    // without its picture after such a failure.
    ASSERT_TRUE(write_bmp("wall.bmp", picture, own).ok);
}

// The frames between the keys give the program passes in which to take each one. The name is typed
// without its extension, and the text ends in a newline so that a test can append its own commands
// directly.
constexpr const char* LOAD_WALL = "frames 3\nkey L\nframes 3\ntype wall\nkey Enter\nframes 8\n";

// Turns a colour index into the three bytes a PNG pixel holds. The kit stores levels, not bytes,
// so each channel is converted before it can be compared with a shot.
std::array<unsigned char, 3> rgb_of(const Kit& kit, int colour) {
    const DisplayColour& c = kit.display_colours[static_cast<std::size_t>(colour)];
    return {channel_from_level(c.red), channel_from_level(c.green), channel_from_level(c.blue)};
}

// The notice as one text: the screen wraps it at its words.
std::string notice_text(const Editor& editor) {
    std::string text;
    for (const std::string& line : editor.ui.notice.lines) {
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

}  // namespace

TEST(Tracing, TheBackgroundShowsInTheDocumentsColoursAndF9SwitchesIt) {
    ScratchFolder scratch;
    scratch.enter();
    write_wall();
    Editor editor;
    // One run takes all three shots, so the second F9 has to bring back the picture already
    // loaded; nothing loads it again.
    ASSERT_EQ(run_script(editor, std::string(LOAD_WALL) +
                                     "shot shown.png\nkey F9\nframes 3\nshot hidden.png\n"
                                     "key F9\nframes 3\nshot again.png\n"),
              0);
    const auto shown = read_png("shown.png");
    const auto hidden = read_png("hidden.png");
    const auto again = read_png("again.png");
    ASSERT_TRUE(shown && hidden && again);
    // (120,80) lies inside the box and (200,150) outside it, so the pair shows that the picture's
    // shape arrived and not just one flat colour.
    EXPECT_EQ(shown->at(120, 80), rgb_of(editor.kit, BOX));
    EXPECT_EQ(shown->at(200, 150), rgb_of(editor.kit, GROUND));
    // 4, 8, 12 is four times the levels 1, 2, 3 that write_wall puts in all entries of the file's
    // own table.
    EXPECT_NE(rgb_of(editor.kit, BOX), (std::array<unsigned char, 3>{4, 8, 12}))
        << "the document's colour, not the picture's";
    EXPECT_EQ(hidden->at(120, 80), rgb_of(editor.kit, 0));
    EXPECT_EQ(hidden->at(200, 150), rgb_of(editor.kit, 0));
    EXPECT_EQ(again->at(120, 80), rgb_of(editor.kit, BOX));
    // new.tex and tile.ini are also there in the missing-picture test, so they come from running
    // the editor and not from tracing.
    EXPECT_EQ(scratch.listing(), "again.png hidden.png new.tex shown.png tile.ini wall.bmp ");
}

TEST(Tracing, APaintFillOnThePictureFillsItsRegionAndWithoutItTheCanvas) {
    // The same click is made with the picture shown and hidden. Folder and editor are built anew
    // in each round, so no fill or loaded picture carries over.
    for (const bool hidden : {false, true}) {
        ScratchFolder scratch;
        scratch.enter();
        write_wall();
        Editor editor;
        editor.ui.current_tool = TOOL_PAINT;
        ASSERT_EQ(run_script(editor, std::string(LOAD_WALL) + (hidden ? "key F9\nframes 3\n" : "") +
                                         "move 120 80\nframes 2\ndown\nframes 2\nup\nframes 4\n"
                                         // The pointer's picture off the pixels looked at.
                                         "move 250 30\nframes 2\nshot filled.png\n"),
                  0);
        const auto filled = read_png("filled.png");
        ASSERT_TRUE(filled);
        const auto drawing = rgb_of(editor.kit, COLOUR_TEXT);
        EXPECT_EQ(filled->at(120, 80), drawing) << hidden;
        EXPECT_EQ(filled->at(101, 61), drawing) << hidden;
        // With the picture shown the fill must not reach this point, and with it hidden it must,
        // so the comparison has to equal the flag itself.
        EXPECT_EQ(filled->at(200, 150) == drawing, hidden)
            << "the picture's ground is another region; the empty canvas is one";
        // Column 99 is the last one before the box, whose left edge is column 100; a fill leaking
        // by one pixel would show here.
        EXPECT_EQ(filled->at(99, 80), hidden ? drawing : rgb_of(editor.kit, GROUND));
        // The click is stored as one fill action in both cases; the background changes how far it
        // spreads, not what is recorded.
        ASSERT_EQ(editor.document.edit.action_count, 1);
        EXPECT_EQ(editor.document.edit.kind[0], KIND_FILL);
    }
}

TEST(Tracing, APickOverThePictureYieldsItsIndex) {
    ScratchFolder scratch;
    scratch.enter();
    write_wall();
    Editor editor;
    editor.ui.current_tool = TOOL_PICK;
    ASSERT_EQ(run_script(editor, std::string(LOAD_WALL) +
                                     "move 120 80\nframes 2\ndown\nframes 2\nup\nframes 4\n"),
              0);
    // The index is compared, not the RGB value, since two indexes could share the same display
    // colour.
    EXPECT_EQ(editor.ui.selected_colour, BOX);
    EXPECT_EQ(editor.document.edit.action_count, 0) << "a pick records no action";
}

TEST(Tracing, AMissingPictureIsReportedOnTheScreenAndCreatesNothing) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    ASSERT_EQ(run_script(editor,
                         "frames 3\nkey L\nframes 3\ntype wal\nkey Enter\nframes 8\n"
                         "shot told.png\n"),
              0);
    EXPECT_FALSE(editor.background.background_loaded);
    EXPECT_EQ(scratch.listing(), "new.tex tile.ini told.png ");
    const auto told = read_png("told.png");
    ASSERT_TRUE(told);
    const auto message = rgb_of(editor.kit, COLOUR_MESSAGE);
    int ink = 0;
    // Counts message-coloured pixels in 16 rows of 264 columns, 4224 in all. A threshold of 100
    // proves that text is there without fixing its glyphs or line breaks.
    for (int y = 40; y < 56; ++y) {
        for (int x = 32; x < 296; ++x) ink += told->at(x, y) == message;
    }
    EXPECT_GT(ink, 100) << "wal.bmp: cannot be read, in the message colour";
}

TEST(Tracing, ATruecolourPngShowsInTheDocumentsNearestColoursOnTheScreen) {
    ScratchFolder scratch;
    scratch.enter();
    // 200x120: an orange left half and a sky-blue right half, neither a colour
    // the default palette holds exactly.
    const uint32_t ORANGE = 0xf08a1c, SKY = 0x5ab0e8;
    std::vector<uint32_t> pixels;
    // Pixels go in row by row, left to right, with the halves meeting between columns 99 and 100.
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) pixels.push_back(x < 100 ? ORANGE : SKY);
    }
    scratch.put("photo.png", rgb_png_bytes(200, 120, pixels));
    Editor editor;
    ASSERT_EQ(run_script(editor,
                         "frames 3\nkey L\nframes 3\ntype photo\nkey Enter\nframes 8\n"
                         "move 300 180\nframes 2\nshot traced.png\n"),
              0);
    const auto shot = read_png("traced.png");
    ASSERT_TRUE(shot);
    // Splits 0xRRGGBB into bytes, so ORANGE becomes 240, 138, 28, then looks up the palette entry
    // the screen should show for it.
    const auto nearest = [&](uint32_t c) {
        const Rgb8 colour{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                          static_cast<uint8_t>(c)};
        return rgb_of(editor.kit, nearest_colour(editor.kit.display_colours, colour));
    };
    EXPECT_EQ(shot->at(60, 90), nearest(ORANGE));
    EXPECT_EQ(shot->at(150, 90), nearest(SKY));
    // Without this check, a palette that mapped both halves to one colour would let the two checks
    // above pass on a flat picture.
    EXPECT_NE(nearest(ORANGE), nearest(SKY));
    EXPECT_EQ(shot->at(250, 150), rgb_of(editor.kit, 0)) << "beyond the picture: colour 0";
    EXPECT_TRUE(editor.background.background_loaded);
    EXPECT_EQ(notice_text(editor),
              "photo.png: 200x120, smaller than the screen: at the top-left, in the document's "
              "nearest colours");
}

TEST(Tracing, ACorruptPngIsAOneLineNoticeAndThePictureBeforeStays) {
    ScratchFolder scratch;
    scratch.enter();
    write_wall();
    const std::string png = rgb_png_bytes(50, 50, std::vector<uint32_t>(2500, 0xff0000));
    // Thirty bytes are more than the 12-byte IEND chunk that closes a PNG, so the cut reaches into
    // the chunk before it while the file's start stays intact.
    scratch.put("broken.png", png.substr(0, png.size() - 30));
    Editor editor;
    ASSERT_EQ(run_script(editor, std::string(LOAD_WALL) +
                                     "key L\nframes 3\ntype broken.png\nkey Enter\nframes 30\n"
                                     "shot after.png\n"),
              0);
    const auto after = read_png("after.png");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at(120, 80), rgb_of(editor.kit, BOX)) << "the wall is still there";
    // The notice is compared by its beginning only, so the rest of its wording may change; the
    // full text is printed on failure.
    EXPECT_TRUE(notice_text(editor).starts_with("broken.png: is a damaged")) << notice_text(editor);
}
