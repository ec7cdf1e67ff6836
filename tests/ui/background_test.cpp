/*
 * Runs the dialog that loads a background picture from scripted key input, mostly inside a scratch
 * folder holding the files it may find. The dialog returns a notice, sets the loaded flag and
 * fills LAYER_BACKGROUND; the tests check these together, since a failed load must leave flag and
 * layer alone. lay_background then brings the layer into LAYER_FRAME, matching truecolour pictures
 * to the current palette again.
 */
#include "ui/background.h"

#include <gtest/gtest.h>

#include "canvas/canvas_harness.h"
#include "files/bmp.h"
#include "files/png.h"
#include "support/picture_bytes.h"
#include "support/scratch_folder.h"
#include "widgets/widget_kit.h"

namespace {

// A 320x200 picture of one colour with a box of another.
Surface picture_of(int ground, int box) {
    Surface picture = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    box_draw(picture, 0, 0, 319, 199, ground);
    // Both corners belong to the box, so in the tests (10, 10) reads the ground and (120, 80) the
    // box.
    box_draw(picture, 100, 60, 150, 100, box);
    return picture;
}

// The name is relative, so the scratch folder must be entered first. A failed ASSERT leaves only
// this helper; the calling test goes on.
void write_picture(const std::string& name, int ground, int box) {
    ASSERT_TRUE(write_bmp(name, picture_of(ground, box), DisplayColours{}).ok) << name;
}

}  // namespace

TEST(BackgroundDialog, TheNameTypedGivesTheBmpFile) {
    struct Case {
        const char* typed;
        int ground;  // of the picture expected in layer 4; 0: none loaded
    };
    // The typed extension .pcx gives way to .bmp, outer blanks are dropped, and a backslash
    // separates folders, so "pics\roof" finds pics/roof.bmp.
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
        // A decoy: a name cut to 8 characters would find this file and show 99 instead of 42.
        write_picture("abcdefgh.bmp", 99, 1);
        write_picture("pics/roof.bmp", 43, 1);
        const std::string before = folder.listing();
        // For the empty name the script has no type command at all, only Enter.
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
    // The screen is read after the dialog has returned, so these checks count on its last drawing
    // still being there.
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
    // A directory under the right name: it exists, but holds no picture to read.
    std::filesystem::create_directory("folder.bmp");
    for (const bool loaded_before : {false, true}) {
        for (const char* typed : {"missing", "short", "folder"}) {
            const std::string before = folder.listing();
            WidgetKit w(std::string("type ") + typed + "\nkey Enter");
            // Index 33 everywhere makes a partial write or a clearing of the layer show up below.
            box_draw(w.layer(LAYER_BACKGROUND), 0, 0, 319, 199, 33);
            BackgroundState background;
            background.background_loaded = loaded_before;
            const std::string problem = load_background_dialog(w.kit, background);
            // The notice must name the file with its extension, "missing.bmp" for a typed
            // "missing".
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
            // With a ground of 0 and a box of 40, only the box can show up in the frame layer,
            // which sets a laid picture apart from an untouched frame.
            w.layer(LAYER_BACKGROUND) = picture_of(0, 40);
            BackgroundState background{shown, loaded};
            lay_background(w.kit, background);
            EXPECT_EQ(painted(w.layer(LAYER_FRAME)),
                      loaded && shown ? rect(100, 60, 150, 100) : Painted{})
                << loaded << shown << ": colour 0 of the picture stays colour 0";
        }
    }
}

