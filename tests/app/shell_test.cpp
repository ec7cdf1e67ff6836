/*
 * Drives the editor inside the test process, from start-up to its end, and judges it by the files
 * it leaves, the pictures it takes and its flow value. Tests that need a whole run give run_script
 * a script, while those that look between steps call attach_script, start_up, a load, single main
 * loop passes and shut_down in that order. Work happens in a scratch folder that must be entered
 * before the editor starts, because texture and settings files are found through the current
 * directory. Several scripts finish with a shot that must not be taken: its missing picture proves
 * that the program ended earlier.
 */
#include "app/app_support.h"
#include "app/pass.h"

namespace {

// What start-up writes for a texture file that does not exist yet: the end of
// tiles, the 256 default palette lines and the end of the palette.
std::string new_texture_file_bytes() {
    // A palette file that cannot be read leaves the middle part empty instead of throwing, so a
    // comparison with this text is what reports it.
    return " .7 \r\n" +
           read_file(std::filesystem::path(TILEWRIGHT_DATA_DIR) / "pal256.pal").value_or("") +
           " .2 \r\n";
}

// The five frames after Escape give the prompt time to open before n is pressed. The closing shot
// is a probe: after.png exists only if n failed to end the program.
constexpr const char* ESCAPE_THEN_NO =
    "key Escape\n"
    "frames 5\n"
    "key n\n"
    "frames 5\n"
    "shot after.png\n";

}  // namespace

// No file name is passed here, and the listing shows that the run then works on new.tex.
TEST(Shell, ANewFileIsCreatedAndEscapeThenNoEndsWithoutWriting) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    EXPECT_EQ(run_script(editor, ESCAPE_THEN_NO), 0);
    EXPECT_EQ(editor.shell.flow, Flow::END);
    // The listing is one string of sorted names, each followed by a space, so comparing it whole
    // also rules out after.png and any other stray file.
    EXPECT_EQ(scratch.listing(), "new.tex tile.ini ")
        << "the program ended at n, so the rest of the script was ignored";
    EXPECT_EQ(scratch.bytes("tile.ini"), "new.tex\r\n");
    EXPECT_EQ(scratch.bytes("new.tex"), new_texture_file_bytes());
    // With no stored tiles, index 0 is the untitled tile itself; it does not count as stored.
    EXPECT_EQ(editor.document.stored_tile_count, 0);
    EXPECT_EQ(tile_name(editor.document, 0), UNTITLED);
}

// One run takes three pictures: the prompt, the editor after Escape, and the prompt opened again.
// The third shows that the first Escape pair left the editor able to ask once more, not just that
// the question vanished.
TEST(Shell, EscapeInThePromptGoesBackToTheEditor) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    EXPECT_EQ(run_script(editor,
                         "key Escape\n"
                         "frames 5\n"
                         "shot prompt.png\n"
                         "key Escape\n"
                         "frames 5\n"
                         "shot editor.png\n"
                         "key Escape\n"
                         "frames 5\n"
                         "shot again.png\n"),
              0);
    const auto prompt = read_png("prompt.png");
    const auto after = read_png("editor.png");
    const auto again = read_png("again.png");
    ASSERT_TRUE(prompt && after && again);
    // The three checks look at the same area. The two that must find white there prove that the
    // area is the right one, which gives the middle check, where none may be found, its meaning.
    EXPECT_TRUE(has_white(*prompt, 70, 70, 181, 77)) << "the question shows in the prompt";
    EXPECT_FALSE(has_white(*after, 70, 70, 181, 77)) << "after Escape the editor's frame shows";
    EXPECT_TRUE(has_white(*again, 70, 70, 181, 77)) << "Escape again asks again";
    // The file was created at start-up, so its presence says nothing; its bytes must still be
    // those of a new file.
    EXPECT_EQ(scratch.bytes("new.tex"), new_texture_file_bytes()) << "nothing written";
}

