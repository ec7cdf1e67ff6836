/*
 * Runs whole editor sessions from input scripts in a scratch folder, then checks the files left on
 * disk, the editor's state after the run and the pixels of screenshots the script took. Each
 * session enters its ScratchFolder before the Editor is made, so relative names such as tile.ini
 * and menu.png land there. Most tests leave the run to run_script; the last one attaches its
 * script and calls start-up, loading and the switch itself, to look at the flow between those
 * steps. The helpers turn display colours into PNG colours, so that screenshots can be searched
 * for them, and measure a saved palette.
 */
#include "app/app_support.h"
#include "app/pass.h"
#include "widgets/widget_kit.h"

// The start menu as the user meets it: at the first run in an empty folder, for a
// file that cannot be used, and from the Load button.

namespace {

// The levels of a display colour as the PNG shows them.
std::array<unsigned char, 3> rgb_of(const Kit& kit, int colour) {
    const DisplayColour& c = kit.display_colours[static_cast<std::size_t>(colour)];
    // PNG channels go up to 255 where the levels go up to 63: the levels 0, 36, 63 become 0, 146,
    // 255, the colour the first test looks for.
    return {channel_from_level(c.red), channel_from_level(c.green), channel_from_level(c.blue)};
}

// Both corners belong to the area: 8, 102 to 319, 109 is 312 by 8 pixels. The whole area must lie
// inside the picture.
int count_of(const RgbPicture& picture, std::array<unsigned char, 3> rgb, int x1, int y1, int x2,
             int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) n += picture.at(x, y) == rgb;
    }
    return n;
}

std::size_t palette_lines(const std::string& bytes) {
    // The lines after the end of the tiles, up to the palette's end marker.
    const std::size_t start = bytes.find(" .7 \r\n");
    // Searched from the back because the same marker also stands before each tile; a search from
    // the front would stop at the first tile.
    const std::size_t end = bytes.rfind(" .2 \r\n");
    // Without this guard a missing marker or a wrong order would make the length below wrap round
    // to a huge number.
    if (start == std::string::npos || end == std::string::npos || end < start) return 0;
    // The 6 is the marker's length: blank, dot, digit, blank, carriage return and line feed.
    const std::string palette = bytes.substr(start + 6, end - start - 6);
    return static_cast<std::size_t>(std::count(palette.begin(), palette.end(), '\n'));
}

// Three tiles, and a palette whose colour 15 is not the menu's.
constexpr const char* THREE_TILES =
    "0.2\nwall\n1,2,30,4,15,0\n0.1,1,2,30,4\n"
    "0.2\ndoor\n5,5,9,9,12,1\n0.1,5,5,9,9\n"
    "0.2\nfloor\n0,0,10,10,14,0\n0.1,0,0,10,10\n"
    "0.7\n0,0,0,0\n15,10,20,30\n0.2\n";

}  // namespace

TEST(StartMenuRun, AFirstRunInAnEmptyFolderMakesTheNewFileTyped) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The first Enter opens the field for a new name and the second accepts it. The blanks before
    // abc.tex are part of the test, since the file must come out without them.
    ASSERT_EQ(run_script(editor,
                         "frames 3\nshot menu.png\n"
                         "key Enter\nframes 3\ntype   abc.tex\nframes 12\nshot field.png\n"
                         "key Enter\nframes 5\nshot editor.png\n",
                         std::nullopt),
              0);
    // The listing is in name order with a blank after each name. It includes the script's own
    // three screenshots, so a stray file would show.
    EXPECT_EQ(scratch.listing(), "abc.tex editor.png field.png menu.png tile.ini ");
    EXPECT_EQ(scratch.bytes("tile.ini"), "abc.tex\r\n");
    EXPECT_EQ(palette_lines(scratch.bytes("abc.tex")), 256u);
    EXPECT_TRUE(editor.shell.document_loaded);
    EXPECT_EQ(tile_name(editor.document, 0), UNTITLED);
    const auto field = read_png("field.png");
    ASSERT_TRUE(field);
    // The field's prompt in the menu's text colour, 0,36,63.
    EXPECT_GT(count_of(*field, {0, 146, 255}, 8, 102, 319, 109), 50);
    EXPECT_EQ(rgb_of(editor.kit, COLOUR_TEXT), (std::array<unsigned char, 3>{255, 255, 255}))
        << "the editor's colours come back from the new document's palette";
}

