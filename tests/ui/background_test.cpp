#include "ui/background.h"

#include <gtest/gtest.h>

#include "canvas/canvas_harness.h"
#include "files/bmp.h"
#include "support/scratch_folder.h"
#include "widgets/widget_kit.h"

namespace {

// A 320x200 picture of one colour with a box of another.
Surface picture_of(int ground, int box) {
    Surface picture = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    box_draw(picture, 0, 0, 319, 199, ground);
    box_draw(picture, 100, 60, 150, 100, box);
    return picture;
}

void write_picture(const std::string& name, int ground, int box) {
    ASSERT_TRUE(write_bmp(name, picture_of(ground, box), DisplayColours{}).ok) << name;
}

}  // namespace

TEST(BackgroundDialog, TheNameTypedGivesTheBmpFile) {
    struct Case {
        const char* typed;
        int ground;  // of the picture expected in layer 4; 0: none loaded
    };
    const Case cases[] = {
        {"wall", 41},       {"wall.pcx", 41},
        {"  wall  ", 41},   {"abcdefghij.bmp", 42},  // the whole name: no cut to 8 characters
        {"pics\\roof", 43}, {"", 0},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.enter();
        std::filesystem::create_directory("pics");
        write_picture("wall.bmp", 41, 1);
        write_picture("abcdefghij.bmp", 42, 1);
        write_picture("abcdefgh.bmp", 99, 1);
        write_picture("pics/roof.bmp", 43, 1);
        const std::string before = folder.listing();
        WidgetKit w(*c.typed ? std::string("type ") + c.typed + "\nkey Enter" : "key Enter");
        BackgroundState background;
        EXPECT_EQ(load_background_dialog(w.kit, background), "") << c.typed;
        EXPECT_EQ(background.background_loaded, c.ground != 0) << c.typed;
        EXPECT_EQ(pixel_get(w.layer(LAYER_BACKGROUND), 10, 10), c.ground) << c.typed;
        EXPECT_EQ(pixel_get(w.layer(LAYER_BACKGROUND), 120, 80), c.ground ? 1 : 0) << c.typed;
        EXPECT_EQ(folder.listing(), before) << c.typed;
    }
}

TEST(BackgroundDialog, ShowsItsHelpAndAsksBelowIt) {
    WidgetKit w("type wa\nframes 3\nkey Escape");
    BackgroundState background;
    EXPECT_EQ(load_background_dialog(w.kit, background), "");
    EXPECT_FALSE(background.background_loaded) << "Escape loads nothing";
    const Surface& screen = w.layer(LAYER_SCREEN);
    EXPECT_TRUE(shows_text(screen, "This function allows you to load a", 26, 30, COLOUR_TEXT));
    EXPECT_TRUE(shows_text(screen, "image. This is quite useful", 26, 70, COLOUR_TEXT));
    EXPECT_TRUE(shows_text(screen, "Enter the path and/or filename of", 26, 80, COLOUR_TEXT));
    EXPECT_TRUE(shows_text(screen, "a 256 color bmp file...:wa ", 26, 90, COLOUR_TEXT));
}

TEST(BackgroundDialog, APictureThatCannotBeReadChangesNothingAndSaysWhy) {
    ScratchFolder folder;
    folder.enter();
    folder.put("short.bmp", std::string(2000, '\x07'));  // ends inside the pixels
    std::filesystem::create_directory("folder.bmp");
    for (const bool loaded_before : {false, true}) {
        for (const char* typed : {"missing", "short", "folder"}) {
            const std::string before = folder.listing();
            WidgetKit w(std::string("type ") + typed + "\nkey Enter");
            box_draw(w.layer(LAYER_BACKGROUND), 0, 0, 319, 199, 33);
            BackgroundState background;
            background.background_loaded = loaded_before;
            const std::string problem = load_background_dialog(w.kit, background);
            EXPECT_NE(problem.find(std::string(typed) + ".bmp"), std::string::npos) << problem;
            EXPECT_EQ(background.background_loaded, loaded_before) << typed;
            EXPECT_EQ(painted(w.layer(LAYER_BACKGROUND), 33), rect(0, 0, 319, 199))
                << typed << ": layer 4 as it was";
            EXPECT_EQ(folder.listing(), before) << typed << ": nothing is created";
        }
    }
}

TEST(BackgroundDialog, IsLaidUnderTheNextReplayOnlyWhenLoadedAndShown) {
    for (const bool loaded : {false, true}) {
        for (const bool shown : {false, true}) {
            WidgetKit w;
            w.layer(LAYER_BACKGROUND) = picture_of(0, 40);
            BackgroundState background{shown, loaded};
            lay_background(w.kit, background);
            EXPECT_EQ(painted(w.layer(LAYER_FRAME)),
                      loaded && shown ? rect(100, 60, 150, 100) : Painted{})
                << loaded << shown << ": colour 0 of the picture stays colour 0";
        }
    }
}