TEST(Shell, ThePromptsAnswersDecideWhetherTheFileIsWritten) {
    // A file in a loose form: LF line ends and commas. Writing it puts it in the
    // standard form, so a written file is told from an unwritten one.
    const std::string loose =
        "0.2\nwall\n1,2,3,4,15,0\n0.1,1,2,3,4\n0.7\n0,0,0,0\n1,63,63,63\n0.2\n";
    // One way of answering the prompt, with the effect it must have on the file.
    struct Case {
        const char* what;
        const char* answer;  // script lines after the prompt opened
        bool written;
    };
    // The point 130, 78 lies on Yes and 190, 78 on No. Enter takes the answer last hovered over,
    // and Yes when there was none. Moving off No to 10, 10 does not bring Yes back, so Enter there
    // still leaves the file unwritten.
    const std::vector<Case> cases{
        {"y", "key y\n", true},
        {"Y", "key Y\n", true},
        {"n", "key n\n", false},
        {"N", "key N\n", false},
        {"Enter at once answers yes", "key Enter\n", true},
        {"hover over No, then Enter", "move 190 78\nframes 2\nkey Enter\n", false},
        {"hover over No, move away, Enter",
         "move 190 78\nframes 2\nmove 10 10\nframes 2\nkey Enter\n", false},
        {"click on Yes", "move 130 78\ndown\n", true},
        {"hover over No, then click on it", "move 190 78\nframes 2\ndown\n", false},
    };
    // A fresh folder and a fresh editor per case keep a file written by one answer from deciding
    // the next case.
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        scratch.put("wall.tex", loose);
        Editor editor;
        // The answer is followed by frames and a shot, so a run that outlives its answer leaves
        // not-ended.png behind.
        const std::string script =
            std::string("key Escape\nframes 5\n") + c.answer + "frames 5\nshot not-ended.png\n";
        EXPECT_EQ(run_script(editor, script, std::string("wall.tex")), 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists("not-ended.png")) << c.what << ": the program ends";
        // Any difference from the loose text counts as written. This works although nothing was
        // drawn, because saving changes the line ends and separators by itself.
        EXPECT_EQ(scratch.bytes("wall.tex") != loose, c.written) << c.what;
    }
}

TEST(Shell, AClickOutsideBothZonesDoesNothing) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    EXPECT_EQ(run_script(editor,
                         "key Escape\nframes 5\nmove 20 150\ndown\nframes 5\nup\nframes 1\n"
                         "shot still-asking.png\n"),
              0);
    const auto shot = read_png("still-asking.png");
    ASSERT_TRUE(shot);
    // The picture proves two things: the run was still going after the click, and the question was
    // still on the screen.
    EXPECT_TRUE(has_white(*shot, 70, 70, 181, 77));
}

TEST(Shell, TheCommandLineArgumentsFolderBecomesTheCurrentDirectory) {
    // Both kinds of separator must split the argument alike. Each needs its own scratch folder,
    // since a run changes the current directory and leaves files.
    for (const std::string argument : {"work/castle.tex", "work\\castle.tex"}) {
        ScratchFolder scratch;
        scratch.enter();
        std::filesystem::create_directory("work");
        Editor editor;
        EXPECT_EQ(run_script(editor, ESCAPE_THEN_NO, argument), 0) << argument;
        EXPECT_EQ(std::filesystem::current_path(), scratch.path / "work") << argument;
        // The settings hold the bare file name, without work/, because that folder has become the
        // current one by the time they are written.
        EXPECT_EQ(scratch.bytes("work/tile.ini"), "castle.tex\r\n") << argument;
        EXPECT_TRUE(std::filesystem::exists(scratch.path / "work" / "castle.tex")) << argument;
        EXPECT_FALSE(std::filesystem::exists(scratch.path / "tile.ini")) << argument;
    }
}

TEST(Shell, NamesKeepTheirCase) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    EXPECT_EQ(run_script(editor, ESCAPE_THEN_NO, std::string("Castle.tex")), 0);
    // The listing gives the name as stored in the folder, so a change of case shows here even
    // where the file system would open either spelling.
    EXPECT_EQ(scratch.listing(), "Castle.tex tile.ini ");
    EXPECT_EQ(scratch.bytes("tile.ini"), "Castle.tex\r\n");
}

TEST(Shell, AFolderThatDoesNotExistEndsWithAMessageAndWritesNothing) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // Standard error is captured around the run alone, so the message can be examined and does not
    // mix with the test's own output.
    testing::internal::CaptureStderr();
    EXPECT_NE(run_script(editor, ESCAPE_THEN_NO, std::string("missing/castle.tex")), 0);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("missing/"), std::string::npos) << message;
    // Exactly one line end means one message of one line; a second complaint about the same folder
    // would fail this.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // Even the settings file must be missing, so the run has to stop before it creates anything.
    EXPECT_TRUE(scratch.listing().empty());
}