TEST(StartMenuRun, ADamagedFileNamedOnTheCommandLineOpensTheMenuWithItsMessage) {
    ScratchFolder scratch;
    scratch.enter();
    const std::string damaged = " .2 \r\nwall\r\n 1  2  x \r\n";
    scratch.put("wall.tex", damaged);
    Editor editor;
    // The message also goes to standard error; capturing it keeps it out of the test's output, and
    // the text is dropped after the run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_script(editor, "frames 3\nshot menu.png\nkey Escape\nframes 3\n",
                         std::string("wall.tex")),
              0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(scratch.bytes("wall.tex"), damaged);
    // The name is remembered although the file could not be loaded.
    EXPECT_EQ(scratch.bytes("tile.ini"), "wall.tex\r\n");
    const auto menu = read_png("menu.png");
    ASSERT_TRUE(menu);
    // Read after the run, which ended in the menu, so these are still the colours the screenshot
    // was taken with.
    const auto message_colour = rgb_of(editor.kit, COLOUR_MESSAGE);
    EXPECT_GT(count_of(*menu, message_colour, 0, 0, 319, 15), 40) << "the message's top rows";
    // The message names the file and the line: its first characters are those.
    Surface expected = text_alone("wall.tex: line 3", 0, 0, COLOUR_MESSAGE);
    int wrong = 0;
    for (int y = 0; y < 8; ++y) {
        // The text has 16 characters of 8 pixels each, hence 128 columns. Missing ink and stray
        // ink both count as wrong.
        for (int x = 0; x < 128; ++x) {
            const bool ink = pixel_get(expected, x, y) != 0;
            wrong += ink != (menu->at(x, y) == message_colour);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(StartMenuRun, EscapeOrAClosedWindowEndsTheProgramAndWritesNothing) {
    // The first round leaves with Escape, the second with a close request that is set before the
    // first frame and needs no key.
    for (const bool close : {false, true}) {
        ScratchFolder scratch;
        scratch.enter();
        scratch.put("tile.ini", "");
        Editor editor;
        editor.kit.close_requested = close;
        EXPECT_EQ(run_script(editor, close ? "frames 50\n" : "frames 3\nkey Escape\nframes 50\n",
                             std::nullopt),
                  0);
        EXPECT_EQ(editor.shell.flow, Flow::END);
        // The 50 frames at the script's end are more than the menu should use, so a script that
        // ran out would mean the menu had not ended the program.
        EXPECT_FALSE(run_over(editor.kit)) << "ended by the menu, not by the script";
        EXPECT_EQ(scratch.listing(), "tile.ini ");
        EXPECT_EQ(scratch.bytes("tile.ini"), "");
    }
}

TEST(StartMenuRun, AFileChosenFromTheListOpensTheFileOfThatExactName) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("Castle.TEX", THREE_TILES);
    scratch.put("tile.ini", "");
    Editor editor;
    // Down goes to the file list, the first Enter opens it and the second takes its first row.
    ASSERT_EQ(run_script(editor,
                         "frames 3\nkey Down\nframes 2\nkey Enter\nframes 3\nkey Enter\nframes 5\n",
                         std::nullopt),
              0);
    EXPECT_EQ(editor.shell.texture_file, "Castle.TEX");
    EXPECT_EQ(scratch.listing(), "Castle.TEX tile.ini ") << "no file of another case was made";
    EXPECT_EQ(scratch.bytes("tile.ini"), "Castle.TEX\r\n");
    EXPECT_EQ(editor.document.stored_tile_count, 3);
    // THREE_TILES has bare line feeds and no blanks round its numbers, unlike what the editor
    // writes, so even a save without changes would alter these bytes.
    EXPECT_EQ(scratch.bytes("Castle.TEX"), THREE_TILES) << "nothing was saved";
    const DisplayColour text = editor.kit.display_colours[COLOUR_TEXT];
    EXPECT_EQ(text.red, 10) << "colour 15 comes back from the document's palette";
    EXPECT_EQ(text.green, 20);
    EXPECT_EQ(text.blue, 30);
}

TEST(StartMenuRun, TheClickThatChoseAFileDrawsNothingInTheEditor) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("Castle.TEX", THREE_TILES);
    scratch.put("tile.ini", "");
    Editor editor;
    // The list is opened with the keys; its first row (y 115-125) is clicked, the
    // button is let go over the canvas once the editor runs.
    ASSERT_EQ(run_script(editor,
                         "frames 3\nkey Down\nframes 2\nkey Enter\nframes 3\n"
                         "move 80 120\nframes 3\ndown\nframes 5\nmove 120 150\nframes 3\nup\n"
                         "frames 5\n",
                         std::nullopt),
              0);
    EXPECT_EQ(editor.shell.texture_file, "Castle.TEX");
    // The button stays down from the list until the pointer is over the canvas; a press carried
    // into the editor would leave an action here.
    EXPECT_EQ(editor.document.edit.action_count, 0) << "no line from the press in the list";
}

