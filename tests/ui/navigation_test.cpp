/*
 * Runs the whole editor on a small texture file and checks where each step between tiles leads,
 * what it stores and when it asks for a name. A session loads the file and stands on the untitled
 * tile, whose number equals the count of stored tiles. Typed keys are queued first, then the
 * request is raised and one pass serves it, naming field included, so that the document and the
 * screen can be read straight afterwards. Drawing is done with real mouse input, one pass for each
 * change.
 */
#include "ui/navigation.h"
#include "app/app_support.h"
#include "app/pass.h"
#include "widgets/widget_kit.h"

// Stepping between tiles and naming them, in the running editor. The side panel's
// New, Next and Previous buttons raise their request through request_navigation,
// which a click serves in the same pass; here each press does the same.

namespace {

// Tiles 0 to 2 in file order, which makes the untitled tile number 3. The tests count on wall
// holding a single action.
constexpr const char* THREE_TILES =
    "0.2\nwall\n1,2,30,4,15,0\n0.1,1,2,30,4\n"
    "0.2\ndoor\n5,5,9,9,12,1\n0.1,5,5,9,9\n"
    "0.2\nfloor\n0,0,10,10,14,0\n0.1,0,0,10,10\n"
    "0.7\n0,0,0,0\n0.2\n";
// With one tile, first and last are the same, so Next and Previous both have to come back to it.
// Its line starts at (1,2), away from the origin, so that the shift to the box corner shows.
constexpr const char* ONE_TILE = "0.2\nwall\n1,2,30,4,15,0\n0.1,1,2,30,4\n0.7\n0,0,0,0\n0.2\n";
constexpr const char* NO_TILE = "0.7\n0,0,0,0\n0.2\n";

// The editor on tiles.tex, on the untitled tile as the first document of a run.
struct Session {
    // Declared before the editor and so destroyed after it: the folder is still there while the
    // destructor shuts the editor down.
    ScratchFolder scratch;
    Editor editor;

    explicit Session(const std::string& texture) {
        scratch.enter();
        scratch.put("tiles.tex", texture);
        // Long enough not to run out during a test. The real input is pushed into the keyboard and
        // mouse by the methods below.
        attach_script(editor, "frames 100000\n");
        start_up(editor, std::string("tiles.tex"));
        load_document(editor);
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(editor.shell.flow, Flow::RUN);
    }
    ~Session() { shut_down(editor, 0); }

    Document& document() { return editor.document; }
    void pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            main_loop_pass(editor);
            // Only a request for the next pass is turned back into RUN. Other values stay, so a
            // test can still see that the run has ended.
            if (editor.shell.flow == Flow::NEXT_PASS) editor.shell.flow = Flow::RUN;
        }
    }
    // A press of a panel button; `typed` is what the user types should the naming
    // field appear.
    void press(NavigationRequest request, const std::string& typed = "") {
        // Queued before the pass, because the naming field opens and reads its keys within that
        // same pass.
        for (const char c : typed) push_key(editor.kit.keyboard, c);
        request_navigation(editor.requests.navigation, request);
        pass();
    }
    // Adds one action from (60,60) to (90,70) with the current tool. Each move and button change
    // gets a pass of its own, so that the editor sees them one after another.
    void draw_line() {
        // The mouse takes x at twice the screen's scale: screen x 60 is given as 120, while y is
        // passed on unchanged.
        const auto move = [&](int x, int y) { mouse_move_to(editor.kit.mouse, 2 * x, y); };
        move(60, 60);
        pass();
        mouse_set_button(editor.kit.mouse, MOUSE_LEFT, true);
        pass();
        move(90, 70);
        pass();
        mouse_set_button(editor.kit.mouse, MOUSE_LEFT, false);
        pass();
    }
    // Goes by the tile held in the edit buffer, which the tests check separately from
    // current_tile.
    std::string open_name() { return tile_name(document(), document().buffer_tile); }
};

}  // namespace

TEST(Navigation, FromTheEmptyUntitledTileNextOpensTile0PreviousTheLastNewNothing) {
    struct Case {
        NavigationRequest request;
        int tile;
        const char* name;
    };
    const Case cases[] = {
        {NavigationRequest::NEXT, 0, "wall"},
        {NavigationRequest::PREVIOUS, 2, "floor"},
        {NavigationRequest::NEW, 3, "untitled"},
    };
    for (const Case& c : cases) {
        // A new session for each case, because the request moves away from the untitled tile.
        Session s(THREE_TILES);
        ASSERT_EQ(s.document().current_tile, 3);
        ASSERT_EQ(s.open_name(), UNTITLED);
        // Nothing is typed: an untitled tile without actions must be left without asking for a
        // name.
        s.press(c.request);
        EXPECT_EQ(s.document().current_tile, c.tile) << c.name;
        EXPECT_EQ(s.open_name(), c.name);
        EXPECT_EQ(s.document().stored_tile_count, 3) << "nothing stored";
        EXPECT_FALSE(s.editor.requests.navigation.navigation_pending) << "served once";
    }
}