namespace {

// Three colours the tests' display colours hold, and a dark ground.
void set_test_colours(Kit& kit) {
    // Levels run to 63, not 255: an 8-bit value is divided by 4, so 0xf0 = 240 becomes 60.
    kit.display_colours = DisplayColours{};
    kit.display_colours[7] = {63, 0, 0};
    kit.display_colours[8] = {0, 63, 0};
    kit.display_colours[9] = {0, 0, 63};
}

// What a test needs from one run of the dialog, copied out because the WidgetKit that owns the
// layers ends with load_typed.
struct Loaded {
    std::string notice;
    bool loaded = false;
    Surface layer;
    TracedColours traced;
};

Loaded load_typed(const std::string& typed, int ground_before = 33) {
    WidgetKit w("type " + typed + "\nkey Enter");
    // Set before the dialog runs, since a truecolour picture is matched against the kit's display
    // colours while it loads.
    set_test_colours(w.kit);
    // The layer starts out in one known index, so a test can tell a layer left alone (33) from one
    // cleared to 0.
    box_draw(w.layer(LAYER_BACKGROUND), 0, 0, 319, 199, ground_before);
    BackgroundState background;
    Loaded loaded;
    loaded.notice = load_background_dialog(w.kit, background);
    loaded.loaded = background.background_loaded;
    loaded.layer = w.layer(LAYER_BACKGROUND);
    loaded.traced = background.traced;
    return loaded;
}

// An indexed PNG of one index with a box of another at (2,2)-(5,5).
std::string indexed_png(int width, int height, int ground, int box) {
    // The picture must be at least 6x6 to hold the box. The palette written is a default one that
    // does not tell the indices apart, so reading 44 or 45 back shows that the index itself was
    // kept.
    Surface picture = make_surface(width, height);
    box_draw(picture, 0, 0, width - 1, height - 1, ground);
    box_draw(picture, 2, 2, 5, 5, box);
    return encode_indexed_png(picture, DisplayColours{}, {}).bytes;
}

}  // namespace

TEST(BackgroundDialog, ANameMayEndInAnyPictureExtensionAndWithoutOneBmpThenPngIsTried) {
    struct Case {
        const char* typed;
        const char* file;  // the one that is there
        int ground;        // of the picture in layer 4
    };
    // "wall" and "wall.pcx" reach wall.png only because the folder has no wall.bmp. The two JPEG
    // names expect 0 because their picture is 2x2: the pixel tested, (100, 100), lies beyond it,
    // where the layer is cleared.
    const Case cases[] = {
        {"wall", "wall.png", 44},
        {"wall.png", "wall.png", 44},
        {"Wall.PNG", "Wall.PNG", 44},
        {"photo.jpg", "photo.jpg", 0},
        {"shot.jpeg", "shot.jpeg", 0},
        {"wall.pcx", "wall.png", 44},  // the extension replaced, as ever
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.enter();
        const bool jpeg =
            std::string_view(c.file).ends_with("jpg") || std::string_view(c.file).ends_with("jpeg");
        if (jpeg) {
            // A JPEG comes through stb_image: the bytes of a small BMP stand in
            // for it here, since the kind is told from the content.
            folder.put(c.file, bmp_bytes({2, 2, 24, 0, {}, bgr_rows({{0, 0}, {0, 0}}, 3)}));
        } else {
            folder.put(c.file, indexed_png(SCREEN_WIDTH, SCREEN_HEIGHT, c.ground, 1));
        }
        const Loaded loaded = load_typed(c.typed);
        // The notice is printed but not compared: a successful load may return one too, as for a
        // picture smaller than the screen.
        EXPECT_TRUE(loaded.loaded) << c.typed << ": " << loaded.notice;
        EXPECT_EQ(pixel_get(loaded.layer, 100, 100), c.ground) << c.typed;
    }
}

TEST(BackgroundDialog, ASmallerPictureLiesAtTheTopLeftAndALargerOneIsCutAndTheNoticeSaysWhich) {
    ScratchFolder folder;
    folder.enter();
    folder.put("small.png", indexed_png(100, 50, 44, 45));
    // 400x300 RLE8: every row one run of 400 index 46, then the end of the row.
    std::string rle;
    // A run's count is one byte, at most 255, so 400 pixels take two runs of 0xc8 = 200 of index
    // 0x2e = 46. The length 6 keeps the two zero bytes that end the row.
    for (int row = 0; row < 300; ++row) rle += std::string("\xc8\x2e\xc8\x2e\0\0", 6);
    // All 256 palette entries are the same colour, so 46 can come back only if the indices are
    // kept rather than matched by colour.
    folder.put("large.bmp", bmp_bytes({400, 300, 8, 1, std::vector<uint32_t>(256, 0x123456), rle}));

    const Loaded small = load_typed("small.png");
    EXPECT_TRUE(small.loaded);
    EXPECT_EQ(small.notice, "small.png: 100x50, smaller than the screen: at the top-left");
    EXPECT_EQ(painted(small.layer), rect(0, 0, 99, 49)) << "colour 0 beyond the picture";
    EXPECT_EQ(painted(small.layer, 45), rect(2, 2, 5, 5)) << "the indices, kept";
    EXPECT_EQ(pixel_get(small.layer, 200, 100), 0) << "the rest of the screen is colour 0";

    const Loaded large = load_typed("large");
    EXPECT_TRUE(large.loaded);
    EXPECT_EQ(large.notice, "large.bmp: 400x300, cut to its top-left 320x200");
    EXPECT_EQ(painted(large.layer, 46), rect(0, 0, 319, 199));
}

