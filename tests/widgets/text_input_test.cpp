/*
 * Checks a modal one-line text field by what it returns: the typed text on Enter, nothing when the
 * field is left. Building a WidgetKit already plays the script up to its first `frames`, so those
 * keys are waiting when text_input is called, and later lines are played while the field runs.
 * Layers and flags are therefore set between building the kit and the call.
 */
#include "widgets/text_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "widgets/widget_kit.h"

TEST(TextInput, TakesPrintableKeysUpTo13AndIgnoresTheRest) {
    struct Case {
        const char* what;
        const char* script;
        std::optional<std::string> entered;  // nothing: the field was left
    };
    // In "type  a b " the first blank ends the command word, so the typed text is " a b ".
    const Case cases[] = {
        {"14 printable characters leave the first 13", "type abcdefghijklmn\nkey Enter",
         "abcdefghijklm"},
        {"Backspace on an empty field does nothing", "key Backspace\ntype ab\nkey Enter", "ab"},
        {"Backspace takes the last character", "type abc\nkey Backspace\ntype d\nkey Enter", "abd"},
        {"arrows and function keys change nothing",
         "type a\nkey Left\nkey Up\nkey F2\ntype b\nkey Enter", "ab"},
        {"Tab is no character of the field", "type a\nkey Tab\nkey Enter", "a"},
        {"blanks are kept", "type  a b \nkey Enter", " a b "},
        {"Escape after typing leaves the field with nothing", "type abc\nkey Escape", std::nullopt},
        {"Escape on an empty field leaves it too", "key Escape", std::nullopt},
        {"Enter on an empty field gives the empty text", "key Enter", ""},
        {"Enter after typing and erasing all of it gives the empty text",
         "type ab\nkey Backspace\nkey Backspace\nkey Enter", ""},
        {"keys are read one a frame", "type ab\nframes 5\ntype c\nkey Enter", "abc"},
    };
    for (const Case& c : cases) {
        // A fresh kit for each case, so no unread key reaches the next one.
        WidgetKit w(c.script);
        EXPECT_EQ(text_input(w.kit, "Name", 26, 90), c.entered) << c.what;
    }
}

TEST(TextInput, CharactersAbove126AreDropped) {
    WidgetKit w;
    // 200 is negative where char is signed (-56), so a plain "above 126" comparison would miss it;
    // 28 is a control code. The '\r' ends the field as Enter does.
    for (const char c : {'a', static_cast<char>(200), static_cast<char>(28), 'b', '\r'}) {
        push_key(w.kit.keyboard, c);
    }
    EXPECT_EQ(text_input(w.kit, "Name", 26, 90), "ab");
}

TEST(TextInput, DrawsThePromptOnTheFrameAndGivesTheFrameBack) {
    WidgetKit w("type ro\nframes 2\nkey Enter");
    Surface& frame = w.layer(LAYER_FRAME);
    box_draw(frame, 0, 0, 319, 199, 0);
    box_draw(frame, 10, 10, 40, 40, 77);  // what the frame held on entry
    const Surface entry = frame;
    EXPECT_EQ(text_input(w.kit, "Save tile as ...", 26, 90), "ro");
    EXPECT_EQ(frame.pixels, entry.pixels) << "layer 1 holds on return what it held on entry";
    const Surface& screen = w.layer(LAYER_SCREEN);
    // The field puts "...:" after the prompt's own three dots, then the text and a blank.
    EXPECT_TRUE(shows_text(screen, "Save tile as ......:ro ", 26, 90, COLOUR_TEXT));
    // (20, 20) lies inside the 77 box and clear of the text at y 90.
    EXPECT_EQ(pixel_get(screen, 20, 20), 77) << "drawn over the frame as it stood";
}

TEST(TextInput, AClosedWindowIsKeptForTheEditorOrEndsTheStartMenusField) {
    {
        WidgetKit w("type abc\nframes 3\nkey Enter");
        w.kit.close_requested = true;
        EXPECT_EQ(text_input(w.kit, "Name", 26, 90), "abc") << "the editor's field goes on";
        EXPECT_TRUE(w.kit.close_requested) << "kept until the editor runs again";
    }
    {
        WidgetKit w("type abc\nframes 3\nkey Enter");
        w.kit.close_requested = true;
        // Same script as above: the flag is already set, so the field is left before the Enter
        // that follows the three frames.
        EXPECT_EQ(text_input(w.kit, "Name", 26, 90, OnWindowClose::GIVE_WAY), std::nullopt);
        EXPECT_TRUE(w.kit.close_requested) << "the start menu ends the program on it";
    }
}

TEST(TextInput, TheEndOfTheRunLeavesTheField) {
    WidgetKit w("type abc");  // no Enter: the script's end ends the run
    EXPECT_EQ(text_input(w.kit, "Name", 26, 90), std::nullopt);
    // Escape gives nothing too; this tells the two apart.
    EXPECT_TRUE(run_over(w.kit));
}