TEST(Navigation, AnUntitledTileWithActionsIsNamedAndAppendedFirst) {
    for (const NavigationRequest request : {NavigationRequest::NEXT, NavigationRequest::PREVIOUS}) {
        Session s(THREE_TILES);
        s.draw_line();
        ASSERT_EQ(s.document().edit.action_count, 1);
        // The carriage return is the Enter that ends the name.
        s.press(request, "roof\r");
        EXPECT_EQ(s.document().stored_tile_count, 4);
        EXPECT_EQ(tile_name(s.document(), 3), "roof");
        const bool next = request == NavigationRequest::NEXT;
        // The step counts from place 3, which roof now holds: Previous gives 2, not the new tile,
        // and Next goes past the end of four tiles round to 0.
        EXPECT_EQ(s.document().current_tile, next ? 0 : 2);
        EXPECT_EQ(s.open_name(), next ? "wall" : "floor");
        EXPECT_TRUE(shows_text(s.editor.kit.layers[LAYER_SCREEN], "Save tile as ......:roof ", 26,
                               90, COLOUR_TEXT))
            << "the field asked for the name";
    }
}

TEST(Navigation, NextAndPreviousWrapAtBothEnds) {
    Session s(THREE_TILES);
    s.press(NavigationRequest::PREVIOUS);
    ASSERT_EQ(s.document().current_tile, 2);
    s.press(NavigationRequest::NEXT);
    EXPECT_EQ(s.document().current_tile, 0) << "Next on tile 2 of three";
    s.press(NavigationRequest::PREVIOUS);
    EXPECT_EQ(s.document().current_tile, 2) << "Previous on tile 0";
    EXPECT_EQ(s.open_name(), "floor");

    Session one(ONE_TILE);
    for (const NavigationRequest request : {NavigationRequest::NEXT, NavigationRequest::PREVIOUS}) {
        // Next comes first and leaves the untitled tile for tile 0; Previous then steps from tile
        // 0 to itself.
        one.press(request);
        EXPECT_EQ(one.document().current_tile, 0);
        EXPECT_EQ(one.open_name(), "wall");
    }
    // Committed and shifted to its box corner: the line from (1,2) now starts at (0,0).
    EXPECT_EQ(one.document().edit.x1[0], 0.0f);
    EXPECT_EQ(one.document().edit.y1[0], 0.0f);
}

TEST(Navigation, NewOnANamedTileCommitsItAndOpensTheUntitledTile) {
    Session s(THREE_TILES);
    s.press(NavigationRequest::NEXT);
    ASSERT_EQ(s.open_name(), "wall");
    s.draw_line();
    // No name is typed, since wall already has one and is stored without the field.
    s.press(NavigationRequest::NEW);
    EXPECT_EQ(s.document().current_tile, 3);
    EXPECT_EQ(s.document().buffer_tile, 3);
    EXPECT_EQ(s.open_name(), UNTITLED) << "the status strip reads untitled 3";
    EXPECT_EQ(s.document().edit.action_count, 0);
    // From the untitled tile Next leads to tile 0 again, so the count is read from what was
    // stored: wall's own action and the new one.
    s.press(NavigationRequest::NEXT);
    EXPECT_EQ(s.document().edit.action_count, 2) << "wall was stored with the new line";
}

TEST(Navigation, AStoredNameIsRefusedWithTheTwoLineMessageAndAnotherCaseIsAccepted) {
    Session s(THREE_TILES);
    s.draw_line();
    // door is taken: the message, and the field again; Door is another name.
    s.press(NavigationRequest::NEW, "door\rDoor\r");
    EXPECT_EQ(s.document().stored_tile_count, 4);
    EXPECT_EQ(tile_name(s.document(), 3), "Door");
    const Surface& screen = s.editor.kit.layers[LAYER_SCREEN];
    EXPECT_TRUE(shows_text(screen, "A tile already exists with that", 32, 32, COLOUR_MESSAGE));
    EXPECT_TRUE(shows_text(screen, "name", 32, 40, COLOUR_MESSAGE));
    EXPECT_TRUE(shows_text(screen, "Save tile as ......:Door ", 26, 90, COLOUR_TEXT));
}