TEST(Shell, ADamagedFileIsNeverWrittenOver) {
    ScratchFolder scratch;
    scratch.enter();
    // The line after the tile's name has three numbers, where the tiles in the other tests have
    // six, so reading must fail inside the tile.
    const std::string damaged = " .2 \r\nwall\r\n 1  2  3 \r\n";
    scratch.put("wall.tex", damaged);
    Editor editor;
    testing::internal::CaptureStderr();
    // The start menu opens instead of the editor: Escape there ends the program.
    EXPECT_EQ(run_script(editor, "frames 3\nkey Escape\nframes 5\nkey y\nframes 5\n",
                         std::string("wall.tex")),
              0);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("wall.tex"), std::string::npos) << message;
    EXPECT_NE(message.find("line"), std::string::npos) << message;
    // The script also pressed y, the answer that saves in the prompt, and still the bytes must be
    // as they were.
    EXPECT_EQ(scratch.bytes("wall.tex"), damaged);
    EXPECT_FALSE(editor.shell.document_loaded);
}

TEST(Shell, WithoutATextureFileNamedTheStartMenuOpens) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // Passing std::nullopt means no argument at all, and the empty folder has no settings to name
    // a file either. Both are needed to reach the menu: with a tile.ini that names a texture, the
    // same call loads that texture.
    EXPECT_EQ(
        run_script(editor, "frames 3\nkey Escape\nframes 5\nshot not-ended.png\n", std::nullopt),
        0);
    EXPECT_EQ(scratch.bytes("tile.ini"), "") << "the settings file is created empty";
    EXPECT_EQ(scratch.listing(), "tile.ini ") << "Escape in the menu writes nothing";
}

TEST(Shell, AClosedWindowAsksAsEscapeDoes) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The request is set before the run starts, so the prompt opens without any key and the n in
    // the script answers it.
    editor.kit.close_requested = true;
    EXPECT_EQ(run_script(editor, "frames 5\nkey n\nframes 5\nshot not-ended.png\n"), 0);
    EXPECT_FALSE(std::filesystem::exists("not-ended.png"));
}

TEST(Shell, TheScriptsEndEndsTheRunWithoutSaving) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("tile.ini", "wall.tex\r\n");
    // The loose form makes an unwanted save visible, as it would be rewritten with CRLF line ends
    // and spaces.
    const std::string loose = "0.7\n0,0,0,0\n0.2\n";
    scratch.put("wall.tex", loose);
    Editor editor;
    EXPECT_EQ(run_script(editor, "frames 5\n", std::nullopt), 0);
    EXPECT_EQ(scratch.bytes("wall.tex"), loose);
    EXPECT_EQ(scratch.bytes("tile.ini"), "wall.tex\r\n")
        << "a file loaded from the settings does not rewrite them";
}

TEST(Shell, LoadingAgainReturnsToTheMainLoopInsteadOfCallingItself) {
    // create_document makes the file and hands the new load to the main loop:
    // one load_document returns without having read anything, the next reads it.
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The script has far more frames than the test uses, so its end cannot interfere with the
    // steps made by hand.
    attach_script(editor, "frames 100\n");
    start_up(editor, std::string("new.tex"));
    ASSERT_EQ(editor.shell.flow, Flow::LOAD_DOCUMENT);
    // RUN is stored before each load by hand, so a LOAD_DOCUMENT found afterwards must have been
    // set by that very call and is not left over from start_up.
    editor.shell.flow = Flow::RUN;
    load_document(editor);
    EXPECT_EQ(editor.shell.flow, Flow::LOAD_DOCUMENT) << "the next load is the main loop's";
    EXPECT_FALSE(editor.shell.document_loaded);
    EXPECT_EQ(scratch.bytes("new.tex"), new_texture_file_bytes());
    editor.shell.flow = Flow::RUN;
    load_document(editor);
    EXPECT_EQ(editor.shell.flow, Flow::RUN);
    EXPECT_TRUE(editor.shell.document_loaded);
    shut_down(editor, 0);
}