TEST(BackgroundDialog, ATruecolourPictureTakesTheNearestColoursAndAgainInAnotherPalette) {
    ScratchFolder folder;
    folder.enter();
    std::vector<uint32_t> pixels(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, 0xf01010);
    // The width is even, so every row starts with blue: even columns are blue, odd ones red.
    for (std::size_t i = 0; i < pixels.size(); i += 2) pixels[i] = 0x1010e0;
    folder.put("photo.png", rgb_png_bytes(SCREEN_WIDTH, SCREEN_HEIGHT, pixels));
    WidgetKit w("type photo.png\nkey Enter");
    set_test_colours(w.kit);
    BackgroundState background;
    EXPECT_EQ(load_background_dialog(w.kit, background),
              "photo.png: 320x200, in the document's nearest colours");
    ASSERT_TRUE(background.background_loaded);
    EXPECT_EQ(pixel_get(w.layer(LAYER_BACKGROUND), 0, 0), 9);  // blue
    EXPECT_EQ(pixel_get(w.layer(LAYER_BACKGROUND), 1, 0), 7);  // red
    // Another document's palette: red is now at 20, blue at 21.
    w.kit.display_colours = DisplayColours{};
    // The very colours of the picture at 6 bits: 0xf01010 gives 60, 4, 4 and 0x1010e0 gives 4, 4,
    // 56. Indices 7 and 9 no longer hold red and blue, so pixels left at their old indices would
    // fail.
    w.kit.display_colours[20] = {60, 4, 4};
    w.kit.display_colours[21] = {4, 4, 56};
    // The dialog is not run again: the new match has to come from what the first load kept in
    // background, and it rewrites LAYER_BACKGROUND as well as the frame.
    lay_background(w.kit, background);
    EXPECT_EQ(pixel_get(w.layer(LAYER_BACKGROUND), 0, 0), 21);
    EXPECT_EQ(pixel_get(w.layer(LAYER_BACKGROUND), 1, 0), 20);
    EXPECT_EQ(pixel_get(w.layer(LAYER_FRAME), 1, 0), 20) << "and laid in its new colours";
}

TEST(BackgroundDialog, ACorruptPictureIsAOneLineNoticeAndChangesNothing) {
    const std::string png = indexed_png(SCREEN_WIDTH, SCREEN_HEIGHT, 44, 45);
    std::string flipped = png;
    // Inverts every seventh byte from 60 on. The signature and the header chunk, the first 33
    // bytes, stay whole, as does the 12-byte end chunk, so the file still counts as a PNG and
    // fails on what lies between.
    for (std::size_t i = 60; i < flipped.size() - 20; i += 7)
        flipped[i] = static_cast<char>(~flipped[i]);
    // One file breaks off after a third of its length, the other has its full length but wrong
    // contents; both must give the same kind of notice.
    for (const std::string& bytes : {png.substr(0, png.size() / 3), flipped}) {
        ScratchFolder folder;
        folder.enter();
        folder.put("broken.png", bytes);
        const std::string before = folder.listing();
        const Loaded loaded = load_typed("broken.png");
        EXPECT_FALSE(loaded.loaded);
        EXPECT_TRUE(loaded.notice.starts_with("broken.png: is a damaged PNG")) << loaded.notice;
        EXPECT_EQ(loaded.notice.find('\n'), std::string::npos);
        EXPECT_EQ(painted(loaded.layer, 33), rect(0, 0, 319, 199)) << "layer 4 as it was";
        EXPECT_EQ(folder.listing(), before);
    }
}