TEST(Navigation, AnEmptyNameAndUntitledOnlyAskAgain) {
    Session s(THREE_TILES);
    s.draw_line();
    // Three answers that are not accepted, two empty ones and the reserved name, and then a good
    // one, all read in a single pass.
    s.press(NavigationRequest::NEXT, "\r\runtitled\rroof\r");
    EXPECT_EQ(tile_name(s.document(), 3), "roof");
    EXPECT_FALSE(shows_text(s.editor.kit.layers[LAYER_SCREEN], "A tile already exists with that",
                            32, 32, COLOUR_MESSAGE))
        << "no message: untitled is not a stored tile's name here";
}

TEST(Navigation, EscapeInTheNameFieldCancelsTheStepAndTheTileStaysAsItWas) {
    for (const NavigationRequest request :
         {NavigationRequest::NEXT, NavigationRequest::PREVIOUS, NavigationRequest::NEW}) {
        Session s(THREE_TILES);
        s.draw_line();
        // Taken after drawing and before the request, to compare with what the cancelled step
        // leaves behind.
        const EditBuffer before = s.document().edit;
        const ActionStream stream = s.document().stream;
        // Escape comes after two letters, so a name begun but not finished must be dropped as
        // well.
        s.press(request, "ro\x1b");
        const int r = static_cast<int>(request);
        // Stops here if Escape ended the run, because the checks below need an editor that is
        // still running.
        ASSERT_EQ(s.editor.shell.flow, Flow::RUN) << r << ": the run ended in the name field";
        EXPECT_FALSE(s.editor.requests.navigation.navigation_pending) << r;
        EXPECT_EQ(s.document().stored_tile_count, 3) << r << ": nothing stored";
        EXPECT_EQ(s.document().stream, stream) << r;
        EXPECT_EQ(s.document().current_tile, 3) << r << ": no move";
        EXPECT_EQ(s.open_name(), UNTITLED) << r;
        EXPECT_EQ(s.document().edit.action_count, before.action_count) << r;
        EXPECT_EQ(s.document().edit.x2, before.x2) << r << ": the actions as they were";
        // Further passes draw the screen anew, so that a field left open would show.
        s.pass(3);
        EXPECT_FALSE(shows_text(s.editor.kit.layers[LAYER_SCREEN], "Save tile as ......:", 26, 90,
                                COLOUR_TEXT))
            << r << ": the editor carries on without the field";
        // Asked again, the name is taken and the step made.
        s.press(request, "roof\r");
        EXPECT_EQ(s.document().stored_tile_count, 4) << r;
        EXPECT_EQ(tile_name(s.document(), 3), "roof") << r;
    }
}

TEST(Navigation, InAnEmptyDocumentOnlyNewWithActionsDoesAnything) {
    // With nothing stored the untitled tile is number 0, so there is no tile to step to.
    Session s(NO_TILE);
    for (const NavigationRequest request :
         {NavigationRequest::NEXT, NavigationRequest::PREVIOUS, NavigationRequest::NEW}) {
        s.press(request);
        EXPECT_EQ(s.document().current_tile, 0);
        EXPECT_EQ(s.open_name(), UNTITLED);
        EXPECT_EQ(s.document().stored_tile_count, 0);
    }
    s.draw_line();
    // No keys are queued, and the drawn action has to stay in the buffer, unsaved.
    s.press(NavigationRequest::NEXT);
    EXPECT_EQ(s.document().edit.action_count, 1) << "Next does nothing, not even ask";
    // With no stored tile entry 0 holds "untitled": typing it gets the message.
    s.press(NavigationRequest::NEW, "untitled\rfirst\r");
    EXPECT_TRUE(shows_text(s.editor.kit.layers[LAYER_SCREEN], "A tile already exists with that", 32,
                           32, COLOUR_MESSAGE));
    EXPECT_EQ(tile_name(s.document(), 0), "first");
    // The new tile took place 0, and New then opened the untitled tile after it.
    EXPECT_EQ(s.document().current_tile, 1);
}

TEST(Navigation, SavingFromTheUntitledTileWithoutActionsStoresNothing) {
    Session s(THREE_TILES);
    // Both requests are set directly, without a button, and the next pass serves them.
    s.editor.requests.quit_request = s.editor.requests.silent_save = true;
    s.pass();
    EXPECT_EQ(s.document().stored_tile_count, 3);
    EXPECT_EQ(s.document().current_tile, 3) << "no move";
    const std::string written = s.scratch.bytes("tiles.tex");
    EXPECT_EQ(written.find("untitled"), std::string::npos);
    // The file was put there with bare line feeds, so finding a carriage return after the name
    // shows that it was really written again.
    EXPECT_NE(written.find("floor\r\n"), std::string::npos);
}