TEST(Shell, TheEditorStartsWithItsRangeAndAnUntitledTileAndLaterLoadsResetTheirState) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put(
        "wall.tex",
        "0.2\nwall\n1,2,3,4,15,0\n0.1,1,2,3,4\n0.2\nroof\n0.1,0,0,0,0\n0.7\n0,0,0,0\n0.2\n");
    Editor editor;
    attach_script(editor, "frames 100\n");
    start_up(editor, std::string("wall.tex"));
    main_loop_until_loaded(editor);
    // This and the document below are references, so the checks after the second load read the new
    // state through them.
    const MouseDriver& mouse = editor.kit.mouse;
    // The driver's x counts two steps for each of the 320 columns, giving 4 to 640, while y counts
    // single rows from 16 to 200.
    EXPECT_EQ(mouse.x_min, 2 * 2);
    EXPECT_EQ(mouse.x_max, 2 * 320);
    EXPECT_EQ(mouse.y_min, 16);
    EXPECT_EQ(mouse.y_max, 200);
    EXPECT_EQ(editor.ui.pointer.row_offset, 16);
    const Document& document = editor.document;
    EXPECT_EQ(document.stored_tile_count, 2);
    // The stored tiles wall and roof have the indices 0 and 1, so the untitled tile comes next, at
    // 2.
    EXPECT_EQ(document.buffer_tile, 2) << "the first document opens an untitled tile";
    EXPECT_EQ(tile_name(document, 2), UNTITLED);
    EXPECT_EQ(document.edit.action_count, 0);

    // A later load (as after the Load button) resets the document's state and
    // opens tile 0; the view and the tool stay.
    editor.view.scroll_mode = ScrollMode::STEP;
    editor.view.origin_x = 30;
    editor.ui.current_tool = TOOL_CIRCLE;
    // The values set around here differ from those a reset must bring: colour 40 against 15, STEP
    // against INERTIAL, a hidden background against a shown one. A load that forgot one of them
    // would be noticed.
    select_colour(editor.ui, 40);
    editor.ui.drawing_colour = 40;
    editor.background.background_shown = false;
    editor.shell.flow = Flow::LOAD_DOCUMENT;
    main_loop_until_loaded(editor);
    EXPECT_EQ(editor.view.scroll_mode, ScrollMode::INERTIAL);
    EXPECT_EQ(editor.ui.selected_colour, 15);
    EXPECT_EQ(editor.ui.selected_swatch.x, 100);
    EXPECT_EQ(editor.ui.drawing_colour, 15);
    EXPECT_TRUE(editor.background.background_shown);
    EXPECT_EQ(editor.view.origin_x, 30.0f);
    EXPECT_EQ(editor.ui.current_tool, TOOL_CIRCLE);
    EXPECT_EQ(document.buffer_tile, 0);
    // Tile 0 is wall, which has a single .1 record in the file, hence one action; the untitled
    // tile opened before had none.
    EXPECT_EQ(document.edit.action_count, 1);
    shut_down(editor, 0);
}

TEST(Shell, TheArgumentsFinalSeparatorDoesNotSplitIt) {
    ScratchFolder scratch;
    scratch.enter();
    std::filesystem::create_directories("work/sub");
    testing::internal::CaptureStderr();
    // The final slash is passed over, so the split gives work/ and sub/. The current directory
    // moves to work, and what remains is a folder, not a file, so no name is returned.
    EXPECT_EQ(apply_command_line("work/sub/"), std::nullopt);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::filesystem::current_path(), scratch.path / "work")
        << "split at the separator before the last character";
    // The message repeats the argument as it was typed, not the part left after the split.
    EXPECT_NE(message.find("work/sub/: is a folder"), std::string::npos) << message;
    EXPECT_EQ(apply_command_line("castle.tex"), std::optional<std::string>("castle.tex"));
    EXPECT_EQ(std::filesystem::current_path(), scratch.path / "work") << "a bare name stays";
}