TEST(StartMenuRun, AFileThatCannotBeUsedLeadsBackToTheMenu) {
    struct Case {
        const char* what;
        const char* typed;     // in the new file dialog
        const char* expected;  // in the message, on standard error
    };
    // The names are typed without an extension and the dialog adds .tex, so "sub" meets the folder
    // sub.tex made below.
    const Case cases[] = {
        {"a folder", "sub", "sub.tex: is a folder"},
        {"a folder that does not exist", "nowhere/abc", "nowhere/abc.tex: cannot be created"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        std::filesystem::create_directory("sub.tex");
        Editor editor;
        testing::internal::CaptureStderr();
        // One script holds both attempts: after the bad name the menu must be back, so that the
        // next Enter opens the dialog again and roof can be typed.
        EXPECT_EQ(run_script(editor,
                             std::string("frames 3\nkey Enter\nframes 2\ntype ") + c.typed +
                                 "\nkey Enter\nframes 20\nkey Enter\nframes 2\ntype roof\nkey "
                                 "Enter\nframes 20\n",
                             std::nullopt),
                  0)
            << c.what;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
        EXPECT_EQ(editor.shell.texture_file, "roof.tex") << c.what << ": chosen again in the menu";
        EXPECT_TRUE(editor.shell.document_loaded) << c.what;
    }
}

TEST(StartMenuRun, TheLoadButtonSavesOpensTheMenuAndKeepsItsItem) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("a.tex", THREE_TILES);
    scratch.put("b.tex", THREE_TILES);
    Editor editor;
    // The first use chooses b.tex from the list (item 1); the second use opens the
    // list again with Enter alone, and a.tex is chosen.
    attach_script(editor,
                  "frames 2\nkey Down\nframes 2\nkey Enter\nframes 3\nkey Down\nframes 2\nkey "
                  "Enter\nframes 10\n"
                  "key Enter\nframes 3\nkey Enter\nframes 1000\n");
    start_up(editor, std::string("a.tex"));
    load_document(editor);
    ASSERT_EQ(editor.shell.flow, Flow::RUN);
    append_to_edit_buffer(editor.document.edit, 1, 1, 5, 5, 9, KIND_LINE);
    editor.document.edit.action_count = 0;  // the untitled tile stays empty: nothing is asked
    switch_document(editor);                // what the Load button runs
    // switch_document runs the menu until a file is chosen, but only asks for the load;
    // load_document has to be called afterwards.
    ASSERT_EQ(editor.shell.flow, Flow::LOAD_DOCUMENT);
    EXPECT_EQ(editor.shell.texture_file, "b.tex");
    // Differing bytes are enough to prove a save, because the editor writes another layout than
    // THREE_TILES.
    EXPECT_NE(scratch.bytes("a.tex"), THREE_TILES) << "the open document was saved first";
    // The kept item is what lets the second use reach the list without pressing Down.
    EXPECT_EQ(editor.start_menu.menu_item, ITEM_FILE_LIST);
    main_loop_pass(editor);  // nothing runs until the document is loaded
    // Set by hand before loading, so the check that follows shows that load_document did not turn
    // the flow elsewhere.
    editor.shell.flow = Flow::RUN;
    load_document(editor);
    ASSERT_EQ(editor.shell.flow, Flow::RUN);
    EXPECT_EQ(tile_name(editor.document, editor.document.buffer_tile), "wall")
        << "a document loaded later opens on its tile 0";
    // The script's last two Enters serve this call: one opens the list on the kept item, the other
    // takes its first row, a.tex.
    switch_document(editor);
    EXPECT_EQ(editor.shell.texture_file, "a.tex") << "the list opened with Enter alone";
    EXPECT_EQ(scratch.bytes("tile.ini"), "a.tex\r\n");
    shut_down(editor, 0);
}