TEST(Shell, SavingAnUntitledTileWithActionsAsksForItsName) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The drag puts an action on the untitled tile, so answering y must lead to a question for a
    // name before anything is written. The program ends once roof is accepted.
    EXPECT_EQ(run_script(editor,
                         "frames 3\n"
                         "move 60 40\ndown\nframes 2\nmove 100 60\nframes 2\nup\nframes 2\n"
                         "key Escape\nframes 5\nkey y\nframes 5\n"
                         // An empty name only asks again; "untitled" is refused too.
                         "key Enter\nframes 3\n"
                         "type untitled\nkey Enter\nframes 12\n"
                         "type roof\nkey Enter\nframes 8\n"
                         "shot not-ended.png\n"),
              0);
    EXPECT_FALSE(std::filesystem::exists("not-ended.png"));
    const std::string bytes = scratch.bytes("new.tex");
    // Searching backwards from position 0 tests only the start of the text. The drag from 60, 40
    // to 100, 60 is stored with each coordinate one less, as 59 39 99 59, and the tile's line
    // holds its extent: 100 - 60 = 40 and 60 - 40 = 20.
    EXPECT_EQ(
        bytes.rfind(" .2 \r\nroof\r\n 0  0  40  20  15  0 \r\n .1  59  39  99  59 \r\n .7 \r\n", 0),
        0u)
        << bytes.substr(0, 80);
}

TEST(Shell, ASilentSaveWritesAndTheEditorGoesOnAfterACancelledPrompt) {
    ScratchFolder scratch;
    scratch.enter();
    const std::string loose = "0.7\n0,0,0,0\n0.2\n";
    scratch.put("wall.tex", loose);
    Editor editor;
    attach_script(editor, "frames 1000\n");
    start_up(editor, std::string("wall.tex"));
    load_document(editor);
    ASSERT_EQ(editor.shell.flow, Flow::RUN);
    // The key is queued before the pass because the prompt opens and is answered within that one
    // pass.
    push_key(editor.kit.keyboard, '\x1b');
    editor.requests.quit_request = true;
    main_loop_pass(editor);
    EXPECT_EQ(editor.shell.flow, Flow::RUN) << "Escape in the prompt";
    EXPECT_EQ(scratch.bytes("wall.tex"), loose);

    // No key is queued this time: with silent_save set the save must go through without an answer.
    editor.requests.quit_request = editor.requests.silent_save = true;
    main_loop_pass(editor);
    EXPECT_EQ(editor.shell.flow, Flow::RUN) << "the editor stays open";
    // The loose text in standard form: 0.7 becomes .7 between spaces, commas become spaces and LF
    // becomes CRLF.
    EXPECT_EQ(scratch.bytes("wall.tex"), " .7 \r\n 0  0  0  0 \r\n .2 \r\n");
    EXPECT_FALSE(editor.requests.quit_request);
    EXPECT_FALSE(editor.requests.silent_save);
    shut_down(editor, 0);
}

TEST(Shell, AWriteThatFailsKeepsTheEditorOpen) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", "0.7\n0,0,0,0\n0.2\n");
    Editor editor;
    attach_script(editor, "frames 1000\n");
    start_up(editor, std::string("wall.tex"));
    load_document(editor);
    ASSERT_EQ(editor.shell.flow, Flow::RUN);
    // Something that cannot be replaced now stands where the file was.
    std::filesystem::remove("wall.tex");
    // A file cannot be renamed onto a folder, and the file put inside keeps the folder from being
    // removed as an empty one.
    std::filesystem::create_directory("wall.tex");
    scratch.put("wall.tex/keep", "kept");
    // The answer y is queued first, so the prompt opened by the quit request goes straight on to
    // the failing write.
    push_key(editor.kit.keyboard, 'y');
    editor.requests.quit_request = true;
    testing::internal::CaptureStderr();
    main_loop_pass(editor);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(editor.shell.flow, Flow::RUN) << "not shut down with the work unsaved";
    EXPECT_FALSE(editor.requests.quit_request);
    EXPECT_NE(message.find("wall.tex"), std::string::npos) << message;
    EXPECT_EQ(scratch.bytes("wall.tex/keep"), "kept");
    // The exact listing would show a half-made file under any name, whatever the writer calls it.
    EXPECT_EQ(scratch.listing(), "tile.ini wall.tex ") << "no temporary file left behind";
    shut_down(editor, 0);
}

TEST(Shell, AFileEndedAtOnceByByte26IsMadeANewDocument) {
    ScratchFolder scratch;
    scratch.enter();
    // The escape ends at the space, which is no hexadecimal digit. Everything after that byte is
    // ignored, so the file counts as empty and is replaced by a new document.
    scratch.put("wall.tex", "\x1a leftovers");
    Editor editor;
    EXPECT_EQ(run_script(editor, ESCAPE_THEN_NO, std::string("wall.tex")), 0);
    EXPECT_EQ(scratch.bytes("wall.tex"), new_texture_file_bytes());
}
